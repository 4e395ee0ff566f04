/*
 * Runs the television repair from the switch-on of its root until the room gets its picture.
 * awake() or a gap in the frames resets the counters, then ScrewSequence counts four screws out
 * and calls opened(), which turns on the damaged chips' colliders. The third tapped chip brings in
 * the first new one, and from there the drag behaviour in tv_tools.cpp sets the pace by calling
 * CircuitChipIn() and TvBackReturn(). The second round of screws ends in MiniGameEnd(). ChipCount,
 * ScrewCount and ScrewTight are the state shared with the tools.
 */
#include "repairs/living_room/tv_repair.h"

#include "game/decorative_motion.h"
#include "platform/log.h"
#include "repairs/living_room/tv_tools.h"
#include "rooms/living_room.h"

namespace spk {
namespace {

constexpr float kChipRestX = 4.24f;

// lidHome is where the back waits to be dragged, not where it fits. It gets there 2.7 s after
// lidReturn(): 1.7 s of delay and a 1 s slide.
constexpr ScrewRow kTvScrews{
    .lid = "TvBack", .looseScale = 1.35f, .lidAway = {-8.7f, -3.0f, 0}, .lidHome = {-1.9f, -3.0f, 0}, .lidDelay = 1.7f};

std::string damagedChip(int i) { return "damagedChip" + std::to_string(i); }

}  // namespace

const ScrewRow& TvRepair::screwRow() const { return kTvScrews; }

Lookups TvRepair::looksUp() const {
    auto n = names(kTvScrews);
    n.insert(n.end(), {"soldering gun", "Living Room"});
    declare(n, {"Hit_01"}, {Kind::Particles});
    declare(n, {"BtnSounds"}, {Kind::Sound});
    declare(n, {"BtnParticles"}, {Kind::Particles});
    declare(n, {"TvImage"}, {Kind::Sprite});
    for (int i = 1; i <= 3; ++i) {
        declare(n, {damagedChip(i)}, {Kind::Collider2D});
        n.push_back("Chip" + std::to_string(i));
    }
    return n;
}

std::optional<NextStep> TvRepair::nextStep() const {
    // Tried in order, so the lowest-numbered chip still taking a press is the one suggested.
    for (int i = 1; i <= 3; ++i) {
        const GameObject& chip = named(damagedChip(i));
        if (takesPress(&chip)) return NextStep::tap(chip.position().xy());
    }
    return std::nullopt;
}

// Drag behaviour on, wobble on.
void TvRepair::makeDraggable(GameObject& tool) {
    engine().addScript<TvToolDrag>(tool);
    if (auto* w = tool.script<ButtonEffect1>()) w->enabled = true;
}

void TvRepair::opened() {
    for (int i = 1; i <= 3; ++i) part<BoxCollider2D>(damagedChip(i)).enabled = true;
}

// At the switch-on itself, so that the very first frame already shows the
// repair's view.
void TvRepair::awake() { begin(); }

void TvRepair::update() {
    // A gap in the frames means the root was off: switched on again, it
    // starts afresh.
    uint64_t frame = engine().frameCount();
    // After frame 120 an update in frame 121 carries on, while one in frame 300 begins again.
    // updated_ keeps the first update from repeating what awake() has just done.
    if (updated_ && frame != lastFrame_ + 1) begin();
    updated_ = true;
    lastFrame_ = frame;
    tapChips();
}

void TvRepair::begin() {
    Camera& camera = engine().camera();
    camera.aspect = 1.5f;
    // The back rests below the set and the soldering gun at x 7.97: wider than the
    // room's view, whose edges hide the bin and the tools that have left.
    if (ViewSize > 0 && !repairView_) {
        // Saved only while the room's view is showing: a restart that never went through
        // MiniGameEnd() would otherwise record the repair's view as the room's.
        roomPosition_ = camera.position;
        roomSize_ = camera.size;
        camera.position = ViewPosition;
        camera.size = ViewSize;
        repairView_ = true;
    }
    ScrewTight = false;
    ScrewCount = 0;
    damageCount = 0;
    ChipCount = 0;
    placeScrewHead(0);
}

void TvRepair::tapChips() {
    if (!engine().pointer().wentDown || !engine().reaches(*owner)) return;
    Vec2 p = engine().pointerWorld();
    // The hits are worked out once, before the loop below switches off the collider of a tapped
    // chip.
    auto hit = pressedTargets(engine(), {&named(damagedChip(1)), &named(damagedChip(2)), &named(damagedChip(3))}, p);
    for (int i = 1; i <= 3; ++i) {
        GameObject& chip = named(damagedChip(i));
        if (!pressed(hit, chip)) continue;
        ++damageCount;
        partOf<BoxCollider2D>(chip).enabled = false;
        if (auto* a = chip.get<Animator>()) a->enabled = false;
        engine().tweens().moveY(chip, -3.5f, {.duration = 1, .ease = Ease::InBack});
        engine().tweens().rotateBy(chip, 360, {.duration = 1.3f, .ease = Ease::Linear});
        play("BtnSounds");
        named("BtnParticles").setPosition({p.x, p.y, 0});
        part<ParticleEmitter>("BtnParticles").play();
        // The equality lets only the third tap start the new chips; the later ones are brought in
        // by gunArrives().
        if (damageCount == 3) CircuitChipIn();
    }
}

void TvRepair::CircuitChipIn() {
    std::string name = "Chip" + std::to_string(++ChipCount);
    // The 1.7 s delay outlasts the 1.3 s spin of the last tapped chip. The drag behaviour is added
    // only on landing, because its start() records the place a dropped chip returns to.
    engine().tweens().moveX(named(name), kChipRestX,
                            {.duration = 0.7f, .delay = 1.7f, .ease = Ease::OutBack,
                             .onComplete = later(*this, [name](TvRepair& repair) {
                                 GameObject& chip = repair.named(name);
                                 repair.engine().addScript<TvToolDrag>(chip);
                                 // gunArrives() switched this on for the soldering; it goes off
                                 // again before the gun is next sent to its rest.
                                 if (auto* a = repair.named("soldering gun").get<Animator>()) a->enabled = false;
                                 if (auto* w = chip.script<ButtonEffect1>()) w->enabled = true;
                             })});
}

void TvRepair::TvBackReturn() { lidReturn(); }

void TvRepair::BtnLidIn() { TvBackReturn(); }

// ScrewClose() reaches this by its name as a string, so renaming it means changing that call too.
void TvRepair::MiniGameEnd() {
    showSprite("TvImage", true);
    RoomController::of<LivingRoomController>(*this).EndBtnIn();
    if (repairView_) {
        Camera& camera = engine().camera();
        camera.position = roomPosition_;
        camera.size = roomSize_;
        // Cleared so that the next begin() saves the room's view anew.
        repairView_ = false;
    }
    MiniGame->setActive(false);
}

}  // namespace spk
