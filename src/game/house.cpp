/*
 * Keeps one Replay per room at file level, so a request survives scene changes, and answers
 * questions about rooms and stored settings.
 */
#include "game/house.h"

#include <array>

#include "platform/settings.h"

namespace spk {
namespace {

std::array<Replay, kRoomCount> replays;

}  // namespace

const HouseRoom* roomInScene(int scene) {
    for (const HouseRoom& r : kHouse)
        if (r.scene == scene) return &r;
    return nullptr;
}

Replay& replayOf(RoomId id) { return replays[index(id)]; }

void clearReplays() { replays.fill({}); }

bool timedPlay(const Settings& settings) { return settings.get("TimedPlay") == 1; }

bool reducedMotion(const Settings& settings) { return settings.get("ReducedMotion") == 1; }

void unlockAfter(RoomId id, Settings& settings) {
    // Finishing WashRoom, index 1, raises LockLevel to 2; replaying Bedroom later leaves it at 2.
    int level = index(id) + 1;
    if (settings.get("LockLevel") < level) settings.set("LockLevel", level);
}

}  // namespace spk
