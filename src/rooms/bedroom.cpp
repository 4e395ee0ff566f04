#include "rooms/bedroom.h"

namespace spk {
Lookups BedroomController::looksUp() const {
    auto names = RoomController::looksUp();
    declare(names, {"RackDoor1"}, {Kind::Collider2D});
    names.push_back("RackDoor2");
    declare(names, {"DoorPointing"}, {Kind::Sprite});
    return names;
}

std::vector<std::string> BedroomController::tapTargets() const {
    std::vector<std::string> names = RoomController::tapTargets();
    names.push_back("RackDoor1");
    return names;
}

void BedroomController::startRoom() { ObjectsEffect(); }

void BedroomController::pressTargets(const std::vector<GameObject*>& hit, Vec2 p) {
    GameObject& door = named("RackDoor1");
    if (pressed(hit, door)) {
        partOf<BoxCollider2D>(door).enabled = false;
        showSprite("DoorPointing", false);
        GameObject& other = named("RackDoor2");
        door.setPosition({-3.759f, 0.131f, 0});
        other.setPosition({-3.081f, 0.131f, 0});
        door.localScale = other.localScale = {1.12f, 1, 0};
        pressReward(p);
        TaskIncrement();
    }
    GameObject& lamp = named(row().repairEntry);
    if (pressed(hit, lamp)) {
        partOf<BoxCollider2D>(lamp).enabled = false;
        named(row().repairPointer).setActive(false);
        MiniGame->setActive(true);
        openRepair();
    }
}

// The hint wiggle: rocks the misplaced objects one at a time, skipping the
// placed ones, and ends when its search runs past the last one.
void BedroomController::ObjectsEffect() {
    wiggled_ = {};
    GameObject* p = nextMisplaced();
    if (!p) return;
    p->localEuler.z += 2.5f;
    wiggled_ = p->id();
    wiggle_ = engine().tweens().rotateTo(*p, {0, 0, -2.5f},
                                         {.duration = 0.5f, .delay = 2, .loops = 2, .loopType = LoopType::PingPong,
                                          .onComplete = later(*this, [](BedroomController& room) { room.wiggleNext(); })});
}

void BedroomController::wiggleNext() {
    if (EffectCount == kPlacements) EffectCount = 0;
    ObjectsEffect();
}

// The snap turns the object straight; the wiggle must not rock it on, so the
// next misplaced object takes the wiggle over at once.
void BedroomController::placed(GameObject& o) {
    if (o.id() != wiggled_) return;
    engine().tweens().kill(wiggle_);
    wiggled_ = {};
    wiggleNext();
}

}  // namespace spk
