#include "rooms/bedroom.h"

#include "flow/decorative_motion.h"
#include "interaction/placement_drag.h"
#include "game/lookups.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "repairs/bedroom/screw_driver_drag.h"
#include "rooms/room_registry.h"

namespace spk {
namespace {

// A wire end's limits: [xmin, Xmax, ymin, Ymax].
struct BoundaryField {
    static void read(const nlohmann::json& j, Boundary& b, FieldReader& r) {
        std::vector<float> v;
        r.read(j, v);
        if (v.size() != 4) throw FieldError("expected [xmin, Xmax, ymin, Ymax]");
        b = {v[0], v[1], v[2], v[3]};
    }
};



}  // namespace

void _2BedRoom::resetRoom() {
    resetCounters();
    ScrewTight = false;
    ScrewCount = 0;
    WireCount = 0;
}

void _2BedRoom::startRoom() {
    ObjectsEffect();
    MiniGameStart = false;
}

void _2BedRoom::endOfCleaning() {
    if (!MiniGameStart) {
        showSprite("LampPointing", true);
        find("CAP2")->get<BoxCollider2D>()->enabled = true;
        MiniGameStart = true;
    }
    engine().tweens().moveX(*TaskBar, 5.45f, {.duration = 1, .ease = Ease::Linear, .onComplete = [this] {
                                                  TaskBar->setActive(false);
                                                  find("TaskSound")->get<SoundSource>()->play();
                                                  find("YourRBest")->get<SoundSource>()->play();
                                                  taskCount = 36;
                                              }});
}

void _2BedRoom::pressTargets(Vec2 p) {
    for (auto [name, angle] : {std::pair{"Frame1", -1.5f}, std::pair{"Frame2", 0.0f}}) {
        GameObject& frame = *find(name);
        if (!pressTargetHit(frame, p)) continue;
        frame.get<BoxCollider2D>()->enabled = false;
        engine().tweens().rotateTo(frame, {0, 0, angle}, {.duration = 1, .ease = Ease::OutBack});
        if (auto* a = frame.get<Animator>()) a->enabled = false;
        pressReward(p);
        TaskIncrement();
    }
    GameObject& door = *find("RackDoor1");
    if (pressTargetHit(door, p)) {
        door.get<BoxCollider2D>()->enabled = false;
        showSprite("DoorPointing", false);
        GameObject& other = *find("RackDoor2");
        door.setPosition({-3.655f, 0.24f, 0});
        other.setPosition({-2.879f, 0.227f, 0});
        door.localScale = other.localScale = {1.12f, 1, 0};
        pressReward(p);
        TaskIncrement();
    }
    GameObject& lamp = *find("CAP2");
    if (pressTargetHit(lamp, p)) {
        lamp.get<BoxCollider2D>()->enabled = false;
        find("LampPointing")->setActive(false);
        MiniGame->setActive(true);
        find("ScrewDTop")->setPosition(ScrewTopVPosition.at(ScrewCount));
        find("Bar")->setPosition(BarPosition.at(ScrewCount));
    }
}

// The hint wiggle: rocks the misplaced objects one at a time, skipping the
// placed ones, and ends when its search runs past the last one.
void _2BedRoom::ObjectsEffect() {
    GameObject* p = nextMisplaced<S2_PlacementsDrag>();
    if (!p) return;
    p->localEuler.z += 2.5f;
    engine().tweens().rotateTo(*p, {0, 0, -2.5f},
                               {.duration = 0.5f, .delay = 2, .loops = 2, .loopType = LoopType::PingPong,
                                .onComplete = [this] {
                                    if (EffectCount == kPlacements) EffectCount = 0;
                                    ObjectsEffect();
                                }});
}

// --- The lamp repair ---------------------------------------------------------

void _2BedRoom::screwDone() {
    GameObject& top = *find("ScrewDTop");
    top.get<Sprite>()->enabled = false;
    top.get<BoxCollider2D>()->enabled = false;
    showSprite("ArowInd", false);
    showSprite("Bar", false);
    find("InLayer")->get<Sprite>()->size = {0.21f, 0};
}

void _2BedRoom::nextScrew(int n) {
    find("ScrewDTop")->setPosition(ScrewTopVPosition.at(n));
    find("Bar")->setPosition(BarPosition.at(n));
    engine().addScript<_2ScrewDriverDrag>(*Screw);
    if (auto* a = find("screw driver btn")->get<Animator>()) a->enabled = true;
}

void _2BedRoom::ScrewOpen() {
    Log::info("End");
    screwDone();
    int n = ++ScrewCount;
    GameObject& screw = *find("Screw" + std::to_string(n));
    screw.localScale = {1.2f, 1.2f, 0};
    screw.get<RigidBody2D>()->gravityScale = 0.75f;
    if (n == 4) {
        Log::info("BtnLidOpen");
        find("Boxlid")->get<RigidBody2D>()->gravityScale = 0.55f;
        find("screw driver btn")->get<Image>()->enabled = false;
        showSprite("WiresPointing", true);
        for (int i = 1; i <= 3; ++i) {
            find("LWire" + std::to_string(i))->get<BoxCollider2D>()->enabled = true;
            find("RWire" + std::to_string(i))->get<BoxCollider2D>()->enabled = true;
        }
        return;
    }
    nextScrew(n);
}

void _2BedRoom::ScrewClose() {
    Log::info("Closed");
    screwDone();
    int n = ++ScrewCount;
    find("Screw" + std::to_string(n))->localScale = {0.95f, 0.95f, 0};
    if (n == 4) {
        Log::info("BtnLidClosed");
        find("screw driver btn")->get<Image>()->enabled = false;
        invoke("MiniGameEnd", 1);
        return;
    }
    nextScrew(n);
}

void _2BedRoom::BtnLidIn() { BoxLidReturn(); }

void _2BedRoom::BoxLidReturn() {
    GameObject& lid = *find("Boxlid");
    if (auto* body = lid.get<RigidBody2D>()) lid.remove(*body);
    lid.setPosition({-7.24f, -0.86f, 0});
    for (int i = 1; i <= 4; ++i) {
        GameObject& screw = *find("Screw" + std::to_string(i));
        if (auto* body = screw.get<RigidBody2D>()) screw.remove(*body);
        screw.localPosition = ScrewsPosition.at(i);
    }
    engine().tweens().move(lid, {-4.97f, -0.94f, 0}, {.duration = 1, .delay = 0.5f, .ease = Ease::OutBack,
                                                       .onComplete = [this] {
                                                           GameObject& l = *find("Boxlid");
                                                           engine().addScript<_2ScrewDriverDrag>(l);
                                                           if (auto* w = l.script<ButtonEffect1>()) w->enabled = true;
                                                           ScrewCount = 0;
                                                           GameObject& arrow = *find("ArowInd");
                                                           arrow.get<Sprite>()->flipX = false;
                                                           if (auto* a = arrow.get<Animator>()) a->play("RotatingInd Anim2");
                                                           find("ScrewDTop")->setPosition(ScrewTopVPosition.at(0));
                                                           find("Bar")->setPosition(BarPosition.at(0));
                                                           ScrewTight = true;
                                                       }});
}

void _2BedRoom::MiniGameEnd() { Mini2->setActive(true); }

void _2BedRoom::LampBtn(int k) {
    const Picture& cap = LampSprite.at(k);
    find("LAmpCap")->get<Sprite>()->picture = cap;
    showSprite("BACK1", true);
    GameObject& back = *find("BackButton");
    back.get<Image>()->enabled = true;
    back.get<Button>()->enabled = true;
    find("CAP1")->get<Sprite>()->picture = cap;
    GameObject& lamp = *find("CAP2");
    lamp.get<Sprite>()->picture = cap;
    find("LampBack2")->get<Sprite>()->color = {1, 1, 1, 1};
    lamp.localEuler = {};
    GameObject& particles = *find("Particle1");
    particles.setParent(nullptr);
    particles.setPosition({0, 0, 0});
    particles.get<ParticleEmitter>()->play();
}

void _2BedRoom::BackBtn() {
    if (auto* a = MiniGame->get<Animator>()) a->enabled = true;
    if (NextSceenBtn) NextSceenBtn->setActive(true);
    find("task")->get<ParticleEmitter>()->play();
    find("EndSceenSound")->get<SoundSource>()->play();
}

void registerBedroom(ScriptRegistry& r) {
    addRoom<_2BedRoom>(r, "_2BedRoom")
        .field("Screw", &_2BedRoom::Screw)
        .field("ScrewTopVPosition", &_2BedRoom::ScrewTopVPosition)
        .field("BarPosition", &_2BedRoom::BarPosition)
        .field("ScrewsPosition", &_2BedRoom::ScrewsPosition)
        .field("Mini2", &_2BedRoom::Mini2)
        .field("LampSprite", &_2BedRoom::LampSprite)
        .op("ObjectsEffect", &_2BedRoom::ObjectsEffect)
        .op("ScrewOpen", &_2BedRoom::ScrewOpen)
        .op("ScrewClose", &_2BedRoom::ScrewClose)
        .op("BtnLidIn", &_2BedRoom::BtnLidIn)
        .op("BoxLidReturn", &_2BedRoom::BoxLidReturn)
        .op("MiniGameEnd", &_2BedRoom::MiniGameEnd)
        .op("LampBtn", &_2BedRoom::LampBtn)
        .op("BackBtn", &_2BedRoom::BackBtn);
    r.add<_2ScrewDriverDrag>("_2ScrewDriverDrag")
        .field("boundary", &_2ScrewDriverDrag::boundary, &BoundaryField::read)
        .needsCollider2D();
    r.add<DragRotation>("DragRotation").needsCollider2D();
    r.add<S2_WireCollider>("S2_WireCollider");
}

}  // namespace spk
