#include "rooms/living_room.h"

#include "ads/mob_ads_network.h"

namespace spk {
Lookups LivingRoomController::looksUp() const {
    auto names = RoomController::looksUp();
    declare(names, {"EndSceenSound"}, {Kind::Sound});
    declare(names, {"task"}, {Kind::Particles});
    return names;
}

void LivingRoomController::startRoom() { ObjectsEffect(); }

void LivingRoomController::ObjectsEffect() { ++EffectCount; }

void LivingRoomController::update() {
    // The base compares the total first, so a task counted by the television below is noticed in
    // the next frame.
    RoomController::update();
    // Every frame, pressed or not: the repair opens as soon as the pointer
    // is over the armed television.
    television(engine().pointerWorld());
}

void LivingRoomController::television(Vec2 p) {
    GameObject& tv = named(row().repairEntry);
    if (!pressTargetHit(engine(), tv, p)) return;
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
