#include "rooms/living_room.h"

#include "ads/mob_ads_network.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "repairs/bedroom/screw_driver_drag.h"
#include "repairs/living_room/mini_game.h"
#include "repairs/living_room/screw_driver_drag.h"
#include "rooms/room_registry.h"

namespace spk {

void S4_LivingRoom::startRoom() {
    ObjectsEffect();
    MiniGameStart = false;
}

void S4_LivingRoom::ObjectsEffect() { ++EffectCount; }

void S4_LivingRoom::update() {
    RoomController::update();
    // Every frame, pressed or not: the repair opens as soon as the pointer
    // is over the armed television.
    television(engine().pointerWorld());
}

void S4_LivingRoom::endOfCleaning() {
    if (!MiniGameStart) {
        find("CrackPointing")->get<Sprite>()->enabled = true;
        find("Tv")->get<BoxCollider2D>()->enabled = true;
        MiniGameStart = true;
    }
    find("TaskSound")->get<SoundSource>()->play();
    engine().tweens().moveX(*TaskBar, -5.45f, {.duration = 1, .delay = 0.2f, .ease = Ease::Linear, .onComplete = [this] {
                                                   TaskBar->setActive(false);
                                               }});
}

void S4_LivingRoom::pressTargets(Vec2 p) {
    for (int i = 1; i <= kFrames; ++i) {
        GameObject& frame = *find("Frame" + std::to_string(i));
        if (!pressTargetHit(frame, p)) continue;
        frame.get<BoxCollider2D>()->enabled = false;
        engine().tweens().rotateTo(frame, {0, 0, 0}, {.duration = 1, .ease = Ease::OutBack});
        if (auto* a = frame.get<Animator>()) a->enabled = false;
        frame.get<Sprite>()->color = {1, 1, 1, 1};
        find("BtnSounds")->get<SoundSource>()->play();
        GameObject& particles = *find("BtnParticles");
        particles.setPosition({p.x, p.y, 0});
        particles.get<ParticleEmitter>()->play();
        CheerSound();
        TaskIncrement();
    }
}

void S4_LivingRoom::television(Vec2 p) {
    GameObject& tv = *find("Tv");
    if (!pressTargetHit(tv, p)) return;
    tv.get<BoxCollider2D>()->enabled = false;
    MiniGame->setActive(true);
    find("CrackPointing")->get<Sprite>()->enabled = false;
    TaskIncrement();
}

void S4_LivingRoom::EndBtnIn() {
    if (auto* s = find("EndSceenSound")->get<SoundSource>()) {
        s->enabled = false;
        s->stop();  // switched off, it falls silent
    }
    if (NextSceenBtn) NextSceenBtn->setActive(true);
    find("task")->get<ParticleEmitter>()->play();
}

void S4_LivingRoom::NextBtn() {
    Settings& settings = engine().settings();
    if (settings.get("LockLevel") < row().lockLevel) settings.set("LockLevel", row().lockLevel);
    MobAdsNetwork::instance->ShowInterstitial();
    engine().loadScene("1-Selection");
}

void registerLivingRoom(ScriptRegistry& r) {
    addRoom<S4_LivingRoom>(r, "S4_LivingRoom")
        .op("ObjectsEffect", &S4_LivingRoom::ObjectsEffect)
        .op("EndBtnIn", &S4_LivingRoom::EndBtnIn);
    r.add<S4_MiniGame>("S4_MiniGame")
        .field("MiniGame", &S4_MiniGame::MiniGame)
        .field("Screw", &S4_MiniGame::Screw)
        .field("ScrewTopVPosition", &S4_MiniGame::ScrewTopVPosition)
        .field("BarPosition", &S4_MiniGame::BarPosition)
        .field("ScrewsPosition", &S4_MiniGame::ScrewsPosition)
        .field("ViewPosition", &S4_MiniGame::ViewPosition)
        .field("ViewSize", &S4_MiniGame::ViewSize)
        .op("ScrewOpen", &S4_MiniGame::ScrewOpen)
        .op("ScrewClose", &S4_MiniGame::ScrewClose)
        .op("CircuitChipIn", &S4_MiniGame::CircuitChipIn)
        .op("TvBackReturn", &S4_MiniGame::TvBackReturn)
        .op("BtnLidIn", &S4_MiniGame::BtnLidIn)
        .op("MiniGameEnd", &S4_MiniGame::MiniGameEnd);
    r.add<S4_ScrewDriverDrag>("S4_ScrewDriverDrag").needsCollider2D();
    r.add<S4_DragRotation>("S4_DragRotation").needsCollider2D();
}

}  // namespace spk
