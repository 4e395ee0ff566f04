/*
 * Lets a player drag cleaning tools over stains and floating garbage, and counts what has been
 * cleaned. CleaningDrag works on the tool: a press shows it and switches on the collider of its
 * first child, a release sends it home and switches that collider off. CleaningContact works on
 * the child: triggerEnter finds the touched object by name, then fades it in stain or gathers it
 * in scoop. Both reach the room's shared state through room(), and the last piece of a family
 * sends the tool off the screen and strips its drag script and colliders.
 */
#include "interaction/cleaning_drag.h"

#include <array>

#include "game/decorative_motion.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace spk {
namespace {

// The four stain families and the floating garbage, by their cleaning collider.
enum Family { Water, Web, Dirt, Dust, Floating };
struct FamilyNames {
    const char* collider;
    const char* word;     // stains are word + i
    const char* contact;  // logged at every contact
    const char* marker;   // marker sprites are marker + i
};
// Indexed by Family, so the rows must stay in the order of the enum. Floating has no marker, and
// the four-entry tables below have no slot for it, so callers turn it away before they use them.
constexpr std::array<FamilyNames, 5> kFamilies{{
    {"MobCollider", "Water", "Mob Clean", "WaterPoint"},
    {"WebCollider", "Web", "Web Clean", "WebPoint"},
    {"SpongeCollider", "Dirt", "Dirt Clean", "DirtPoint"},
    {"VacumeCollider", "Dust", "Dust Clean", "DustPoint"},
    {"front_skimmer", "WG", "Water Clean", ""},
}};

// A stain's end: its particles (+ i) and the family's finishing sound.
const char* endParticles(const ContactRow& r, int family) {
    return std::array{r.waterEndParticles, "PickupStar", "PickupHeart", "Shine"}[family];
}
const char* finishSound(const ContactRow& r, int family) {
    return std::array{r.waterFinish, r.webFinish, r.dirtFinish, r.dustFinish}[family];
}
int stains(const ContactRow& r, int family) { return std::array{r.water, r.web, r.dirt, r.dust, r.floating}[family]; }

// The family whose cleaning collider `o` is, or -1.
int familyOf(const GameObject& o) {
    for (int f = 0; f < static_cast<int>(kFamilies.size()); ++f)
        if (o.name() == kFamilies[f].collider) return f;
    return -1;
}

}  // namespace

// --- Tools -------------------------------------------------------------------

Lookups CleaningDrag::looksUp() const {
    Lookups names{houseRoom(roomId()).controller};
    declare(names, {"DragSound2", "Upsound"}, {Kind::Sound});
    declareButtonBand(names);
    for (int i = 1; i <= row().taskButtons; ++i) names.push_back("TaskBtn" + std::to_string(i));
    // pointerUp stops this sound under the same two conditions, so the two tests must change
    // together.
    if (row().stopVacuumSoundAtRelease && object().name() == "VacumeCleaning") declare(names, {"VacumeSound"}, {Kind::Sound});
    // The stains of its family, for the idle hand.
    if (int f = object().children().empty() ? -1 : familyOf(*object().children().at(0)); f >= 0)
        for (int i = 1; i <= stains(rowOf(kContacts, roomId()), f); ++i)
            names.push_back(kFamilies[f].word + std::to_string(i));
    return names;
}

// Offers the lowest-numbered stain of the tool's family that still takes a press. A finished stain
// has its collider off and a scooped piece has lost its own, so both are passed over. With none
// left, or no cleaning collider as the first child, there is no step.
std::optional<NextStep> CleaningDrag::nextStep() const {
    const GameObject& tool = object();
    if (tool.children().empty()) return std::nullopt;
    const GameObject& contact = *tool.children().at(0);
    int f = familyOf(contact);
    if (f < 0) return std::nullopt;
    // The tool is held by its own point; it is the contact that must reach the stain.
    Vec2 reach = contact.position().xy() - tool.position().xy();
    // With the tool at (0, 0) and its contact at (1, -0.5), a stain at (3, 2) gives the goal (2,
    // 2.5), which puts the contact right on the stain.
    for (int i = 1; i <= stains(rowOf(kContacts, roomId()), f); ++i) {
        if (const GameObject* stain = findOptional(kFamilies[f].word + std::to_string(i)); takesPress(stain))
            return NextStep::carry(tool.position().xy(), stain->position().xy() - reach,
                                   f == Floating ? Prompt::Drag : Prompt::Wipe);
    }
    return std::nullopt;
}

// The tool's home, taken as the script starts; pointerUp puts the tool back here.
void CleaningDrag::start() { StartPosition = object().position(); }

void CleaningDrag::showDrawing(bool on) {
    GameObject& o = object();
    // The brush returns before a Sprite is asked of it, since partOf throws when the component is
    // missing.
    if (o.name() == "WaterBrush") {
        partOf<MeshSprite>(o).enabled = on;
        return;
    }
    partOf<Sprite>(o).enabled = on;
    if (o.name() == "WaterSkimmer") {
        // The skimmer shows its net with the garbage already scooped into it.
        GameObject& net = *o.children().at(0);
        partOf<Sprite>(net).enabled = on;
        for (auto* piece : net.children())
            if (auto* s = piece->get<Sprite>()) s->enabled = on;
    }
}

bool CleaningDrag::hints() const {
    const std::string& n = object().name();
    return !row().hintOnlyForMopAndSponge || n == "WaterBrush" || n == "Spong";
}

// Switched on at a press and off at the release, so a tool that has been put down makes no
// contacts. The tool must have a first child; one without a box collider is left as it is.
void CleaningDrag::cleaningCollider(bool on) {
    if (auto* c = object().children().at(0)->template get<BoxCollider2D>()) c->enabled = on;
}

// Holds the task buttons' tweens while a tool is in hand and lets them run on at release. They are
// found by the button's id as their group, and a button without ButtonEffect1 is skipped.
void CleaningDrag::taskButtons(bool resume) {
    for (int i = 1; i <= row().taskButtons; ++i) {
        GameObject& b = named("TaskBtn" + std::to_string(i));
        auto* wobble = b.script<ButtonEffect1>();
        if (!wobble) continue;
        if (resume) {
            engine().tweens().resume(b.id(), Facility::Group);
        } else {
            wobble->enabled = true;
            engine().tweens().pause(b.id(), Facility::Group);
        }
    }
}

void CleaningDrag::pointerDown() {
    core.press(object(), engine().pointerWorld());
    play("DragSound2");
    showDrawing(true);
    taskButtons(false);
    cleaningCollider(true);
    const std::string& n = object().name();
    // A zero in the row leaves PointCount as it was.
    for (auto [tool, hint] : {std::pair{"WaterBrush", row().waterBrush}, std::pair{"WebBrush", row().webBrush},
                              std::pair{"Spong", row().sponge}, std::pair{"VacumeCleaning", row().vacuum},
                              std::pair{"WaterSkimmer", row().skimmer}})
        if (n == tool && hint) room().counters.PointCount = hint;
    if (hints()) room().ShowPointing();
    core.ActionDownEvent();
}

void CleaningDrag::pointerDrag() {
    core.drag(*this, engine().pointerWorld());
    core.ActionMoveEvent();
}

void CleaningDrag::pointerUp() {
    core.release(*this);
    object().setPosition(StartPosition);
    play("Upsound");
    showDrawing(false);
    if (hints()) room().StopPointing();
    taskButtons(true);
    if (row().stopVacuumSoundAtRelease && object().name() == "VacumeCleaning") stopSound("VacumeSound");
    cleaningCollider(false);
    core.ActionUpEvent();
}

// --- Contacts ----------------------------------------------------------------

Lookups CleaningContact::looksUp() const {
    const ContactRow& r = row();
    int f = familyOf(object());
    Lookups names{houseRoom(roomId()).controller};
    // Declared whatever the family, because stopWorking also touches the Spong animator after a
    // water contact. BrushEffect is declared and used under the same r.water test.
    declare(names, {"Spong"}, {Kind::Animator});
    if (r.water) declare(names, {"BrushEffect"}, {Kind::Animator});
    if (f == Floating) {
        declare(names, {"DropSound1", "YourRBest"}, {Kind::Sound});
        declare(names, {"Particle1"}, {Kind::Particles});
        declare(names, {"WaterSkimmer"}, {Kind::Sprite});
    }
    if (f < 0 || f == Floating) return names;
    // Dust has to be taken first: its sound name comes from the row, and the three-entry array has
    // no slot for its index, 3.
    if (f == Dust) declare(names, {r.vacuumSound}, {Kind::Sound});
    else declare(names, {std::array{"Waterparticles", "Smoke", "SpongParticles"}[f]}, {Kind::Particles, Kind::Sound});
    declare(names, {finishSound(r, f)}, {Kind::Sound});
    for (int i = 1; i <= stains(r, f); ++i) {
        std::string n = std::to_string(i);
        declare(names, {endParticles(r, f) + n}, {Kind::Particles});
        declare(names, {kFamilies[f].marker + n}, {Kind::Sprite});
        if (f == Water) declare(names, {r.waterEndSound + n}, {Kind::Sound});
        if (f == Web) declare(names, {"PickupStar" + n}, {Kind::Sound});
    }
    return names;
}

void CleaningContact::triggerEnter(GameObject& other) {
    int f = familyOf(object());
    if (f < 0) return;
    Log::info(kFamilies[f].contact);
    // Whole names are compared, so Water1 is not taken for Water10. Touching something outside
    // this collider's family is logged and changes nothing.
    for (int i = 1; i <= stains(row(), f); ++i) {
        if (other.name() != kFamilies[f].word + std::to_string(i)) continue;
        if (f == Floating) scoop(other);
        else stain(f, i, other);
        return;
    }
}

// One contact with a stain: it either fades the stain by a step and returns, or finishes a stain
// that is already nearly invisible. The working effects start before that choice, so they run in
// both cases.
void CleaningContact::stain(int family, int i, GameObject& stainObject) {
    RoomLink& link = room();
    const ContactRow& r = row();
    const std::string n = std::to_string(i);
    // Working effects, stopped when the stain is finished.
    const char* workingSound = "";
    link.StopPointing();
    switch (family) {
        case Water:
            burstAtTool(workingSound = "Waterparticles");
            part<Animator>("BrushEffect").setBool("IsSweeping", true);
            startRoutine(stopWorking(2.5f));
            break;
        case Web: burstAtTool(workingSound = "Smoke"); break;
        case Dirt:
            burstAtTool(workingSound = "SpongParticles");
            part<Animator>("Spong").setBool("SpongOn", true);
            startRoutine(stopWorking(2));
            break;
        case Dust: play(workingSound = r.vacuumSound); break;
    }
    Sprite& s = partOf<Sprite>(stainObject);
    float threshold = (family == Water || family == Dirt) ? 5.0f / 255 : 10.0f / 255;
    // A stain that starts at alpha 1 is at 0.05 after ten contacts, still above both thresholds,
    // and at -0.045 after eleven, so the twelfth contact finishes it.
    if (s.color.a > threshold) {
        s.color.a -= 0.095f;
        return;
    }
    // With its collider off the stain fails takesPress, which is how CleaningDrag::nextStep knows
    // to pass it over.
    partOf<BoxCollider2D>(stainObject).enabled = false;
    link.ShowPointing();
    // This same contact has just started the working sound, so it is stopped here or it would run
    // on past the finish.
    stopSound(workingSound);
    part<ParticleEmitter>(endParticles(r, family) + n).play();
    if (family == Water) play(r.waterEndSound + n);
    else if (family == Web) play("PickupStar" + n);
    else link.CheerSound();
    play(finishSound(r, family));
    spriteOf(kFamilies[family].marker + n).color = {1, 1, 1, 0};
    RoomCounters& c = link.counters;
    // Both arrays follow the order of Family. The target is one more than the number of stains, so
    // a counter has to start at 1 to match on the last one: with three stains it goes 2, 3, 4.
    std::array<int*, 4> counters{&c.WaterCount, &c.WebCount, &c.DirtCount, &c.DustCount};
    const std::array<int, 4> done{r.water + 1, r.web + 1, r.dirt + 1, r.dust + 1};
    int& count = *counters[family];
    ++count;
    Log::info(std::string(kFamilies[family].word) + " " + std::to_string(count));
    link.TaskIncrement();
    if (count == done[family]) familyComplete(family);
}

void CleaningContact::familyComplete(int family) {
    RoomLink& link = room();
    GameObject& tool = *object().parent();
    // The tool leaves in front: the mop is drawn as a mesh, the others as sprites.
    if (auto* mesh = tool.get<MeshSprite>()) mesh->order = 9;
    else if (auto* sprite = tool.get<Sprite>()) sprite->order = 9;
    const ContactRow& r = row();
    const std::array<float, 4> exits{r.waterExit, r.webExit, r.dirtExit, r.dustExit};
    engine().tweens().moveLocalX(tool, engine().pastTheScreen(exits[family]),
                                 {.duration = 0.7f, .delay = family == Water ? 0.4f : 0.3f, .ease = Ease::InBack});
    // The cast relies on StainFamily numbering the families in the same order as Family.
    link.familyCleaned(static_cast<StainFamily>(family));
    // Without its drag script the leaving tool can't be pulled against the tween that carries it
    // off.
    if (auto* drag = tool.script<CleaningDrag>()) tool.remove(*drag);
    if (auto* c = tool.get<BoxCollider2D>()) tool.remove(*c);
    if (auto* c = object().template get<BoxCollider2D>()) object().remove(*c);
}

void CleaningContact::scoop(GameObject& piece) {
    RoomLink& link = room();
    // As a child of the net the piece travels with the skimmer, and showDrawing hides and shows it
    // along with the tool.
    piece.setParent(&object());
    // The collider goes at the first touch, so a piece is not counted twice and nextStep no longer
    // offers it.
    if (auto* c = piece.get<BoxCollider2D>()) piece.remove(*c);
    partOf<Sprite>(piece).order = 21;
    engine().tweens().moveLocal(piece, {-0.887f, -0.337f, 0}, {.duration = 1, .ease = Ease::OutBack});
    engine().tweens().rotateBy(piece, 300, {.duration = 0.1f, .ease = Ease::Linear});
    play("DropSound1");
    link.TaskIncrement();
    Log::info("WG " + std::to_string(++link.counters.WaterGarbagCount));
    // Compared with the bare number of pieces, unlike the stains, whose target is one higher. With
    // four pieces the counter has to start at 0 to match on the fourth.
    if (link.counters.WaterGarbagCount != row().floating) return;
    play("YourRBest");
    burst("Particle1");
    GameObject& skimmer = named("WaterSkimmer");
    partOf<Sprite>(skimmer).order = 9;
    engine().tweens().moveLocalX(skimmer, engine().pastTheScreen(5.54f), {.duration = 0.7f, .delay = 0.3f, .ease = Ease::InBack});
    link.floatingCleaned();
    if (auto* drag = skimmer.script<CleaningDrag>()) skimmer.remove(*drag);
    if (auto* c = skimmer.get<BoxCollider2D>()) skimmer.remove(*c);
    if (auto* c = object().template get<BoxCollider2D>()) object().remove(*c);
}

// The working particles come out where the tool meets the stain: this
// cleaning collider's place, not a fixed point of the room.
void CleaningContact::burstAtTool(const char* name) {
    // Moved before it plays, or the burst would begin where the emitter was last left.
    named(name).setPosition(object().position());
    burst(name);
}

// The working animations end a while after the last contact began.
Routine CleaningContact::stopWorking(float t) {
    co_await spk::Wait{t};
    // Both flags are dropped whichever family started the routine. The test is needed because
    // BrushEffect is declared only for rooms with water stains, and part throws on a missing
    // object.
    if (row().water) part<Animator>("BrushEffect").setBool("IsSweeping", false);
    part<Animator>("Spong").setBool("SpongOn", false);
}

}  // namespace spk
