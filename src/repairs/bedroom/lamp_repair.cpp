/*
 * Runs the lamp repair in the bedroom, from the first screw to the celebration. LampRepair keeps
 * the screw and wire counts and moves the sequence on; LampToolDrag is put on the tools and tests
 * whether they have reached their goal. A screwdriver on the screw head hands over to
 * LampScrewTurn, while WireContact reports a joined pair of ends through wireJoined. The last wire
 * calls the lid back, and dropping the lid on its box brings the screwdriver out again.
 * MiniGameEnd then opens the choice of cap, LampBtn shows the chosen one and BackBtn ends the
 * repair.
 */
#include "repairs/bedroom/lamp_repair.h"

#include "game/celebration.h"
#include "game/decorative_motion.h"
#include "platform/log.h"
#include "platform/script_registry.h"
#include "rooms/register_rooms.h"

namespace spk {
namespace {

constexpr float kReach = 0.7f;  // screwdriver tip to screw head, lid to box
// The tip of art/bedroom/screwdriver.svg (the blade's end at 294 of its 300
// high) drawn 0.6 x 2.0, in the screwdriver's own frame.
constexpr Vec2 kTip{0, -0.96f};

// screwRow returns this row and looksUp takes names from it. LampToolDrag tests for "Boxlid" by
// its own literal, so a renamed lid must change in both places.
constexpr ScrewRow kLampScrews{
    .lid = "Boxlid", .looseScale = 1.2f, .lidAway = {-7.24f, -0.86f, 0}, .lidHome = {-3.8f, -0.94f, 0}, .lidDelay = 0.5f};
constexpr TurnRow kLampTurn{.growth = 0.065f, .soundBefore = "Boxlid", .soundAfter = "", .sequencer = "Bed Room"};

float distance(const GameObject& a, const GameObject& b) { return (a.position().xy() - b.position().xy()).length(); }

// wire("LWire", 2) gives "LWire2". Numbers start at 1, in object names and in the tags that
// WireContact compares.
std::string wire(const char* side, int i) { return side + std::to_string(i); }

}  // namespace

// --- The sequence on the room's controller ----------------------------------

const ScrewRow& LampRepair::screwRow() const { return kLampScrews; }

// Keep these entries in step with the methods below: BackButton is declared with both Image and
// Button because LampBtn enables both.
Lookups LampRepair::looksUp() const {
    auto n = BedroomController::looksUp();
    auto screws = names(kLampScrews);
    n.insert(n.end(), screws.begin(), screws.end());
    n.push_back("CapBtn1");
    declare(n, {"WiresPointing", "LAmpCap", "BACK1", "CAP1", "CAP2", "LampBack2"}, {Kind::Sprite});
    declare(n, {"BackButton"}, {Kind::Image, Kind::Button});
    declare(n, {"Particle1", "task"}, {Kind::Particles});
    declare(n, {"EndSceenSound", "Full Wires"}, {Kind::Sound});
    for (int i = 1; i <= kWires; ++i) declare(n, {wire("LWire", i), wire("RWire", i)}, {Kind::Collider2D});
    return n;
}

// The room's own step goes first. After that there is no hint until MiniGameEnd has made Mini2
// active; then it points at the first cap, or at the back button once LampBtn has enabled it.
std::optional<NextStep> LampRepair::nextStep() const {
    if (auto room = BedroomController::nextStep()) return room;
    if (!Mini2->activeInHierarchy()) return std::nullopt;
    const GameObject& back = named("BackButton");
    if (auto* b = back.get<Button>(); b && b->enabled) return NextStep::tap(engine().drawnWorld(back));
    return NextStep::tap(engine().drawnWorld(named("CapBtn1")));
}

// A WireCount left over from an earlier run would reach kWires too soon and call the lid back with
// wires still apart.
void LampRepair::startRoom() {
    BedroomController::startRoom();
    ScrewTight = false;
    ScrewCount = 0;
    WireCount = 0;
}

void LampRepair::openRepair() { placeScrewHead(ScrewCount); }

void LampRepair::makeDraggable(GameObject& tool) {
    engine().addScript<LampToolDrag>(tool);
    if (auto* w = tool.script<ButtonEffect1>()) w->enabled = true;
}

void LampRepair::opened() {
    showSprite("WiresPointing", true);
    for (int i = 1; i <= kWires; ++i) {
        part<BoxCollider2D>(wire("LWire", i)).enabled = true;
        part<BoxCollider2D>(wire("RWire", i)).enabled = true;
    }
}

// The count is raised before it is logged and compared, so the last wire itself brings the lid
// back. It must be called once per pair; WireContact sees to that by removing the colliders.
void LampRepair::wireJoined() {
    Log::info("WireAttached " + std::to_string(++WireCount));
    if (WireCount < kWires) return;
    Log::info("WiresDone");
    BtnLidIn();
}

void LampRepair::BtnLidIn() { lidReturn(); }

// Mini2 being active is also the state that nextStep reads before it hints at the caps.
void LampRepair::MiniGameEnd() { Mini2->setActive(true); }

// One picture goes to three sprites, so the chosen cap looks the same wherever it is shown. k
// selects the entry of LampSprite.
void LampRepair::LampBtn(int k) {
    const Picture& cap = LampSprite.at(k);
    spriteOf("LAmpCap").picture = cap;
    showSprite("BACK1", true);
    GameObject& back = named("BackButton");
    partOf<Image>(back).enabled = true;
    partOf<Button>(back).enabled = true;
    spriteOf("CAP1").picture = cap;
    GameObject& lamp = named("CAP2");
    partOf<Sprite>(lamp).picture = cap;
    spriteOf("LampBack2").color = {1, 1, 1, 1};
    lamp.localEuler = {};
    GameObject& particles = named("Particle1");
    // Detached first, so that the position set next does not depend on a parent.
    particles.setParent(nullptr);
    particles.setPosition({0, 0, 0});
    part<ParticleEmitter>("Particle1").play();
}

void LampRepair::BackBtn() {
    // Once: a second press would end the repair, and celebrate it, again.
    part<Button>("BackButton").enabled = false;
    // The Animator and the next-scene button may be absent; MiniGame itself must be set.
    if (auto* a = MiniGame->get<Animator>()) a->enabled = true;
    if (nextSceneBtn) nextSceneBtn->setActive(true);
    part<ParticleEmitter>("task").play();
    play("EndSceenSound");
    Celebration::celebrate(*this, Celebration::Moment::Repaired);
}

// --- The tools ---------------------------------------------------------------

Lookups LampToolDrag::looksUp() const {
    // One script serves the screwdriver, the lid and the wires, so the names for all of them are
    // declared whichever object carries it.
    Lookups n{"Particle1", "BOX", "Bed Room"};
    declareButtonBand(n);
    declare(n, {"ArowInd", "Bar", "WiresPointing"}, {Kind::Sprite});
    declare(n, {"ScrewDTop"}, {Kind::Sprite, Kind::Collider2D});
    declare(n, {"DragSound1", "DragSound2", "DragSound3", "Upsound", "Full Wires"}, {Kind::Sound});
    declare(n, {"screw driver"}, {Kind::Sprite, Kind::Sound});
    declare(n, {"screw driver btn"}, {Kind::Image});
    for (int i = 0; i < 4; ++i) declare(n, {"Arrow" + std::to_string(i)}, {Kind::Sprite});
    if (int i = wireNumber()) n.push_back(wire("RWire", i));  // where the idle hand carries the wire
    return n;
}

std::optional<NextStep> LampToolDrag::nextStep() const {
    Vec2 at = object().position().xy();
    if (is("screw driver")) return NextStep::carry(at, tipOntoScrewHead(*this, object(), kTip), Prompt::Drag);
    if (is("Boxlid")) return NextStep::carry(at, named("BOX").position().xy(), Prompt::Place);
    // A wire end gives a hint only while it takes a press.
    if (int i = wireNumber(); i && takesPress(&object()))
        return NextStep::carry(at, named(wire("RWire", i)).position().xy(), Prompt::Drag);
    return std::nullopt;
}

// 0 means that the object is no left wire end, so callers use the result as a condition too.
int LampToolDrag::wireNumber() const {
    for (int i = 1; i <= LampRepair::kWires; ++i)
        if (object().name() == wire("LWire", i)) return i;
    return 0;
}

// A ScrewCount of 2 gives "Arrow2". looksUp declares Arrow0 to Arrow3, so the count must stay
// within 0 to 3 here.
std::string LampToolDrag::arrow() const { return "Arrow" + std::to_string(repair().ScrewCount); }

// Taken once, before any drag: pointerUp and the screwdriver's hand-over put the tool back here.
void LampToolDrag::start() { StartPosition = object().position(); }

void LampToolDrag::pointerDown() {
    core.press(object(), engine().pointerWorld());
    particlesOnScrewHead(*this);
    if (is("screw driver")) {
        play("DragSound3");
        showSprite(arrow(), true);
        if (auto* a = named("screw driver btn").get<Animator>()) a->enabled = false;
        screwdriverInHand(*this, object(), true);
    }
    if (wireNumber()) {
        showSprite("WiresPointing", false);
        play("DragSound2");
        Log::info("oye");
    }
    if (is("Boxlid")) {
        play("DragSound1");
        engine().tweens().kill(object().id());  // the wobble stops for good
        object().localEuler = {};
    }
    core.ActionDownEvent();
}

// core.drag comes first, so the tests below use the position it leaves.
void LampToolDrag::pointerDrag() {
    core.drag(*this, engine().pointerWorld());
    GameObject& o = object();
    // The blade's tip is tested, not the object's centre: 294 / 300 of a height of 2.0 is 1.96
    // from the top, or 0.96 below the middle. On a hit the turning passes to ScrewDTop and the
    // screwdriver goes back to its place.
    if (is("screw driver") && tipOnScrewHead(*this, o, kTip, kReach)) {
        Log::info("ScrewPosition");
        particlesOnScrewHead(*this);
        partOf<SoundSource>(o).play();
        showSprite(arrow(), false);
        GameObject& top = named("ScrewDTop");
        engine().addScript<LampScrewTurn>(top);
        partOf<Sprite>(top).enabled = true;
        partOf<BoxCollider2D>(top).enabled = true;
        showSprite("ArowInd", true);
        showSprite("Bar", true);
        o.setPosition(StartPosition);
        screwdriverInHand(*this, o, false);
        leaveWithCollider();
    }
    if (wireNumber()) {
        Vec3 local = o.localPosition;
        o.setPosition({std::clamp(local.x, -0.938f, -0.08f), std::clamp(local.y, boundary.ymin, boundary.Ymax),
                       o.position().z});
        spriteOf("WiresPointing").color = {1, 1, 1, 0};
    }
    if (is("Boxlid") && distance(o, named("BOX")) <= kReach) {
        // The hop ends half a second after it starts, when this script has already gone through
        // leaveWithCollider. The completion is therefore bound to the repair and does all its work
        // through it.
        engine().tweens().jump(o, {0, -0.41f, 0}, 0.5f, 1,
                               {.duration = 0.5f, .ease = Ease::Linear, .onComplete = later(repair(), [](LampRepair& r) {
                                    GameObject& btn = r.named("screw driver btn");
                                    r.partOf<Image>(btn).enabled = true;
                                    if (auto* a = btn.get<Animator>()) a->enabled = true;
                                    r.engine().addScript<LampToolDrag>(r.named("screw driver"));
                                    r.play("Full Wires");
                                    r.CheerSound();
                                })});
        leaveWithCollider();
    }
    core.ActionMoveEvent();
}

// Undoes what the press showed: the tool returns to its start, the screwdriver's button animates
// again and the arrow is hidden.
void LampToolDrag::pointerUp() {
    core.release(*this);
    object().setPosition(StartPosition);
    play("Upsound");
    if (is("screw driver")) {
        if (auto* a = named("screw driver btn").get<Animator>()) a->enabled = true;
        screwdriverInHand(*this, object(), false);
        showSprite(arrow(), false);
    }
    if (wireNumber()) showSprite("WiresPointing", true);
    if (is("Boxlid"))
        if (auto* w = object().script<ButtonEffect1>()) w->enabled = true;
    core.ActionUpEvent();
}

// Supplies just the lamp's row and the room; the turning itself is ScrewTurn's.
LampScrewTurn::LampScrewTurn() : ScrewTurn(kLampTurn, RoomId::Bedroom) {}

// --- Joining a wire ----------------------------------------------------------

Lookups WireContact::looksUp() const {
    Lookups n{"Bed Room"};
    declare(n, {"Full Wires"}, {Kind::Sound});
    declare(n, {"WirePAarticles"}, {Kind::Particles});
    // Which wire has met is known only on contact, from its tag, so the sprites of all wires are
    // declared.
    for (int i = 1; i <= LampRepair::kWires; ++i)
        for (const char* side : {"Wire", "LWire", "Lenght", "RWire"}) declare(n, {wire(side, i)}, {Kind::Sprite});
    return n;
}

void WireContact::triggerEnter(GameObject& other) {
    GameObject& w = object();
    // Tags pair the ends, not names. Two ends tagged "Wire2" show the sprite Wire2 and hide
    // LWire2, Lenght2 and RWire2.
    if (w.tag != other.tag) return;
    for (int i = 1; i <= LampRepair::kWires; ++i) {
        if (w.tag != wire("Wire", i)) continue;
        showSprite(wire("Wire", i), true);
        for (const char* side : {"LWire", "Lenght", "RWire"}) showSprite(wire(side, i), false);
    }
    LampRepair& repair = RoomController::of<LampRepair>(*this);
    play("Full Wires");
    repair.CheerSound();
    part<ParticleEmitter>("WirePAarticles").play();
    // The joined end can no longer be dragged, and without colliders the same pair cannot meet
    // again and be counted twice. This comes before wireJoined, which may already start the lid's
    // return.
    if (auto* drag = w.script<LampToolDrag>()) w.remove(*drag);
    if (auto* c = w.get<BoxCollider2D>()) w.remove(*c);
    if (auto* c = other.get<BoxCollider2D>()) other.remove(*c);
    repair.wireJoined();
}

// --- Registration ------------------------------------------------------------

namespace {

// A wire end's limits: [xmin, Xmax, ymin, Ymax].
void readBoundary(const nlohmann::json& j, Boundary& b, FieldReader& r) {
    // The order matters: [-1, 1, -2, 2] gives ymin = -2, not 1. A list of any other length throws
    // before b is changed.
    std::vector<float> v;
    r.read(j, v);
    if (v.size() != 4) throw FieldError("expected [xmin, Xmax, ymin, Ymax]");
    b = {v[0], v[1], v[2], v[3]};
}

}  // namespace

// The strings are the registered names and need not match the C++ ones: BoxLidReturn calls
// lidReturn, as BtnLidIn does through its own method. Renaming a C++ member leaves its string as
// it is.
void registerBedroomRepair(ScriptRegistry& r) {
    addRoom<LampRepair>(r, "_2BedRoom")
        .field("Screw", &LampRepair::Screw)
        .field("ScrewTopVPosition", &LampRepair::ScrewTopVPosition)
        .field("BarPosition", &LampRepair::BarPosition)
        .field("ScrewsPosition", &LampRepair::ScrewsPosition)
        .field("Mini2", &LampRepair::Mini2)
        .field("LampSprite", &LampRepair::LampSprite)
        .op("ObjectsEffect", &LampRepair::ObjectsEffect)
        .op("ScrewOpen", &LampRepair::ScrewOpen)
        .op("ScrewClose", &LampRepair::ScrewClose)
        .op("BtnLidIn", &LampRepair::BtnLidIn)
        .op("BoxLidReturn", &LampRepair::lidReturn)
        .op("MiniGameEnd", &LampRepair::MiniGameEnd)
        .op("LampBtn", &LampRepair::LampBtn)
        .op("BackBtn", &LampRepair::BackBtn);
    r.add<LampToolDrag>("_2ScrewDriverDrag").field("boundary", &LampToolDrag::boundary, &readBoundary).needsCollider2D();
    r.add<LampScrewTurn>("DragRotation").needsCollider2D();
    r.add<WireContact>("S2_WireCollider");
}

}  // namespace spk
