/*
 * Carries each television tool from press to target and tells the repair when it arrives. start()
 * records the resting place, pointerDown() picks the tool up, pointerDrag() measures the distance
 * after each move, and pointerUp() sends a tool that fell short back to rest. On arrival the
 * behaviour removes itself, so work that must happen later is bound to TvRepair instead. The chain
 * runs from chip to gun to next chip, and after the third soldering to the back, whose landing
 * hands the screwdriver out again.
 */
#include "repairs/living_room/tv_tools.h"

#include "game/decorative_motion.h"
#include "platform/log.h"
#include "repairs/living_room/tv_repair.h"
#include "rooms/living_room.h"

namespace spk {
namespace {

// How close each tool must come to its target (3D distance of world positions;
// the screwdriver's is its tip's, in the plane).
constexpr float kScrewdriverReach = 0.7f;
constexpr float kChipReach = 0.5f;
constexpr float kGunReach = 0.3f;
constexpr float kBackReach = 0.5f;
// The tip of art/living_room/screwdriver.svg (the blade's end at 324 of its
// 330 high) drawn 0.7 x 2.2, in the screwdriver's own frame.
constexpr Vec2 kScrewdriverTip{0, -1.06f};
constexpr Vec3 kGunRest{7.97f, 0.48f, 0};
constexpr Vec3 kBackInPlace{0.06f, -0.23f, 0};

float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
constexpr TurnRow kTvTurn{.growth = 0.05f, .soundBefore = "", .soundAfter = "SpongEndSound", .sequencer = "MiniGame"};

TvRepair& repairOf(const GameScript& s) { return s.scriptOn<TvRepair>("MiniGame"); }

}  // namespace

TvScrewTurn::TvScrewTurn() : ScrewTurn(kTvTurn, RoomId::LivingRoom) {}

Lookups TvToolDrag::looksUp() const {
    Lookups n{"Particle1", "TvBackShadow", "soldering gun", "Hit_01", "MiniGame", "Living Room"};
    declare(n, {"ArowInd", "Bar"}, {Kind::Sprite});
    declareButtonBand(n);
    declare(n, {"ScrewDTop"}, {Kind::Sprite, Kind::Collider2D});
    declare(n, {"DragSound2", "DragSound3", "DropSound2", "Upsound", "WebEndSound"}, {Kind::Sound});
    declare(n, {"screw driver"}, {Kind::Sprite});
    declare(n, {"screw driver btn"}, {Kind::Image});
    for (int i = 0; i < 4; ++i) declare(n, {"Arrow" + std::to_string(i)}, {Kind::Sprite});
    for (int i = 1; i <= 3; ++i) declare(n, {"ShadowChip" + std::to_string(i)}, {Kind::Sprite});
    return n;
}

// ScrewCount is the number of screws already done, so the first screw shows Arrow0 and the fourth
// Arrow3. The count must be read before the screw is finished, since finishing raises it.
std::string TvToolDrag::arrow() const { return "Arrow" + std::to_string(repairOf(*this).ScrewCount); }

std::optional<NextStep> TvToolDrag::nextStep() const {
    Vec2 at = object().position().xy();
    auto to = [&](Vec3 target, Prompt p) { return NextStep::carry(at, target.xy(), p); };
    switch (tool()) {
        case Tool::Screwdriver:
            // The target is where the driver's own position must be for its tip to touch the head,
            // not the head's position itself.
            return NextStep::carry(at, tipOntoScrewHead(*this, object(), kScrewdriverTip), Prompt::Drag);
        case Tool::Chip: return to(named("ShadowChip" + std::to_string(chipNumber())).position(), Prompt::Place);
        case Tool::Gun: return to(solderingGunPos.at(repairOf(*this).ChipCount), Prompt::Fix);
        case Tool::Back: return to(named("TvBackShadow").position(), Prompt::Place);
        case Tool::Other: break;
    }
    return std::nullopt;
}

TvToolDrag::Tool TvToolDrag::tool() const {
    const std::string& n = object().name();
    if (n == "screw driver") return Tool::Screwdriver;
    if (n == "soldering gun") return Tool::Gun;
    if (n == "TvBack") return Tool::Back;
    // Any object that is none of the named tools and no numbered chip becomes Other, for which the
    // switches do nothing.
    return chipNumber() ? Tool::Chip : Tool::Other;
}

int TvToolDrag::chipNumber() const {
    for (int i = 1; i <= 3; ++i)
        if (object().name() == "Chip" + std::to_string(i)) return i;
    return 0;
}

void TvToolDrag::start() {
    // Recorded when the behaviour starts, so a tool must already be at rest when it is given one;
    // the slides therefore add it in their onComplete.
    StartPosition = object().position();
    StartScale = object().localScale;
    // Indexed by ChipCount, which CircuitChipIn() has raised to at least 1 before the gun can be
    // dragged.
    solderingGunPos = {Vec3{0, 0, 0}, Vec3{5.194f, 0.842f, 0}, Vec3{1.37f, 0.2f, 0}, Vec3{6.78f, 0.16f, 0}};
}

void TvToolDrag::pointerDown() {
    GameObject& o = object();
    core.press(o, engine().pointerWorld());
    // Done at every press, because ScrewTurn::screwDone() detaches the particles from the head.
    particlesOnScrewHead(*this);
    switch (tool()) {
        case Tool::Screwdriver:
            play("DragSound3");
            if (auto* a = named("screw driver btn").get<Animator>()) a->enabled = false;
            screwdriverInHand(*this, o, true);
            spriteOf(arrow()).enabled = true;
            break;
        case Tool::Chip: {
            play("DragSound2");
            // Paused rather than killed, since pointerUp() resumes it if the chip misses its
            // socket.
            engine().tweens().pause(o.id(), Facility::Group);  // its wobble
            o.localEuler = {};
            // A chip at scale 1 grows to 1.35 while held. Both ways out, the drop and the arrival,
            // bring it back to 1.
            float s = o.localScale.x + 0.35f;
            engine().tweens().scale(o, {s, s, 0}, {.duration = 0.2f, .ease = Ease::Linear});
            spriteOf("ShadowChip" + std::to_string(chipNumber())).enabled = true;
            break;
        }
        case Tool::Back:
            engine().tweens().kill(o.id(), Facility::Group);  // the wobble stops for good
            o.localEuler = {};
            break;
        default: break;
    }
    core.ActionDownEvent();
}

void TvToolDrag::pointerDrag() {
    GameObject& o = object();
    core.drag(*this, engine().pointerWorld());
    // Read after core.drag(), so the checks below use this event's position.
    Vec3 at = o.position();
    switch (tool()) {
        case Tool::Screwdriver:
            // An unrotated, unscaled driver at (2, 3) has its tip at (2, 1.94). A head at (2, 1.5)
            // is then 0.44 away, within the reach of 0.7.
            if (tipOnScrewHead(*this, o, kScrewdriverTip, kScrewdriverReach)) screwdriverArrives();
            break;
        case Tool::Chip: {
            GameObject& socket = named("ShadowChip" + std::to_string(chipNumber()));
            if (distance(at, socket.position()) <= kChipReach) chipArrives(socket);
            break;
        }
        case Tool::Gun:
            if (distance(at, solderingGunPos.at(repairOf(*this).ChipCount)) <= kGunReach) gunArrives();
            break;
        case Tool::Back:
            if (distance(at, named("TvBackShadow").position()) <= kBackReach) backArrives();
            break;
        default: break;
    }
    core.ActionMoveEvent();
}

// Hands over from carrying to turning: the head gets its turn behaviour, and its picture,
// collider, hint and bar come on. ScrewSequence::screwDone() switches these four off again when
// the bar is full.
void TvToolDrag::screwdriverArrives() {
    Log::info("ScrewPosition");
    particlesOnScrewHead(*this);
    play("DropSound2");
    spriteOf(arrow()).enabled = false;
    GameObject& top = named("ScrewDTop");
    engine().addScript<TvScrewTurn>(top);
    partOf<Sprite>(top).enabled = true;
    partOf<BoxCollider2D>(top).enabled = true;
    spriteOf("ArowInd").enabled = true;
    spriteOf("Bar").enabled = true;
    // The driver goes back at once and its button picture replaces it. nextScrew() makes it
    // draggable again for the following screw.
    object().setPosition(StartPosition);
    screwdriverInHand(*this, object(), false);
    leaveWithCollider();
}

void TvToolDrag::chipArrives(GameObject& socket) {
    GameObject& chip = object();
    auto& tw = engine().tweens();
    // The callback is tied to the repair because this behaviour has left the chip long before the
    // 0.5 s jump ends. The cheer comes on landing, and the gun can be dragged 1.4 s after that,
    // 0.7 s of delay plus 0.7 s of slide.
    tw.jump(chip, socket.position(), 0.5f, 1,
            {.duration = 0.5f, .ease = Ease::Linear, .onComplete = later(repairOf(*this), [](TvRepair& r) {
                 Log::info("In1");
                 RoomController::of<LivingRoomController>(r).CheerSound();
                 Log::info("In");
                 r.engine().tweens().move(r.named("soldering gun"), kGunRest,
                                          {.duration = 0.7f, .delay = 0.7f, .ease = Ease::OutBack,
                                           .onComplete = later(r, [](TvRepair& again) {
                                               again.engine().addScript<TvToolDrag>(again.named("soldering gun"));
                                           })});
             })});
    tw.scale(chip, {1, 1, 0}, {.duration = 0.2f, .ease = Ease::Linear});
    partOf<Sprite>(socket).enabled = false;
    // Leaving now, not on landing, keeps a release during the jump from sending the chip back to
    // StartPosition.
    leaveWithCollider();
}

void TvToolDrag::gunArrives() {
    TvRepair& repair = repairOf(*this);
    // Taken before CircuitChipIn() raises the count, so the animation and the choice below both
    // belong to the chip being soldered.
    int n = repair.ChipCount;
    play("WebEndSound");
    if (auto* a = object().get<Animator>()) {
        a->play("SoldAnim" + std::to_string(n));
        a->enabled = true;
    }
    // Chips 1 and 2 are each followed by another chip; after chip 3 the back returns.
    if (n == 3) repair.TvBackReturn();
    else repair.CircuitChipIn();
    leaveWithCollider();
}

void TvToolDrag::backArrives() {
    // kBackInPlace is the fitted position, close to but separate from the outline that the reach
    // is measured against.
    engine().tweens().jump(object(), kBackInPlace, 0.5f, 1,
                           {.duration = 0.5f, .ease = Ease::Linear, .onComplete = later(repairOf(*this), [](TvRepair& r) {
                                r.burst("Hit_01");
                                GameObject& btn = r.named("screw driver btn");
                                // ScrewOpen() hid the button after the fourth screw; it is needed
                                // again for closing.
                                r.partOf<Image>(btn).enabled = true;
                                if (auto* a = btn.get<Animator>()) a->enabled = true;
                                // lidReturn() has already set ScrewTight and put the count at 0,
                                // so the turns that follow drive the screws in, starting with the
                                // first.
                                r.engine().addScript<TvToolDrag>(r.named("screw driver"));
                            })});
    leaveWithCollider();
}

void TvToolDrag::pointerUp() {
    core.release(*this);
    play("Upsound");
    GameObject& o = object();
    auto& tw = engine().tweens();
    switch (tool()) {
        case Tool::Screwdriver:
            // Set without a tween, since the driver's sprite is hidden just below and the button
            // shows in its place.
            o.setPosition(StartPosition);
            if (auto* a = named("screw driver btn").get<Animator>()) a->enabled = true;
            screwdriverInHand(*this, o, false);
            spriteOf(arrow()).enabled = false;
            break;
        case Tool::Chip: {
            tw.scale(o, {1, 1, 0}, {.duration = 0.2f, .ease = Ease::Linear});
            // The callback holds the id and the tween system rather than the chip or this
            // behaviour, so it needs neither of them when the move ends.
            ObjectId id = o.id();
            tw.move(o, StartPosition, {.duration = 0.2f, .ease = Ease::Linear, .onComplete = [&tweens = tw, id] {
                        tweens.resume(id, Facility::Group);  // the wobble again
                    }});
            spriteOf("ShadowChip" + std::to_string(chipNumber())).enabled = false;
            break;
        }
        case Tool::Gun:
        case Tool::Back:  // the back stays still: its wobble ended at the press
            tw.move(o, StartPosition, {.duration = 0.2f, .ease = Ease::Linear});
            break;
        default: break;
    }
    core.ActionUpEvent();
}

}  // namespace spk
