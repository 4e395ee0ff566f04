#include "rooms/washroom.h"

#include "platform/script_registry.h"

namespace spk {

Lookups WashRoomController::looksUp() const {
    auto names = RoomController::looksUp();
    declare(names, {"task"}, {Kind::Particles});
    declare(names, {"EndSceenSound"}, {Kind::Sound});
    return names;
}

void WashRoomController::startRoom() { ObjectsEffect(); }

void WashRoomController::pressTargets(const std::vector<GameObject*>& hit, Vec2 /*p*/) {
    GameObject& crack = named(row().repairEntry);
    if (pressed(hit, crack)) {
        showSprite(row().repairPointer, false);
        partOf<BoxCollider2D>(crack).enabled = false;
        MiniGame->setActive(true);
    }
}

// The hint wiggle: the misplaced objects pulse to ObjColorEffect and back one
// at a time, placed ones skipped; it ends when its walk runs past the last one.
void WashRoomController::ObjectsEffect() {
    GameObject* p = nextMisplaced();
    if (!p) return;
    engine().tweens().color(*p, ObjColorEffect,
                            {.duration = 0.5f, .delay = 0.5f, .loops = 2, .loopType = LoopType::PingPong,
                             .onComplete = later(*this, [](WashRoomController& room) {
                                 if (room.EffectCount == kPlacements) room.EffectCount = 0;
                                 room.ObjectsEffect();
                             })});
}

void WashRoomController::NextBtn() {
    unlockAfter(kId, engine().settings());
    startRoutine(leaveForSelection());
}

// The room keeps running, its buttons live, until the selection replaces it.
Routine WashRoomController::leaveForSelection() {
    co_await Wait{kNextDelay};
    engine().loadSceneInBackground("1-Selection");
}

}  // namespace spk
