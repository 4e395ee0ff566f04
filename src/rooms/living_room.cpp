#include "rooms/living_room.h"

#include "ads/mob_ads_network.h"

namespace spk {
namespace {

std::string frame(int i) { return "Frame" + std::to_string(i); }

}  // namespace

Lookups LivingRoomController::looksUp() const {
    auto names = RoomController::looksUp();
    for (int i = 1; i <= kFrames; ++i) declare(names, {frame(i)}, {Kind::Collider2D, Kind::Sprite});
    declare(names, {"BtnSounds", "EndSceenSound"}, {Kind::Sound});
    declare(names, {"BtnParticles", "task"}, {Kind::Particles});
    return names;
}

std::vector<std::string> LivingRoomController::tapTargets() const {
    std::vector<std::string> names;
    for (int i = 1; i <= kFrames; ++i) names.push_back(frame(i));
    return names;
}

void LivingRoomController::startRoom() { ObjectsEffect(); }

void LivingRoomController::ObjectsEffect() { ++EffectCount; }

void LivingRoomController::update() {
    RoomController::update();
    // Every frame, pressed or not: the repair opens as soon as the pointer
    // is over the armed television.
    television(engine().pointerWorld());
}

void LivingRoomController::pressTargets(Vec2 p) {
    for (int i = 1; i <= kFrames; ++i) {
        GameObject& f = named(frame(i));
        if (!pressTargetHit(f, p)) continue;
        partOf<BoxCollider2D>(f).enabled = false;
        engine().tweens().rotateTo(f, {0, 0, 0}, {.duration = 1, .ease = Ease::OutBack});
        if (auto* a = f.get<Animator>()) a->enabled = false;
        partOf<Sprite>(f).color = {1, 1, 1, 1};
        pressReward(p, "BtnSounds");
        TaskIncrement();
    }
}

void LivingRoomController::television(Vec2 p) {
    GameObject& tv = named(row().repairEntry);
    if (!pressTargetHit(tv, p)) return;
    partOf<BoxCollider2D>(tv).enabled = false;
    MiniGame->setActive(true);
    showSprite(row().repairPointer, false);
    TaskIncrement();
}

void LivingRoomController::NextBtn() {
    unlockAfter(kId, engine().settings());
    MobAdsNetwork::show();
    engine().loadScene("1-Selection");
}

}  // namespace spk
