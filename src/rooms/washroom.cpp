#include "rooms/washroom.h"

#include "flow/decorative_motion.h"
#include "interaction/placement_drag.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "repairs/washroom/mini_game.h"
#include "repairs/washroom/pipe_drag.h"
#include "rooms/room_registry.h"

namespace spk {

void S3_WashRoom::startRoom() {
    ObjectsEffect();
    MiniGameStart = false;
}

void S3_WashRoom::endOfCleaning() {
    if (!MiniGameStart) {
        find("CrackPointing")->get<Sprite>()->enabled = true;
        find("CrackBtn")->get<BoxCollider2D>()->enabled = true;
        MiniGameStart = true;
    }
    find("TaskSound")->get<SoundSource>()->play();
    engine().tweens().moveX(*TaskBar, 5.45f, {.duration = 1, .ease = Ease::Linear,
                                              .onComplete = [this] { TaskBar->setActive(false); }});
}

void S3_WashRoom::pressTargets(Vec2 p) {
    GameObject& mirror = *find("MirrorBtn");
    if (pressTargetHit(mirror, p)) {
        mirror.get<BoxCollider2D>()->enabled = false;
        engine().tweens().rotateTo(mirror, {0, 0, 0}, {.duration = 1, .ease = Ease::OutBack});
        // The sparkle stays at the mirror: the content put it there.
        find("BtnParticles")->get<ParticleEmitter>()->play();
        CheerSound();
        TaskIncrement();
    }
    GameObject& crack = *find("CrackBtn");
    if (pressTargetHit(crack, p)) {
        find("CrackPointing")->get<Sprite>()->enabled = false;
        crack.get<BoxCollider2D>()->enabled = false;
        MiniGame->setActive(true);
    }
}

// The hint wiggle: the misplaced objects pulse to ObjColorEffect and back one
// at a time, placed ones skipped; it ends when its walk runs past the last one.
void S3_WashRoom::ObjectsEffect() {
    GameObject* p = nextMisplaced<S3_PlacementsDrag>();
    if (!p) return;
    engine().tweens().color(*p, ObjColorEffect,
                            {.duration = 0.5f, .delay = 0.5f, .loops = 2, .loopType = LoopType::PingPong,
                             .onComplete = [this] {
                                 if (EffectCount == kPlacements) EffectCount = 0;
                                 ObjectsEffect();
                             }});
}

void S3_WashRoom::EndBtnIn() {
    find("CrackPointing")->get<Sprite>()->enabled = false;
    auto* sound = find("EndSceenSound")->get<SoundSource>();
    sound->stop();
    sound->enabled = false;
    if (NextSceenBtn) NextSceenBtn->setActive(true);
    find("task")->get<ParticleEmitter>()->play();
}

void S3_WashRoom::NextBtn() {
    if (engine().settings().get("LockLevel") < row().lockLevel) engine().settings().set("LockLevel", row().lockLevel);
    startRoutine(leaveForSelection());
}

// The room keeps running, its buttons live, until the selection replaces it.
Routine S3_WashRoom::leaveForSelection() {
    co_await Wait{kNextDelay};
    engine().loadSceneInBackground("1-Selection");
}

void registerWashRoom(ScriptRegistry& r) {
    addRoom<S3_WashRoom>(r, "S3_WashRoom")
        .field("ObjColorEffect", &S3_WashRoom::ObjColorEffect)
        .op("ObjectsEffect", &S3_WashRoom::ObjectsEffect)
        .op("EndBtnIn", &S3_WashRoom::EndBtnIn);
    r.add<S3_MiniGame>("S3_MiniGame")
        .field("MiniGame", &S3_MiniGame::MiniGame)
        .op("PipesIN", &S3_MiniGame::PipesIN)
        .op("BricksIn", &S3_MiniGame::BricksIn)
        .op("CementIn", &S3_MiniGame::CementIn)
        .op("TrowelDragAd", &S3_MiniGame::TrowelDragAd)
        .op("WaitTrowel", &S3_MiniGame::WaitTrowel)
        .op("NextTrowel", &S3_MiniGame::NextTrowel)
        .op("PaintIn", &S3_MiniGame::PaintIn)
        .op("MiniEnd", &S3_MiniGame::MiniEnd)
        .op("MiniGameEnd", &S3_MiniGame::MiniGameEnd);
    r.add<S3_PipeDrag>("S3_PipeDrag").needsCollider2D();
}

}  // namespace spk
