/*
 * Gives all the wall repair's tools their dragging through one script that chooses its branch by
 * the object's name. A press stops the wobble or dip and shows where the tool belongs, drag steps
 * test its position and do the work, and a release sends an unfinished tool back to where it
 * started. A finished job calls WallRepair, directly or when the closing tween ends, to bring on
 * the next stage. The counters in WallRepair pick the outline, patch or coat, so they have to be
 * right before a tool is pressed.
 */
#include "repairs/washroom/pipe_drag.h"

#include "rooms/washroom.h"
#include "game/lookups.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "repairs/washroom/mini_game.h"

namespace spk {
namespace {

constexpr float kSnap = 0.5f;        // a pipe or brick this close to its outline snaps, 0.5 included
// Added to the scale, not multiplied: a pipe at 1 is held at 1.35.
constexpr float kEnlarge = 0.35f;    // a pipe grows by this while held
// Alpha gained by the smooth patch per counted movement: from 0 to 1 takes about 125 of them. The
// rough cement loses kCementFade at the same time and, from 1, is used up after about 67.
constexpr float kCementStep = 0.008f;
constexpr float kCementFade = 0.015f;
// From alpha 0 a coat needs about 67 counted movements: 66 give 0.99, one more passes 1.
constexpr float kPaintStep = 0.015f;
constexpr int kBrushHeld = 44, kBrushResting = 41;

// Strict zones for the tools' local positions.
struct Zone {
    float x0, x1, y0, y1;
    bool holds(Vec3 p) const { return p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1; }
    // Used for the hints, not for the hit test. For kTrowelZone it gives (-1.98, 2.41).
    Vec2 centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};
constexpr Zone kTrowelZone{-2.87f, -1.09f, 1.36f, 3.46f};
// One zone serves both patches; BigtrowelCount, not the place rubbed, decides which of them is
// smoothed.
constexpr Zone kBigTrowelZone{-0.55f, 2.2f, -1.55f, 1.21f};
// The brush's, in the paint bucket's frame (the bucket rests at x = 3.52):
// one zone per coat, each over its own patch and split at the seam between
// the two, so rubbing one patch never paints the other.
constexpr Zone kBrushZones[] = {{-3.75f, -2.29f, 1.27f, 3.7f}, {-2.29f, -0.83f, 1.27f, 3.7f}};

// Where each trowel stroke lands, in the trowel's parent frame, and what it plays.
struct Stroke {
    Vec2 spot;
    const char* state;
};
// The second spot, x = -0.8, lies beyond the trowel zone's right edge at -1.09. That does no harm
// to the stroke, since the zone only triggers it and the drag has left by the time the trowel
// lands.
constexpr Stroke kStrokes[] = {{{-2.13f, 2.52f}, "TrowlAnim1"}, {{-0.8f, 2.52f}, "TrowelAnim2"}};

std::string num(const char* word, int n) { return word + std::to_string(n); }
// Paused, not killed, so that resumeWobble can let the same wobble run on later.
void pauseWobble(Tweens& tweens, GameObject& o) { tweens.pause(o.id(), Facility::Group); }
void resumeWobble(Tweens& tweens, ObjectId id) { tweens.resume(id, Facility::Group); }

bool brushOnCoat(int coat, Vec3 local) {
    // The range test comes first because coat - 1 indexes an array of two.
    return coat >= 1 && coat <= 2 && kBrushZones[coat - 1].holds(local);
}

// Measured in world space and without z, so the depth at which a piece is drawn does not affect
// snapping.
float distance(const GameObject& a, const GameObject& b) { return (a.position().xy() - b.position().xy()).length(); }

}  // namespace

Lookups WallToolDrag::names() {
    Lookups n{"PaintBuket", "MiniGame", "WashRoom"};
    declare(n, {"DragSound1", "DropSound2"}, {Kind::Sound});
    declareButtonBand(n);
    declare(n, {"WirePAarticles"}, {Kind::Particles, Kind::Sound});
    declare(n, {"Hit_01"}, {Kind::Particles});
    declare(n, {"water_leakage"}, {Kind::Animator});
    declare(n, {"Pointing2"}, {Kind::Sprite});
    for (int i = 1; i <= 3; ++i) declare(n, {num("ShadowPipe", i)}, {Kind::Sprite});
    for (int i = 1; i <= 2; ++i) {
        for (const char* w : {"ShadowBricks", "Pointing", "Cement", "cemented", "Painted"})
            declare(n, {num(w, i)}, {Kind::Sprite});
        declare(n, {num("PaintParticle", i)}, {Kind::Particles});
    }
    return n;
}

std::optional<NextStep> WallToolDrag::nextStep() const {
    const GameObject& o = object();
    Vec2 at = o.position().xy();
    // Zones are in the tool's parent frame while a hint needs world points, hence toWorld. The
    // first coat, for instance, aims at local (-3.02, 2.485).
    auto into = [&](const Zone& z) {
        return NextStep::carry(at, o.parent() ? o.parent()->toWorld(z.centre()) : z.centre(), Prompt::Wipe);
    };
    auto onto = [&](const std::string& outline) {
        return NextStep::carry(at, named(outline).position().xy(), Prompt::Place);
    };
    switch (tool()) {
        case Tool::Pipe: return onto(num("ShadowPipe", WallRepair::pipeCount));
        case Tool::Brick: return onto(num("ShadowBricks", WallRepair::BrickCount));
        case Tool::Trowel: return into(kTrowelZone);
        case Tool::BigTrowel: return into(kBigTrowelZone);
        case Tool::Brush: return into(kBrushZones[WallRepair::PaintCount == 2 ? 1 : 0]);
        case Tool::None: break;
    }
    return std::nullopt;
}

// Worked out afresh at each call, as the counters move on while scripts are alive: once pipeCount
// is 2, Pipe1 reads as None and Pipe2 as Pipe.
WallToolDrag::Tool WallToolDrag::tool() const {
    const std::string& n = object().name();
    if (n == num("Pipe", WallRepair::pipeCount)) return Tool::Pipe;
    if (n == num("Brick", WallRepair::BrickCount)) return Tool::Brick;
    if (n == "Trowel") return Tool::Trowel;
    if (n == "BigTrowel") return Tool::BigTrowel;
    if (n == "paint brush") return Tool::Brush;
    return Tool::None;
}

// Records the place and scale an unfinished tool returns to, so the script must be attached when
// the tool is already at rest there, not while it is still sliding in.
void WallToolDrag::start() {
    StartPosition = object().position();
    StartScale = object().localScale;
}

void WallToolDrag::pointerDown() {
    core.press(object(), engine().pointerWorld());
    GameObject& o = object();
    play("DragSound1");
    switch (tool()) {
        case Tool::Pipe: {
            // Pausing has to come before the angle is cleared; a wobble still running could turn
            // the pipe again in the hand.
            pauseWobble(engine().tweens(), o);
            o.localEuler = {};
            // The x scale serves for both axes, so a pipe is expected to be scaled evenly.
            // pointerUp() puts StartScale back.
            float s = o.localScale.x + kEnlarge;
            engine().tweens().scale(o, {s, s, 0}, {.duration = 0.2f, .ease = Ease::Linear});
            showSprite(num("ShadowPipe", WallRepair::pipeCount), true);
            break;
        }
        case Tool::Brick:
            pauseWobble(engine().tweens(), o);
            o.localEuler = {};
            showSprite(num("ShadowBricks", WallRepair::BrickCount), true);
            break;
        case Tool::Trowel:
            partOf<Animator>(o).enabled = false;  // cuts a dip still running
            Log::info(std::to_string(WallRepair::trowelCount));
            // TrowelDragAd raised trowelCount before attaching this script, so it already names
            // the stroke to come.
            showSprite(num("Pointing", WallRepair::trowelCount), true);
            break;
        case Tool::BigTrowel:
            pauseWobble(engine().tweens(), o);
            o.localEuler = {};
            showSprite(num("Pointing", WallRepair::BigtrowelCount), true);
            break;
        case Tool::Brush:
            pauseWobble(engine().tweens(), o);
            partOf<Sprite>(o).order = kBrushHeld;
            o.localEuler = {};
            showSprite(num("Pointing", WallRepair::PaintCount), true);
            break;
        case Tool::None: break;
    }
    core.ActionDownEvent();
}

// Sets an anchor in one step and compares with it in the next, so steady rubbing reads true on
// every second call. While the tool rests, the anchor stays and slow movement adds up against it
// until it counts.
bool WallToolDrag::moved() {
    Vec3 now = object().position();
    if (b == 0) {
        MachinePos = now;
        b = 1;
    }
    Vec3 d = MachinePos - now;
    // Compares squares: 1e-10 stands for a distance of 0.00001 from the anchor.
    if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) b = 0;
    return b == 0;
}

void WallToolDrag::pointerDrag() {
    // Moves the tool first, so that the tests below see where it is in this step.
    core.drag(*this, engine().pointerWorld());
    // Called for every tool, and outside the zones too, so the alternation goes on wherever the
    // tool is; just the big trowel and the brush use the result.
    bool movedNow = moved();
    GameObject& o = object();
    switch (tool()) {
        case Tool::Pipe:
            // An offset of 0.3 in both directions is a distance of about 0.42 and snaps; 0.4 in
            // both is about 0.57 and does not. The number is passed by value because placing the
            // pipe raises pipeCount.
            if (distance(o, named(num("ShadowPipe", WallRepair::pipeCount))) <= kSnap) placePipe(WallRepair::pipeCount);
            break;
        case Tool::Brick:
            if (distance(o, named(num("ShadowBricks", WallRepair::BrickCount))) <= kSnap)
                placeBrick(WallRepair::BrickCount);
            break;
        case Tool::Trowel:
            // No moved condition: carried in, the stroke starts at once.
            if (kTrowelZone.holds(o.localPosition)) stroke(WallRepair::trowelCount);
            break;
        case Tool::BigTrowel:
            if (movedNow && kBigTrowelZone.holds(o.localPosition)) smooth(WallRepair::BigtrowelCount);
            break;
        case Tool::Brush:
            if (movedNow && brushOnCoat(WallRepair::PaintCount, o.localPosition)) paint(WallRepair::PaintCount);
            break;
        case Tool::None: break;
    }
    core.ActionMoveEvent();
}

void WallToolDrag::placePipe(int n) {
    GameObject& pipe = object();
    GameObject& outline = named(num("ShadowPipe", n));
    burst("WirePAarticles");
    RoomController::of<WashRoomController>(*this).CheerSound();
    // The pipe takes over the outline's drawing order, and so its layer in the wall.
    partOf<Sprite>(pipe).order = partOf<Sprite>(outline).order;
    auto& tw = engine().tweens();
    tw.scale(pipe, {1, 1, 0}, {.duration = 0.7f, .ease = Ease::Linear});
    // jumpLocal reads the outline's local place in the pipe's parent frame, so outline and pipe
    // need parents whose frames agree.
    WallRepair::jumpLocal(engine().tweens(), pipe, outline.localPosition.xy(), {.duration = 0.5f, .ease = Ease::Linear});
    partOf<Sprite>(outline).enabled = false;
    // Pipes 1 and 2 bring on the next pipe; the third ends the leak and starts the new bricks.
    if (n == 3) {
        WallRepair::of(*this).BricksIn();
        part<Animator>("water_leakage").play("WaterLeakageEnd");
    } else {
        WallRepair::of(*this).PipesIN();
    }
    // Comes last, after everything that still works through this script. Without its collider the
    // placed pipe can't be picked up again.
    leaveWithCollider();
}

void WallToolDrag::placeBrick(int n) {
    GameObject& brick = object();
    GameObject& outline = named(num("ShadowBricks", n));
    burst("Hit_01");
    RoomController::of<WashRoomController>(*this).CheerSound();
    partOf<Sprite>(brick).order = partOf<Sprite>(outline).order;
    auto& tw = engine().tweens();
    tw.scale(brick, {1, 1, 0}, {.duration = 0.7f, .ease = Ease::Linear});
    // The outline's local place taken as a world point: the outlines hang
    // under an unmoved, unscaled parent, so the two agree.
    tw.move(brick, outline.localPosition, {.duration = 0.5f, .ease = Ease::Linear});
    partOf<Sprite>(outline).enabled = false;
    // After the first brick the second comes in; after the second, the cement bowl.
    if (n == 2) WallRepair::of(*this).CementIn();
    else WallRepair::of(*this).BricksIn();
    leaveWithCollider();
}

void WallToolDrag::stroke(int n) {
    GameObject& trowel = object();
    showSprite(num("Pointing", n), false);
    play("DropSound2");
    const Stroke& s = kStrokes[n == 2 ? 1 : 0];
    ObjectId id = trowel.id();
    const char* state = s.state;
    // The script leaves below while the hop still has 0.5 s to run, so the callback holds the
    // trowel's id, the state and the number and nothing of this object.
    WallRepair::jumpLocal(engine().tweens(), trowel, s.spot, {.duration = 0.5f, .ease = Ease::Linear,
                                           .onComplete = later(WallRepair::of(*this), [id, state, n](WallRepair& r) {
                                               GameObject* t = r.engine().resolve(id);
                                               if (!t) return;
                                               if (auto* a = t->get<Animator>()) {
                                                   a->play(state);
                                                   // pointerDown() switched the Animator off for the
                                                   // drag, so it needs switching on again for the
                                                   // stroke to show.
                                                   a->enabled = true;
                                               }
                                               r.part<Animator>(num("Cement", n)).enabled = true;
                                               // Starts the wait that ends in NextTrowel, which
                                               // arms the second dip or sends the bowl away.
                                               r.WaitTrowel();
                                           })});
    // Takes the collider as well; NextTrowel adds a new one after the first stroke so that the
    // trowel can be tapped again.
    leaveWithCollider();
}

void WallToolDrag::smooth(int n) {
    GameObject& trowel = object();
    partOf<SoundSource>(trowel).play();
    showSprite(num("Pointing", n), false);
    Sprite& smooth = spriteOf(num("cemented", n));
    // Each call adds one step and returns. The call that finds the patch full does the finishing,
    // so the end comes one counted movement after alpha reaches 1.
    if (smooth.color.a < 1) {
        smooth.color.a += kCementStep;
        spriteOf(num("Cement", n)).color.a -= kCementFade;
        return;
    }
    burst("WirePAarticles");
    RoomController::of<WashRoomController>(*this).CheerSound();
    partOf<SoundSource>(trowel).stop();
    Log::info("CementDone " + std::to_string(n));
    ObjectId id = trowel.id();
    // After patch 2 the big trowel leaves the screen and the paint comes in; after patch 1 it hops
    // back to its resting place for another turn.
    if (n == 2) {
        WallRepair::jumpLocal(engine().tweens(), trowel, {engine().pastTheScreen(6.51f), -0.68f},
                  {.duration = 0.5f, .delay = 0.2f, .ease = Ease::Linear, .onComplete = later(WallRepair::of(*this), [](WallRepair& r) { r.PaintIn(); })});
    } else {
        WallRepair::jumpLocal(engine().tweens(), trowel, {3.51f, -0.68f}, {.duration = 0.5f, .delay = 0.2f, .ease = Ease::Linear, .onComplete = [&e = engine(), id] {
                                               GameObject* t = e.resolve(id);
                                               if (!t) return;
                                               // The press paused this wobble, so it is resumed
                                               // here; makeDraggable would only switch its script
                                               // on.
                                               resumeWobble(e.tweens(), id);
                                               Log::info("One Done");
                                               // Raised before the new drag is attached, so that
                                               // its first press shows Pointing2 and works on the
                                               // second patch. Attaching after the hop also makes
                                               // the resting place its StartPosition.
                                               ++WallRepair::BigtrowelCount;
                                               e.addScript<WallToolDrag>(*t);
                                           }});
    }
    leaveWithCollider();
}

void WallToolDrag::paint(int n) {
    GameObject& brush = object();
    partOf<SoundSource>(brush).play();
    showSprite(num("Pointing", n), false);
    Sprite& coat = spriteOf(num("Painted", n));
    if (coat.color.a < 1) {
        coat.color.a += kPaintStep;
        return;
    }
    burst(num("PaintParticle", n));
    play("WirePAarticles");
    partOf<SoundSource>(brush).stop();
    Log::info("PaintDone " + std::to_string(n));
    if (n == 1) {
        // The brush stays in hand: the next frames paint the second coat.
        Log::info("One Done2");
        // From the next drag step the zone right of the seam counts, x from -2.29 to -0.83, so the
        // brush has to be carried over before more paint appears.
        WallRepair::PaintCount = 2;
        // The second marker is normally shown by a press, but no new press comes between the
        // coats.
        showSprite("Pointing2", true);
        return;
    }
    auto& tw = engine().tweens();
    tw.moveLocalX(named("PaintBuket"), engine().pastTheScreen(5.21f), {.duration = 0.5f, .delay = 0.6f, .ease = Ease::Linear});
    // The brush is gone after 0.7 s and the bucket after 1.1 s. MiniEnd then waits another second,
    // so the repair is switched off at about 1.7 s, with both out of sight.
    tw.moveLocalX(brush, engine().pastTheScreen(6.51f), {.duration = 0.5f, .delay = 0.2f, .ease = Ease::Linear,
                                 .onComplete = later(WallRepair::of(*this), [](WallRepair& r) { r.MiniEnd(); })});
    leaveWithCollider();
}

void WallToolDrag::glideBack(bool resumeWobbleAfter) {
    ObjectId id = object().id();
    TweenDef d{.duration = 0.2f, .ease = Ease::Linear};
    // The wobble restarts only once the tool is back in place. The callback holds the tweens and
    // the id, so it does not depend on this script.
    if (resumeWobbleAfter) d.onComplete = [&tweens = engine().tweens(), id] { resumeWobble(tweens, id); };
    engine().tweens().move(object(), StartPosition, std::move(d));
}

// Reached with the job unfinished, it hides the marker and sends the tool home. The alpha already
// gained by a patch or coat stays on its sprite, so the next rub carries on from there.
void WallToolDrag::pointerUp() {
    core.release(*this);
    GameObject& o = object();
    switch (tool()) {
        case Tool::Pipe:
            o.localScale = StartScale;
            glideBack(true);
            showSprite(num("ShadowPipe", WallRepair::pipeCount), false);
            break;
        case Tool::Brick:
            glideBack(true);
            showSprite(num("ShadowBricks", WallRepair::BrickCount), false);
            break;
        case Tool::Trowel:
            showSprite(num("Pointing", WallRepair::trowelCount), false);
            // The trowel's wobble was stopped by the tap that began the dip and stays stopped. The
            // script stays too, so the trowel can be picked up again without another dip.
            glideBack(false);
            break;
        case Tool::BigTrowel:
            partOf<SoundSource>(o).stop();
            showSprite(num("Pointing", WallRepair::BigtrowelCount), false);
            glideBack(true);
            break;
        case Tool::Brush:
            partOf<Sprite>(o).order = kBrushResting;
            partOf<SoundSource>(o).stop();
            showSprite(num("Pointing", WallRepair::PaintCount), false);
            glideBack(true);
            break;
        case Tool::None: break;
    }
    core.ActionUpEvent();
}

}  // namespace spk
