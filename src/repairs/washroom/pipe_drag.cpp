#include "repairs/washroom/pipe_drag.h"

#include "interaction/family.h"
#include "game/lookups.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "repairs/washroom/mini_game.h"
#include "rooms/washroom.h"

namespace spk {
namespace {

constexpr float kSnap = 0.5f;        // a pipe or brick this close to its outline snaps, 0.5 included
constexpr float kEnlarge = 0.35f;    // a pipe grows by this while held
constexpr float kCementStep = 0.008f;
constexpr float kCementFade = 0.015f;
constexpr float kPaintStep = 0.015f;
constexpr int kBrushHeld = 44, kBrushResting = 41;

// Strict zones for the tools' local positions.
struct Zone {
    float x0, x1, y0, y1;
    bool holds(Vec3 p) const { return p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1; }
};
constexpr Zone kTrowelZone{-2.87f, -1.09f, 1.36f, 3.46f};
constexpr Zone kBigTrowelZone{-0.55f, 2.2f, -1.55f, 1.21f};
constexpr Zone kBrushZone{-3.75f, -1.85f, 1.27f, 3.7f};

// Where each trowel stroke lands, in the trowel's parent frame, and what it plays.
struct Stroke {
    Vec2 spot;
    const char* state;
};
constexpr Stroke kStrokes[] = {{{-2.13f, 2.52f}, "TrowlAnim1"}, {{-0.8f, 2.52f}, "TrowelAnim2"}};

std::string num(const char* word, int n) { return word + std::to_string(n); }
S3_WashRoom& room() { return RoomController::of<S3_WashRoom>(); }
void pauseWobble(GameObject& o) { theEngine().tweens().pause(o.id(), Facility::Group); }
void resumeWobble(ObjectId id) { theEngine().tweens().resume(id, Facility::Group); }

float distance(const GameObject& a, const GameObject& b) { return (a.position().xy() - b.position().xy()).length(); }

}  // namespace

S3_PipeDrag::Tool S3_PipeDrag::tool() const {
    const std::string& n = object().name();
    if (n == num("Pipe", S3_MiniGame::pipeCount)) return Tool::Pipe;
    if (n == num("Brick", S3_MiniGame::BrickCount)) return Tool::Brick;
    if (n == "Trowel") return Tool::Trowel;
    if (n == "BigTrowel") return Tool::BigTrowel;
    if (n == "paint brush") return Tool::Brush;
    return Tool::None;
}

void S3_PipeDrag::start() {
    StartPosition = object().position();
    StartScale = object().localScale;
}

void S3_PipeDrag::pointerDown() {
    core.press(object());
    GameObject& o = object();
    named("DragSound1").get<SoundSource>()->play();
    switch (tool()) {
        case Tool::Pipe: {
            pauseWobble(o);
            o.localEuler = {};
            float s = o.localScale.x + kEnlarge;
            engine().tweens().scale(o, {s, s, 0}, {.duration = 0.2f, .ease = Ease::Linear});
            showSprite(num("ShadowPipe", S3_MiniGame::pipeCount), true);
            break;
        }
        case Tool::Brick:
            pauseWobble(o);
            o.localEuler = {};
            showSprite(num("ShadowBricks", S3_MiniGame::BrickCount), true);
            break;
        case Tool::Trowel:
            o.get<Animator>()->enabled = false;  // cuts a dip still running
            Log::info(std::to_string(S3_MiniGame::trowelCount));
            showSprite(num("Pointing", S3_MiniGame::trowelCount), true);
            break;
        case Tool::BigTrowel:
            pauseWobble(o);
            o.localEuler = {};
            showSprite(num("Pointing", S3_MiniGame::BigtrowelCount), true);
            break;
        case Tool::Brush:
            pauseWobble(o);
            o.get<Sprite>()->order = kBrushHeld;
            o.localEuler = {};
            showSprite(num("Pointing", S3_MiniGame::PaintCount), true);
            break;
        case Tool::None: break;
    }
    core.ActionDownEvent();
}

bool S3_PipeDrag::moved() {
    Vec3 now = object().position();
    if (b == 0) {
        MachinePos = now;
        b = 1;
    }
    Vec3 d = MachinePos - now;
    if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) b = 0;
    return b == 0;
}

void S3_PipeDrag::pointerDrag() {
    core.drag(object());
    bool movedNow = moved();
    GameObject& o = object();
    switch (tool()) {
        case Tool::Pipe:
            if (distance(o, named(num("ShadowPipe", S3_MiniGame::pipeCount))) <= kSnap) placePipe(S3_MiniGame::pipeCount);
            break;
        case Tool::Brick:
            if (distance(o, named(num("ShadowBricks", S3_MiniGame::BrickCount))) <= kSnap)
                placeBrick(S3_MiniGame::BrickCount);
            break;
        case Tool::Trowel:
            // No moved condition: carried in, the stroke starts at once.
            if (kTrowelZone.holds(o.localPosition)) stroke(S3_MiniGame::trowelCount);
            break;
        case Tool::BigTrowel:
            if (movedNow && kBigTrowelZone.holds(o.localPosition)) smooth(S3_MiniGame::BigtrowelCount);
            break;
        case Tool::Brush:
            if (movedNow && kBrushZone.holds(o.localPosition)) paint(S3_MiniGame::PaintCount);
            break;
        case Tool::None: break;
    }
    core.ActionMoveEvent();
}

void S3_PipeDrag::placePipe(int n) {
    GameObject& pipe = object();
    GameObject& outline = named(num("ShadowPipe", n));
    named("WirePAarticles").get<ParticleEmitter>()->play();
    named("WirePAarticles").get<SoundSource>()->play();
    room().CheerSound();
    pipe.get<Sprite>()->order = outline.get<Sprite>()->order;
    auto& tw = engine().tweens();
    tw.scale(pipe, {1, 1, 0}, {.duration = 0.7f, .ease = Ease::Linear});
    S3_MiniGame::jumpLocal(pipe, outline.localPosition.xy(), {.duration = 0.5f, .ease = Ease::Linear});
    outline.get<Sprite>()->enabled = false;
    if (n == 3) {
        S3_MiniGame::of().BricksIn();
        named("water_leakage").get<Animator>()->play("WaterLeakageEnd");
    } else {
        S3_MiniGame::of().PipesIN();
    }
    removeWithCollider();
}

void S3_PipeDrag::placeBrick(int n) {
    GameObject& brick = object();
    GameObject& outline = named(num("ShadowBricks", n));
    burst("Hit_01");
    room().CheerSound();
    brick.get<Sprite>()->order = outline.get<Sprite>()->order;
    auto& tw = engine().tweens();
    tw.scale(brick, {1, 1, 0}, {.duration = 0.7f, .ease = Ease::Linear});
    // The outline's local place taken as a world point: the outlines hang
    // under an unmoved, unscaled parent, so the two agree.
    tw.move(brick, outline.localPosition, {.duration = 0.5f, .ease = Ease::Linear});
    outline.get<Sprite>()->enabled = false;
    if (n == 2) S3_MiniGame::of().CementIn();
    else S3_MiniGame::of().BricksIn();
    removeWithCollider();
}

void S3_PipeDrag::stroke(int n) {
    GameObject& trowel = object();
    showSprite(num("Pointing", n), false);
    named("DropSound2").get<SoundSource>()->play();
    const Stroke& s = kStrokes[n == 2 ? 1 : 0];
    ObjectId id = trowel.id();
    const char* state = s.state;
    S3_MiniGame::jumpLocal(trowel, s.spot, {.duration = 0.5f, .ease = Ease::Linear, .onComplete = [id, state, n] {
                                   GameObject* t = theEngine().resolve(id);
                                   if (!t) return;
                                   auto* a = t->get<Animator>();
                                   a->play(state);
                                   a->enabled = true;
                                   named(num("Cement", n)).get<Animator>()->enabled = true;
                                   S3_MiniGame::of().WaitTrowel();
                               }});
    removeWithCollider();
}

void S3_PipeDrag::smooth(int n) {
    GameObject& trowel = object();
    trowel.get<SoundSource>()->play();
    showSprite(num("Pointing", n), false);
    Sprite& smooth = *named(num("cemented", n)).get<Sprite>();
    if (smooth.color.a < 1) {
        smooth.color.a += kCementStep;
        named(num("Cement", n)).get<Sprite>()->color.a -= kCementFade;
        return;
    }
    burst("WirePAarticles");
    room().CheerSound();
    trowel.get<SoundSource>()->stop();
    Log::info("CementDone " + std::to_string(n));
    ObjectId id = trowel.id();
    if (n == 2) {
        S3_MiniGame::jumpLocal(trowel, {6.51f, -0.68f},
                  {.duration = 0.5f, .delay = 0.2f, .ease = Ease::Linear, .onComplete = [] { S3_MiniGame::of().PaintIn(); }});
    } else {
        S3_MiniGame::jumpLocal(trowel, {3.51f, -0.68f}, {.duration = 0.5f, .delay = 0.2f, .ease = Ease::Linear, .onComplete = [id] {
                                               GameObject* t = theEngine().resolve(id);
                                               if (!t) return;
                                               resumeWobble(id);
                                               Log::info("One Done");
                                               ++S3_MiniGame::BigtrowelCount;
                                               theEngine().addScript<S3_PipeDrag>(*t);
                                           }});
    }
    removeWithCollider();
}

void S3_PipeDrag::paint(int n) {
    GameObject& brush = object();
    brush.get<SoundSource>()->play();
    showSprite(num("Pointing", n), false);
    Sprite& coat = *named(num("Painted", n)).get<Sprite>();
    if (coat.color.a < 1) {
        coat.color.a += kPaintStep;
        return;
    }
    burst(num("PaintParticle", n));
    named("WirePAarticles").get<SoundSource>()->play();
    brush.get<SoundSource>()->stop();
    Log::info("PaintDone " + std::to_string(n));
    if (n == 1) {
        // The brush stays in hand: the next frames paint the second coat.
        Log::info("One Done2");
        S3_MiniGame::PaintCount = 2;
        showSprite("Pointing2", true);
        return;
    }
    auto& tw = engine().tweens();
    tw.moveLocalX(named("PaintBuket"), 5.21f, {.duration = 0.5f, .delay = 0.6f, .ease = Ease::Linear});
    tw.moveLocalX(brush, 6.51f, {.duration = 0.5f, .delay = 0.2f, .ease = Ease::Linear,
                                 .onComplete = [] { S3_MiniGame::of().MiniEnd(); }});
    removeWithCollider();
}

void S3_PipeDrag::glideBack(bool resumeWobbleAfter) {
    ObjectId id = object().id();
    TweenDef d{.duration = 0.2f, .ease = Ease::Linear};
    if (resumeWobbleAfter) d.onComplete = [id] { resumeWobble(id); };
    engine().tweens().move(object(), StartPosition, std::move(d));
}

void S3_PipeDrag::pointerUp() {
    core.release();
    GameObject& o = object();
    switch (tool()) {
        case Tool::Pipe:
            o.localScale = StartScale;
            glideBack(true);
            showSprite(num("ShadowPipe", S3_MiniGame::pipeCount), false);
            break;
        case Tool::Brick:
            glideBack(true);
            showSprite(num("ShadowBricks", S3_MiniGame::BrickCount), false);
            break;
        case Tool::Trowel:
            showSprite(num("Pointing", S3_MiniGame::trowelCount), false);
            glideBack(false);
            break;
        case Tool::BigTrowel:
            o.get<SoundSource>()->stop();
            showSprite(num("Pointing", S3_MiniGame::BigtrowelCount), false);
            glideBack(true);
            break;
        case Tool::Brush:
            o.get<Sprite>()->order = kBrushResting;
            o.get<SoundSource>()->stop();
            showSprite(num("Pointing", S3_MiniGame::PaintCount), false);
            glideBack(true);
            break;
        case Tool::None: break;
    }
    core.ActionUpEvent();
}

void S3_PipeDrag::removeWithCollider() {
    GameObject& o = object();
    if (auto* c = o.get<BoxCollider2D>()) o.remove(*c);
    o.remove(*this);
}

}  // namespace spk
