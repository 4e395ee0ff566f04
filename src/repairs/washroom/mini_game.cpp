#include "repairs/washroom/mini_game.h"

#include "flow/decorative_motion.h"
#include "interaction/family.h"
#include "game/lookups.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "repairs/washroom/pipe_drag.h"
#include "rooms/washroom.h"

namespace spk {
namespace {

S3_WashRoom& room() { return RoomController::of<S3_WashRoom>(); }

}  // namespace

S3_MiniGame& S3_MiniGame::of() { return *named("MiniGame").script<S3_MiniGame>(); }

void S3_MiniGame::makeDraggable(GameObject& tool) {
    theEngine().addScript<S3_PipeDrag>(tool);
    if (auto* wobble = tool.script<ButtonEffect1>()) wobble->enabled = true;
}

void S3_MiniGame::jumpLocal(GameObject& tool, Vec2 local, TweenDef d) {
    Vec2 w = tool.parent() ? tool.parent()->toWorld(local) : local;
    theEngine().tweens().jump(tool, {w.x, w.y, 0}, 0.7f, 1, std::move(d));
}

void S3_MiniGame::start() {
    DamageCount = 0;
    pipeCount = 0;
    BrickCount = 0;
    TrowlDip = true;
    trowelCount = 0;
    BigtrowelCount = 1;
    PaintCount = 1;
    showSprite("CrackPointing", false);
}

void S3_MiniGame::update() {
    if (!engine().pointer().wentDown || !engine().reaches(*owner)) return;
    Vec2 p = engine().pointerWorld();
    for (int i = 1; i <= 2; ++i) {
        const std::string n = std::to_string(i);
        GameObject& brick = named("DamageBrick" + n);
        if (!pressTargetHit(brick, p)) continue;
        ++DamageCount;
        showSprite("BrickP" + n, false);
        named("DamageBrick1").get<SoundSource>()->play();  // the knock, for either brick
        Log::info(std::to_string(DamageCount));
        brick.get<BoxCollider2D>()->enabled = false;
        engine().tweens().moveY(brick, -6.5f, {.duration = 0.7f, .ease = Ease::InBack});
        if (DamageCount == 2) invoke("PipesIN", 1);
    }
    GameObject& trowel = named("Trowel");
    if (TrowlDip && pressTargetHit(trowel, p)) {
        engine().tweens().pause(trowel.id(), Facility::Group);
        trowel.localEuler = {};
        auto* dip = trowel.get<Animator>();
        dip->play("Trowel DipAnim");
        dip->enabled = true;
        invoke("TrowelDragAd", 1);
        TrowlDip = false;
    }
}

void S3_MiniGame::PipesIN() {
    GameObject& pipe = named("Pipe" + std::to_string(++pipeCount));
    ObjectId id = pipe.id();
    engine().tweens().moveX(pipe, 3.42f, {.duration = 1, .ease = Ease::OutBack, .onComplete = [id] {
                                              if (GameObject* o = theEngine().resolve(id)) makeDraggable(*o);
                                          }});
}

void S3_MiniGame::BricksIn() {
    GameObject& brick = named("Brick" + std::to_string(++BrickCount));
    ObjectId id = brick.id();
    engine().tweens().moveX(brick, -3.52f, {.duration = 1, .delay = 0.5f, .ease = Ease::OutBack, .onComplete = [id] {
                                                if (GameObject* o = theEngine().resolve(id)) makeDraggable(*o);
                                            }});
}

void S3_MiniGame::CementIn() {
    engine().tweens().move(named("Cement Bowl"), {3, -2.4f, 0},
                           {.duration = 0.8f, .delay = 0.5f, .ease = Ease::OutBack, .onComplete = [] {
                                // The trowel only wobbles: the tap of the dip comes first.
                                named("Trowel").script<ButtonEffect1>()->enabled = true;
                            }});
}

void S3_MiniGame::TrowelDragAd() {
    ++trowelCount;
    engine().addScript<S3_PipeDrag>(named("Trowel"));
}

void S3_MiniGame::WaitTrowel() { invoke("NextTrowel", 1.65f); }

void S3_MiniGame::NextTrowel() {
    GameObject& hit = named("Hit_03");
    hit.get<ParticleEmitter>()->play();
    hit.get<SoundSource>()->play();
    room().CheerSound();
    if (trowelCount != 2) {
        TrowlDip = true;
        GameObject& trowel = named("Trowel");
        // The stroke took the old collider away with its drag.
        trowel.add<BoxCollider2D>().size = trowel.get<Sprite>()->size;
        Log::info("trowl count" + std::to_string(trowelCount));
        return;
    }
    engine().tweens().move(named("Cement Bowl"), {7, -2.4f, 0},
                           {.duration = 0.8f, .delay = 0.2f, .ease = Ease::InBack, .onComplete = [] {
                                jumpLocal(named("BigTrowel"), {3.51f, -0.68f},
                                          {.duration = 0.5f, .delay = 0.3f, .ease = Ease::Linear,
                                           .onComplete = [] { makeDraggable(named("BigTrowel")); }});
                            }});
}

void S3_MiniGame::PaintIn() {
    Log::info("Paint In");
    engine().tweens().move(
        named("PaintBuket"), {3.52f, -2.11f, 0},
        {.duration = 0.8f, .delay = 0.5f, .ease = Ease::InBack, .onComplete = [] {
             // The brush bobs up out of the bucket and back, then it is the player's.
             theEngine().tweens().moveLocalY(named("paint brush"), 1.05f,
                                             {.duration = 0.8f, .delay = 0.2f, .ease = Ease::Linear, .loops = 2,
                                              .loopType = LoopType::PingPong,
                                              .onComplete = [] { makeDraggable(named("paint brush")); }});
         }});
}

void S3_MiniGame::MiniEnd() {
    Log::info("Mini End");
    invoke("MiniGameEnd", 1);
}

void S3_MiniGame::MiniGameEnd() {
    room().EndBtnIn();
    for (const char* name : {"CrackPointing", "CrackBtn", "Crack2"}) showSprite(name, false);
    MiniGame->setActive(false);
}

}  // namespace spk
