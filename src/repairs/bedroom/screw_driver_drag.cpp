/*
 * Carries out the hands-on steps of the lamp repair: dragging the tools, turning a screw head and
 * joining the wires. One drag behaviour decides by the object's name what a press, drag or release
 * does. Near the screw head the screwdriver puts the turning behaviour on the head and removes
 * itself; when the bar is full, the turning removes itself in turn and calls the repair's
 * ScrewOpen or ScrewClose. Joined wires are counted in the static WireCount, and the third brings
 * the lid in. The turning is a template that the Living Room's repair shares.
 */
#include "repairs/bedroom/screw_driver_drag.h"

#include <cmath>

#include "flow/decorative_motion.h"
#include "game/lookups.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "repairs/living_room/mini_game.h"
#include "rooms/bedroom.h"

namespace spk {
namespace {

constexpr float kReach = 0.7f;        // screwdriver to screw head, lid to box
constexpr float kBarFull = 1.85f;     // the bar's drawn height that finishes a screw
constexpr float kDeg = 57.29578f;

_2BedRoom& room() { return RoomController::of<_2BedRoom>(); }

// Measures in x and y alone, so objects drawn at different depths can still meet.
float distance(const GameObject& a, const GameObject& b) { return (a.position().xy() - b.position().xy()).length(); }

// Particle1 rides on the screw head being worked.
void particlesOnScrewHead(Script& s) {
    // Both objects must exist in the scene. The parent is set first because the zero local
    // position is measured from it.
    GameObject& p = *s.find("Particle1");
    p.setParent(s.find("ScrewDTop"));
    p.localPosition = {0, 0, 0};
}

void removeWithCollider(Script& s) {
    GameObject& o = s.object();
    if (auto* c = o.get<BoxCollider2D>()) o.remove(*c);
    o.remove(s);
}

}  // namespace

int _2ScrewDriverDrag::wireNumber() const {
    // "LWire2" gives 2. The 0 for other names doubles as false where the handlers test for a wire.
    for (int i = 1; i <= 3; ++i)
        if (object().name() == "LWire" + std::to_string(i)) return i;
    return 0;
}

// This is the place pointerUp returns the object to, so it must stand at its rest position when
// the behaviour starts.
void _2ScrewDriverDrag::start() { StartPosition = object().position(); }

void _2ScrewDriverDrag::pointerDown() {
    core.press(object());
    particlesOnScrewHead(*this);
    if (is("screw driver")) {
        play("DragSound3");
        spriteOf("Arrow" + std::to_string(_2BedRoom::ScrewCount)).enabled = true;
        if (auto* a = find("screw driver btn")->get<Animator>()) a->enabled = false;
        object().get<Sprite>()->enabled = true;
    }
    if (wireNumber()) {
        spriteOf("WiresPointing").enabled = false;
        play("DragSound2");
        Log::info("oye");
    }
    if (is("Boxlid")) {
        play("DragSound1");
        engine().tweens().kill(object().id());  // the wobble stops for good
        // The wobble may have been stopped at a tilt, so the lid is set straight by hand.
        object().localEuler = {};
    }
    core.ActionDownEvent();
}

void _2ScrewDriverDrag::pointerDrag() {
    core.drag(object());
    GameObject& o = object();
    if (is("screw driver") && distance(o, *find("ScrewDTop")) <= kReach) {
        Log::info("ScrewPosition");
        particlesOnScrewHead(*this);
        o.get<SoundSource>()->play();
        spriteOf("Arrow" + std::to_string(_2BedRoom::ScrewCount)).enabled = false;
        GameObject& top = *find("ScrewDTop");
        engine().addScript<DragRotation>(top);
        top.get<Sprite>()->enabled = true;
        top.get<BoxCollider2D>()->enabled = true;
        spriteOf("ArowInd").enabled = true;
        spriteOf("Bar").enabled = true;
        // The screwdriver goes home before the behaviour is removed, because the next one added to
        // it takes its StartPosition from wherever the tool stands then.
        o.setPosition(StartPosition);
        o.get<Sprite>()->enabled = false;
        removeWithCollider(*this);
    }
    if (wireNumber()) {
        Vec3 local = o.localPosition;
        // The x limits are fixed here, so -1.2 becomes -0.938; the y limits come from boundary.
        // std::clamp needs ymin to be no greater than Ymax, and the defaults of 0 and 0 pin y to
        // 0.
        o.setPosition({std::clamp(local.x, -0.938f, -0.08f), std::clamp(local.y, boundary.ymin, boundary.Ymax),
                       o.position().z});
        spriteOf("WiresPointing").color = {1, 1, 1, 0};
    }
    if (is("Boxlid") && distance(o, *find("BOX")) <= kReach) {
        // The screwdriver gets its button and a new drag behaviour when the lid has landed, not
        // before, so no screw can be started under a moving lid. The callback looks everything up
        // again by name, as this behaviour is removed right after the jump begins.
        engine().tweens().jump(o, {0, -0.41f, 0}, 0.5f, 1, {.duration = 0.5f, .ease = Ease::Linear, .onComplete = [] {
                                   Engine& e = Engine::current();
                                   GameObject& btn = *e.find("screw driver btn");
                                   btn.get<Image>()->enabled = true;
                                   if (auto* a = btn.get<Animator>()) a->enabled = true;
                                   e.addScript<_2ScrewDriverDrag>(*e.find("screw driver"));
                                   e.find("Full Wires")->get<SoundSource>()->play();
                                   room().CheerSound();
                               }});
        removeWithCollider(*this);
    }
    core.ActionMoveEvent();
}

void _2ScrewDriverDrag::pointerUp() {
    core.release();
    object().setPosition(StartPosition);
    play("Upsound");
    if (is("screw driver")) {
        if (auto* a = find("screw driver btn")->get<Animator>()) a->enabled = true;
        object().get<Sprite>()->enabled = false;
        spriteOf("Arrow" + std::to_string(_2BedRoom::ScrewCount)).enabled = false;
    }
    if (wireNumber()) spriteOf("WiresPointing").enabled = true;
    if (is("Boxlid"))
        if (auto* w = object().script<ButtonEffect1>()) w->enabled = true;
    core.ActionUpEvent();
}

// --- Turning the screw head --------------------------------------------------

template <class Repair, const TurnRow& Row>
Vec2 ScrewTurn<Repair, Row>::fromCentre() const {
    // With the centre at (450, 350) and the pointer at (500, 300) on screen, d is (50, -50) and
    // the result (50, 50), an angle of 45 degrees.
    Vec2 centre = engine().worldToScreen(object().position().xy());
    Vec2 d = engine().pointer().screen - centre;
    return {d.x, -d.y};  // screen pixels run down; angles count up
}

template <class Repair, const TurnRow& Row>
void ScrewTurn<Repair, Row>::pointerDown() {
    Vec2 d = fromCentre();
    float a = std::atan2(d.y, d.x) * kDeg;
    Vec2 right = rotate({1, 0}, object().euler().z);
    float theta = std::atan2(right.y, right.x) * kDeg;
    // Keeping the difference stops the head from jumping to the pointer at the press. Pressed at
    // 90 degrees with the head at 30, baseAngle is 60; dragging to 100 then turns the head to 40.
    baseAngle = a - theta;
    stop = false;
    spriteOf("ArowInd").enabled = false;
    ActionDownEvent();
}

template <class Repair, const TurnRow& Row>
void ScrewTurn<Repair, Row>::pointerDrag() {
    if (stop) return;
    Vec2 d = fromCentre();
    float phi = std::atan2(d.y, d.x);
    GameObject& o = object();
    // Movement is measured across two calls: the first samples the angle before turning the head,
    // the next compares it with the angle that turn left. If nothing moved, the sample is kept
    // until something does.
    if (flag1 == 0) {
        vpos = o.localEuler;
        flag1 = 1;
    }
    Vec3 diff = vpos - o.localEuler;
    // The difference is squared, so turning either way counts, and the limit is a change of about
    // 0.00001 degrees.
    if (diff.x * diff.x + diff.y * diff.y + diff.z * diff.z >= 1e-10f) {
        Sprite& bar = spriteOf("InLayer");
        // The height is tested before it grows. From an empty bar the Bedroom's 0.065 passes 1.85
        // at the 29th counted step (1.885), and the 30th finishes the screw.
        if (bar.size.y <= kBarFull) bar.size = {0.21f, bar.size.y + Row.growth};
        else screwDone();
        flag1 = 0;
    }
    o.localEuler = {0, 0, phi * kDeg - baseAngle};
    ActionMoveEvent();
}

// The bar is full: effects, then the behaviour leaves before the repair moves on.
template <class Repair, const TurnRow& Row>
void ScrewTurn<Repair, Row>::screwDone() {
    if (*Row.soundBefore) play(Row.soundBefore);
    find(Row.cheer)->template script<RoomController>()->CheerSound();
    GameObject& particles = *find("Particle1");
    // The particles leave the head before the repair is told, because the repair may move the head
    // to the next screw and would carry the burst along.
    particles.setParent(nullptr);
    particles.get<ParticleEmitter>()->play();
    if (*Row.soundAfter) play(Row.soundAfter);
    object().remove(*this);
    Repair& repair = *find(Row.sequencer)->template script<Repair>();
    if (Repair::ScrewTight) repair.ScrewClose();
    else repair.ScrewOpen();
}

template <class Repair, const TurnRow& Row>
void ScrewTurn<Repair, Row>::pointerUp() {
    engine().cursorVisible = true;
    stop = true;
    spriteOf("ArowInd").enabled = true;
    ActionUpEvent();
}

// The member functions are defined in this source file, so other files can link to them just for
// the pairs instantiated here. A further room's row needs its own line.
template class ScrewTurn<_2BedRoom, kBedroomTurn>;
template class ScrewTurn<S4_MiniGame, kLivingRoomTurn>;

// --- Connecting a wire -------------------------------------------------------

void S2_WireCollider::triggerEnter(GameObject& other) {
    GameObject& wire = object();
    // Equal tags are what make a wire end and a socket a pair; other contacts are ignored.
    if (wire.tag != other.tag) return;
    Log::info("WireAttached " + std::to_string(++_2BedRoom::WireCount));
    for (int i = 1; i <= 3; ++i) {
        std::string n = std::to_string(i);
        if (wire.tag != "Wire" + n) continue;
        spriteOf("Wire" + n).enabled = true;
        spriteOf("LWire" + n).enabled = false;
        spriteOf("Lenght" + n).enabled = false;
        spriteOf("RWire" + n).enabled = false;
    }
    play("Full Wires");
    room().CheerSound();
    find("WirePAarticles")->get<ParticleEmitter>()->play();
    // Without the drag behaviour a release no longer sends the wire home, and without the two box
    // colliders this pair cannot meet through them again and be counted twice.
    if (auto* drag = wire.script<_2ScrewDriverDrag>()) wire.remove(*drag);
    if (auto* c = wire.get<BoxCollider2D>()) wire.remove(*c);
    if (auto* c = other.get<BoxCollider2D>()) other.remove(*c);
    // The test is for exactly 3, so WireCount has to be 0 when the repair begins.
    if (_2BedRoom::WireCount == 3) {
        Log::info("WiresDone");
        room().BtnLidIn();
    }
}

}  // namespace spk
