/*
 * Runs the wall repair as a chain in which the end of one stage starts the next. update() takes
 * the taps on the damaged bricks and the trowel; later stages are started by delayed invokes, by
 * tween completions and by WallToolDrag when a dragged tool has done its job. Pipes, new bricks,
 * the big trowel and the brush become draggable only once their entrance has ended. The static
 * counters say which piece is in play and WallToolDrag reads them, so start() has to run before
 * the first tap.
 */
#include "repairs/washroom/mini_game.h"

#include "game/decorative_motion.h"
#include "platform/log.h"
#include "repairs/washroom/pipe_drag.h"
#include "rooms/washroom.h"

namespace spk {
WallRepair& WallRepair::of(const GameScript& via) { return via.scriptOn<WallRepair>("MiniGame"); }

Lookups WallRepair::looksUp() const {
    Lookups n{"Cement Bowl", "BigTrowel", "PaintBuket", "paint brush", "WashRoom"};
    declare(n, {"DamageBrick1"}, {Kind::Collider2D, Kind::Sound});  // its sound is the knock for either
    declare(n, {"DamageBrick2"}, {Kind::Collider2D});
    declare(n, {"Trowel", "CrackPointing", "CrackBtn", "Crack2"}, {Kind::Sprite});
    declare(n, {"Hit_03"}, {Kind::Particles});
    // Numbered names are joined here just as the stage methods join them later, so a changed count
    // or prefix has to change in both places.
    for (int i = 1; i <= 3; ++i) n.push_back("Pipe" + std::to_string(i));
    for (int i = 1; i <= 2; ++i) {
        n.push_back("Brick" + std::to_string(i));
        declare(n, {"BrickP" + std::to_string(i)}, {Kind::Sprite});
        declare(n, {"Cement" + std::to_string(i)}, {Kind::Animator});
    }
    auto tools = WallToolDrag::names();
    n.insert(n.end(), tools.begin(), tools.end());
    return n;
}

std::optional<NextStep> WallRepair::nextStep() const {
    for (int i = 1; i <= 2; ++i) {
        const GameObject& brick = named("DamageBrick" + std::to_string(i));
        if (takesPress(&brick)) return NextStep::tap(brick.position().xy());
    }
    const GameObject& trowel = named("Trowel");
    // TrowlDip is already true from start(), so the flag alone does not mean that the trowel's
    // turn has come. Once the trowel carries a WallToolDrag, that script supplies the hint.
    if (TrowlDip && !trowel.script<WallToolDrag>() && takesPress(&trowel)) return NextStep::tap(trowel.position().xy());
    return std::nullopt;
}

void WallRepair::makeDraggable(Engine& engine, GameObject& tool) {
    engine.addScript<WallToolDrag>(tool);
    if (auto* wobble = tool.script<ButtonEffect1>()) wobble->enabled = true;
}

void WallRepair::jumpLocal(Tweens& tweens, GameObject& tool, Vec2 local, TweenDef d) {
    // The target is turned into world space once, at the call; a parent that moves during the hop
    // does not take the landing point along. Without a parent, local already counts as world.
    Vec2 w = tool.parent() ? tool.parent()->toWorld(local) : local;
    tweens.jump(tool, {w.x, w.y, 0}, 0.7f, 1, std::move(d));
}

// The static counters outlive a scene's WallRepair, so a replay would go on from old values
// without this reset. Those raised before use start at 0, those raised after a finished patch or
// coat at 1.
void WallRepair::start() {
    DamageCount = 0;
    pipeCount = 0;
    BrickCount = 0;
    TrowlDip = true;
    trowelCount = 0;
    BigtrowelCount = 1;
    PaintCount = 1;
    showSprite("CrackPointing", false);
}

void WallRepair::update() {
    if (!engine().pointer().wentDown || !engine().reaches(*owner)) return;
    Vec2 p = engine().pointerWorld();
    GameObject& trowel = named("Trowel");
    // The trowel is offered as a target only while a dip is armed; otherwise null takes its slot.
    auto hit = pressedTargets(engine(), {&named("DamageBrick1"), &named("DamageBrick2"), TrowlDip ? &trowel : nullptr}, p);
    for (int i = 1; i <= 2; ++i) {
        const std::string n = std::to_string(i);
        GameObject& brick = named("DamageBrick" + n);
        if (!pressed(hit, brick)) continue;
        ++DamageCount;
        showSprite("BrickP" + n, false);
        part<SoundSource>("DamageBrick1").play();  // the knock, for either brick
        Log::info(std::to_string(DamageCount));
        // Without its collider the falling brick cannot be tapped again, so a brick counts once
        // and DamageCount reaches 2 only when both are out.
        partOf<BoxCollider2D>(brick).enabled = false;
        engine().tweens().moveY(brick, -6.5f, {.duration = 0.7f, .ease = Ease::InBack});
        // The second brick's 0.7 s fall is over before the first pipe comes in.
        if (DamageCount == 2) invoke("PipesIN", 1);
    }
    if (pressed(hit, trowel)) {
        // The wobble stops before the angle is cleared, or it could tilt the trowel again while
        // the dip plays.
        engine().tweens().pause(trowel.id(), Facility::Group);
        trowel.localEuler = {};
        auto* dip = trowel.get<Animator>();
        dip->play("Trowel DipAnim");
        dip->enabled = true;
        invoke("TrowelDragAd", 1);
        // Disarms the tap at once. A second tap within the 1 s wait would queue another
        // TrowelDragAd and push trowelCount on to the wrong stroke.
        TrowlDip = false;
    }
}

void WallRepair::PipesIN() {
    // Raised before use: the first call makes 0 into 1 and brings Pipe1, and from then on
    // WallToolDrag takes just that pipe for the current one.
    GameObject& pipe = named("Pipe" + std::to_string(++pipeCount));
    ObjectId id = pipe.id();
    // The drag is attached after the slide because WallToolDrag::start() records the place a
    // dropped pipe glides back to. The callback keeps an id and resolves it on arrival, so a pipe
    // that is gone by then is skipped.
    engine().tweens().moveX(pipe, 3.42f, {.duration = 1, .ease = Ease::OutBack, .onComplete = [&e = engine(), id] {
                                              if (GameObject* o = e.resolve(id)) makeDraggable(e, *o);
                                          }});
}

void WallRepair::BricksIn() {
    GameObject& brick = named("Brick" + std::to_string(++BrickCount));
    ObjectId id = brick.id();
    // The 0.5 s delay covers the hop or glide of the piece just placed, which also lasts 0.5 s.
    engine().tweens().moveX(brick, -3.52f, {.duration = 1, .delay = 0.5f, .ease = Ease::OutBack, .onComplete = [&e = engine(), id] {
                                                if (GameObject* o = e.resolve(id)) makeDraggable(e, *o);
                                            }});
}

void WallRepair::CementIn() {
    engine().tweens().move(named("Cement Bowl"), {3, -2.4f, 0},
                           {.duration = 0.8f, .delay = 0.5f, .ease = Ease::OutBack,
                            .onComplete = later(*this, [](WallRepair& r) {
                                // The trowel only wobbles: the tap of the dip comes first.
                                if (auto* w = r.named("Trowel").script<ButtonEffect1>()) w->enabled = true;
                            })});
}

void WallRepair::TrowelDragAd() {
    // Counted before the drag exists, so the first press already finds 1 and shows Pointing1.
    ++trowelCount;
    engine().addScript<WallToolDrag>(named("Trowel"));
}

void WallRepair::WaitTrowel() { invoke("NextTrowel", 1.65f); }

void WallRepair::NextTrowel() {
    burst("Hit_03");
    RoomController::of<WashRoomController>(*this).CheerSound();
    // After stroke 1 the bowl stays and the trowel waits for another tap; after stroke 2 the bowl
    // leaves and the big trowel follows.
    if (trowelCount != 2) {
        TrowlDip = true;
        GameObject& trowel = named("Trowel");
        // The stroke took the old collider away with its drag.
        trowel.add<BoxCollider2D>().size = partOf<Sprite>(trowel).size;
        Log::info("trowl count" + std::to_string(trowelCount));
        return;
    }
    engine().tweens().move(named("Cement Bowl"), {engine().pastTheScreen(7), -2.4f, 0},
                           {.duration = 0.8f, .delay = 0.2f, .ease = Ease::InBack,
                            .onComplete = later(*this, [](WallRepair& r) {
                                // The same resting spot is used in WallToolDrag::smooth() when the
                                // big trowel returns between its two patches; keep the two in
                                // step.
                                jumpLocal(r.engine().tweens(), r.named("BigTrowel"), {3.51f, -0.68f},
                                          {.duration = 0.5f, .delay = 0.3f, .ease = Ease::Linear,
                                           .onComplete = later(r, [](WallRepair& again) {
                                               makeDraggable(again.engine(), again.named("BigTrowel"));
                                           })});
                            })});
}

void WallRepair::PaintIn() {
    Log::info("Paint In");
    // The brush's zones are measured in the bucket's frame, so another resting place here would
    // shift them across the wall.
    engine().tweens().move(
        named("PaintBuket"), {3.52f, -2.11f, 0},
        {.duration = 0.8f, .delay = 0.5f, .ease = Ease::InBack, .onComplete = later(*this, [](WallRepair& r) {
             // The brush bobs up out of the bucket and back, then it is the player's.
             r.engine().tweens().moveLocalY(r.named("paint brush"), 1.05f,
                                            {.duration = 0.8f, .delay = 0.2f, .ease = Ease::Linear, .loops = 2,
                                             .loopType = LoopType::PingPong,
                                             .onComplete = later(r, [](WallRepair& again) {
                                                 makeDraggable(again.engine(), again.named("paint brush"));
                                             })});
         })});
}

void WallRepair::MiniEnd() {
    Log::info("Mini End");
    invoke("MiniGameEnd", 1);
}

void WallRepair::MiniGameEnd() {
    RoomController::of<WashRoomController>(*this).EndBtnIn();
    for (const char* name : {"CrackPointing", "CrackBtn", "Crack2"}) showSprite(name, false);
    MiniGame->setActive(false);
}

}  // namespace spk
