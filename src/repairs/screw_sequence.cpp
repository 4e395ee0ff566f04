/*
 * Counts four screws out and later four in again, for whichever repair supplies the row, the tools
 * and the positions. A ScrewTurn on the screw head fills the bar as the player turns it, then
 * removes itself and calls ScrewOpen() or ScrewClose(), depending on ScrewTight. Each of these
 * clears the head and bar and either sets up the next screw or ends the phase. Between the phases
 * lidReturn() brings the lid back and switches ScrewTight over, so it has to finish before the
 * first screw can be closed.
 */
#include "repairs/screw_sequence.h"

#include <cmath>

#include "platform/log.h"

namespace spk {
namespace {

constexpr float kBarFull = 1.85f;  // the bar's drawn height that finishes a screw
constexpr float kDeg = 57.29578f;

std::string screw(int i) { return "Screw" + std::to_string(i); }

void removeBody(GameObject& o) {
    if (auto* body = o.get<RigidBody2D>()) o.remove(*body);
}

}  // namespace

void particlesOnScrewHead(const GameScript& s) {
    GameObject& p = s.named("Particle1");
    p.setParent(&s.named("ScrewDTop"));
    p.localPosition = {0, 0, 0};
}

bool tipOnScrewHead(const GameScript& s, const GameObject& driver, Vec2 tip, float reach) {
    return (driver.toWorld(tip) - s.named("ScrewDTop").position().xy()).length() <= reach;
}

Vec2 tipOntoScrewHead(const GameScript& s, const GameObject& driver, Vec2 tip) {
    // Moves the driver by the gap between tip and head. With the driver at (2, 1), its tip at (2,
    // -0.06) and the head at (0, 0), the result is (0, 1.06).
    return s.named("ScrewDTop").position().xy() + driver.position().xy() - driver.toWorld(tip);
}

// Exactly one of the two pictures shows: the sprite while held, the button otherwise.
void screwdriverInHand(const GameScript& s, GameObject& driver, bool held) {
    s.partOf<Sprite>(driver).enabled = held;
    s.part<Image>("screw driver btn").enabled = !held;
}

Lookups ScrewSequence::names(const ScrewRow& row) {
    // The screw turn is given in play; its names are the sequence's too.
    Lookups n{"screw driver"};
    declare(n, {"ArowInd", "Bar", "InLayer"}, {Kind::Sprite});
    declare(n, {"ScrewDTop"}, {Kind::Sprite, Kind::Collider2D});
    declare(n, {"screw driver btn"}, {Kind::Image});
    declare(n, {"Particle1"}, {Kind::Particles});
    declare(n, {row.lid}, {Kind::Body2D});
    for (int i = 1; i <= 4; ++i) declare(n, {screw(i)}, {Kind::Body2D});
    return n;
}

// Here n counts from 0 while the screw objects count from 1: position 0 belongs to Screw1. Both
// lists need entries 0 to 3.
void ScrewSequence::placeScrewHead(int n) {
    GameScript& s = sequencer();
    s.named("ScrewDTop").setPosition(ScrewTopVPosition.at(n));
    s.named("Bar").setPosition(BarPosition.at(n));
}

void ScrewSequence::screwDone() {
    GameScript& s = sequencer();
    GameObject& top = s.named("ScrewDTop");
    s.partOf<Sprite>(top).enabled = false;
    s.partOf<BoxCollider2D>(top).enabled = false;
    s.showSprite("ArowInd", false);
    s.showSprite("Bar", false);
    // Only the height is progress. It must return to 0 here, or the next screw would start with a
    // full bar.
    s.spriteOf("InLayer").size = {0.21f, 0};
}

void ScrewSequence::nextScrew(int n) {
    // n is the number of screws done, which is also the position of the next one: after the first
    // screw, n is 1 and the head moves to Screw2.
    placeScrewHead(n);
    makeDraggable(*Screw);
    if (auto* a = sequencer().named("screw driver btn").get<Animator>()) a->enabled = true;
}

void ScrewSequence::ScrewOpen() {
    GameScript& s = sequencer();
    Log::info("End");
    screwDone();
    int n = ++ScrewCount;
    GameObject& out = s.named(screw(n));
    float k = screwRow().looseScale;
    out.localScale = {k, k, 0};
    // Gravity takes the loosened screw away; the lid stays up until the fourth is out.
    s.part<RigidBody2D>(screw(n)).gravityScale = 0.75f;
    if (n < 4) return nextScrew(n);
    Log::info("BtnLidOpen");
    s.part<RigidBody2D>(screwRow().lid).gravityScale = 0.55f;
    s.part<Image>("screw driver btn").enabled = false;
    opened();
}

void ScrewSequence::ScrewClose() {
    GameScript& s = sequencer();
    Log::info("Closed");
    screwDone();
    int n = ++ScrewCount;
    s.named(screw(n)).localScale = {0.95f, 0.95f, 0};
    if (n < 4) return nextScrew(n);
    Log::info("BtnLidClosed");
    s.part<Image>("screw driver btn").enabled = false;
    // A second passes before the sequencer's method of this name runs, so each sequencer must
    // offer it under exactly this name.
    s.invoke("MiniGameEnd", 1);
}

void ScrewSequence::lidReturn() {
    GameScript& s = sequencer();
    const ScrewRow& row = screwRow();
    GameObject& lid = s.named(row.lid);
    // The bodies were given gravity on opening. Without removing them, the lid and screws would go
    // on falling while being placed and moved.
    removeBody(lid);
    lid.setPosition({s.engine().pastTheScreen(row.lidAway.x), row.lidAway.y, row.lidAway.z});
    for (int i = 1; i <= 4; ++i) {
        GameObject& sc = s.named(screw(i));
        removeBody(sc);
        // Indexed by screw number, so entry 0 is not used and entry 4 must exist. The positions
        // are local to the screw's parent.
        sc.localPosition = ScrewsPosition.at(i);
    }
    // The move ends later, so the script is found again by id; if it is gone or is no
    // ScrewSequence, nothing happens.
    uint64_t id = s.scriptId;
    s.engine().tweens().move(lid, row.lidHome, {.duration = 1, .delay = row.lidDelay, .ease = Ease::OutBack,
                                                .onComplete = [&e = s.engine(), id] {
                                                    Script* sc = e.resolveScript(id);
                                                    auto* seq = dynamic_cast<ScrewSequence*>(sc);
                                                    if (!seq) return;
                                                    GameScript& via = seq->sequencer();
                                                    seq->makeDraggable(via.named(seq->screwRow().lid));
                                                    // Count, head position and direction are reset
                                                    // together for the closing round; ScrewOpen() left
                                                    // the count at 4.
                                                    seq->ScrewCount = 0;
                                                    GameObject& arrow = via.named("ArowInd");
                                                    via.partOf<Sprite>(arrow).flipX = false;
                                                    if (auto* a = arrow.get<Animator>()) a->play("RotatingInd Anim2");
                                                    seq->placeScrewHead(0);
                                                    seq->ScrewTight = true;
                                                }});
}

// --- Turning the screw head --------------------------------------------------

Lookups ScrewTurn::looksUp() const {
    Lookups n{row_.sequencer, houseRoom(room_).controller};
    declare(n, {"ArowInd", "InLayer"}, {Kind::Sprite});
    declare(n, {"Particle1"}, {Kind::Particles});
    for (const char* s : {row_.soundBefore, row_.soundAfter})
        if (*s) declare(n, {s}, {Kind::Sound});
    return n;
}

Vec2 ScrewTurn::fromCentre() const {
    Vec2 centre = engine().worldToScreen(object().position().xy());
    Vec2 d = engine().pointer().screen - centre;
    return {d.x, -d.y};  // screen pixels run down; angles count up
}

void ScrewTurn::pointerDown() {
    Vec2 d = fromCentre();
    float a = std::atan2(d.y, d.x) * kDeg;
    Vec2 right = rotate({1, 0}, object().euler().z);
    float theta = std::atan2(right.y, right.x) * kDeg;
    // Keeping the offset stops the head from jumping to the pointer. Pressed at 30 degrees with
    // the head at 10, the offset is 20, and a pointer at 50 then turns the head to 30.
    baseAngle = a - theta;
    stop = false;
    showSprite("ArowInd", false);
    ActionDownEvent();
}

void ScrewTurn::pointerDrag() {
    if (stop) return;
    Vec2 d = fromCentre();
    float phi = std::atan2(d.y, d.x);
    GameObject& o = object();
    // One event takes a sample and a later one compares against it, before this event's rotation
    // is applied. Steady turning therefore counts every second event, and a pointer held still
    // leaves the sample waiting.
    if (flag1 == 0) {
        vpos = o.localEuler;
        flag1 = 1;
    }
    Vec3 diff = vpos - o.localEuler;
    if (diff.x * diff.x + diff.y * diff.y + diff.z * diff.z >= 1e-10f) {
        Sprite& bar = spriteOf("InLayer");
        // The full bar is noticed on the counted step after the limit is passed. With growth 0.05
        // from empty, that takes roughly 38 steps.
        if (bar.size.y <= kBarFull) bar.size = {0.21f, bar.size.y + row_.growth};
        else screwDone();
        flag1 = 0;
    }
    o.localEuler = {0, 0, phi * kDeg - baseAngle};
    ActionMoveEvent();
}

// The bar is full: effects, then the behaviour leaves before the repair moves on.
void ScrewTurn::screwDone() {
    if (*row_.soundBefore) play(row_.soundBefore);
    scriptOn<RoomLink>(houseRoom(room_).controller).CheerSound();
    GameObject& particles = named("Particle1");
    // Detached so that the burst stays at this screw: the sequence moves the head to the next one
    // straight away.
    particles.setParent(nullptr);
    part<ParticleEmitter>("Particle1").play();
    if (*row_.soundAfter) play(row_.soundAfter);
    object().remove(*this);
    auto& sequence = scriptOn<ScrewSequence>(row_.sequencer);
    // ScrewTight is read at the end of each screw, so the same turning serves both directions.
    if (sequence.ScrewTight) sequence.ScrewClose();
    else sequence.ScrewOpen();
}

void ScrewTurn::pointerUp() {
    engine().cursorVisible = true;
    // Drag events are ignored until the next press has worked out a new offset. The bar keeps its
    // height, so a screw can be turned in several goes.
    stop = true;
    showSprite("ArowInd", true);
    ActionUpEvent();
}

}  // namespace spk
