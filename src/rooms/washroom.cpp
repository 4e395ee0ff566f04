#include "rooms/washroom.h"

#include "platform/script_registry.h"

namespace spk {

Lookups WashRoomController::looksUp() const {
    auto names = RoomController::looksUp();
    declare(names, {"MirrorBtn"}, {Kind::Collider2D});
    declare(names, {"BtnParticles", "task"}, {Kind::Particles});
    declare(names, {"EndSceenSound"}, {Kind::Sound});
    return names;
}

void WashRoomController::startRoom() { ObjectsEffect(); }

void WashRoomController::pressTargets(Vec2 p) {
    GameObject& mirror = named("MirrorBtn");
    if (pressTargetHit(mirror, p)) {
        partOf<BoxCollider2D>(mirror).enabled = false;
        engine().tweens().rotateTo(mirror, {0, 0, 0}, {.duration = 1, .ease = Ease::OutBack});
        // The sparkle stays at the mirror: the content put it there.
        part<ParticleEmitter>("BtnParticles").play();
        CheerSound();
        TaskIncrement();
    }
    GameObject& crack = named(row().repairEntry);
    if (pressTargetHit(crack, p)) {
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
