// The house: the rooms a child cleans, in the order the level selection
// shows them and each unlocks the next. Everything that serves every room
// (the selection, the loading screen's routes, the timer, replay, the
// unlocks) reads this list; the count of rooms is its length.
#pragma once

#include <cstddef>
#include <iterator>

namespace spk {

class Settings;

enum class RoomId { Bedroom, WashRoom, LivingRoom, SwimmingPool };

struct HouseRoom {
    RoomId id;
    int scene;               // its number in the scene catalogue
    const char* controller;  // the scene object that holds the room's controller
};

inline constexpr HouseRoom kHouse[] = {
    {RoomId::Bedroom, 2, "Bed Room"},
    {RoomId::WashRoom, 3, "WashRoom"},
    {RoomId::LivingRoom, 4, "Living Room"},
    {RoomId::SwimmingPool, 5, "Swimming Pool"},
};
inline constexpr std::size_t kRoomCount = std::size(kHouse);

// The scenes around the rooms, by catalogue number.
inline constexpr int kMenuScene = 0;
inline constexpr int kLoadingScene = 6;

constexpr int index(RoomId id) { return static_cast<int>(id); }
constexpr const HouseRoom& houseRoom(RoomId id) { return kHouse[index(id)]; }
// The last room of the house ends the game with the end screen, not a next room.
constexpr bool endsGame(RoomId id) { return index(id) == static_cast<int>(kRoomCount) - 1; }
// The room whose scene has that catalogue number, or nullptr.
const HouseRoom* roomInScene(int scene);

// A replay asked for in a room: the next loading screen shows an advert and
// reloads `scene` instead of going where the selection pointed. It outlives
// the room's scene.
struct Replay {
    bool pending = false;
    int scene = 0;
};
Replay& replayOf(RoomId id);
void clearReplays();

// Timed play is the player's choice (stored as "TimedPlay"); a room
// switches its timer on only then.
bool timedPlay(const Settings& settings);

// Less motion is a grown-up's choice (stored as "ReducedMotion"; a browser
// that asks for reduced motion sets it at the first start): the decorative
// motion then stays still, while the idle hand, the pointers and the
// celebrations, which guide and answer the child, go on.
bool reducedMotion(const Settings& settings);

// A finished room unlocks the one after it ("LockLevel" counts the rooms
// open beyond the first); it never locks one again.
void unlockAfter(RoomId id, Settings& settings);

}  // namespace spk

namespace spk {

constexpr bool houseInRoomOrder() {
    for (std::size_t i = 0; i < kRoomCount; ++i)
        if (index(kHouse[i].id) != static_cast<int>(i)) return false;
    return true;
}
static_assert(houseInRoomOrder(), "the house lists its rooms in RoomId order");

}  // namespace spk
