/*
 * Sequences the television repair and moves the camera to its view and back. Four calls of
 * ScrewOpen free the back, three tapped chips bring in the first new one, and the drag behaviour
 * then calls CircuitChipIn or TvBackReturn after each soldering. Once the back is in place again,
 * four calls of ScrewClose lead to MiniGameEnd. The static ScrewTight, ScrewCount and ChipCount
 * are shared with the drag and turning behaviours, which use them to choose the arrow, the
 * soldering point and the direction of the screws.
 */
#include "repairs/living_room/mini_game.h"

#include "flow/decorative_motion.h"
#include "game/lookups.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "repairs/living_room/screw_driver_drag.h"
#include "rooms/living_room.h"

namespace spk {
namespace {

// The drag behaviour is added when the chip arrives here, so this is also where a chip dropped
// short of its socket returns.
constexpr float kChipRestX = 4.24f;


// A body with gravity would go on pulling the object down while a tween or a set position tries to
// place it.
void removeBody(GameObject& o) {
    if (auto* body = o.get<RigidBody2D>()) o.remove(*body);
}

// Drag behaviour on, wobble on.
void makeDraggable(GameObject& o) {
    Engine::current().addScript<S4_ScrewDriverDrag>(o);
    if (auto* w = o.script<ButtonEffect1>()) w->enabled = true;
}

}  // namespace

// At the switch-on itself, so that the very first frame already shows the
// repair's view.
void S4_MiniGame::awake() { begin(); }

void S4_MiniGame::update() {
    // A gap in the frames means the root was off: switched on again, it
    // starts afresh.
    uint64_t frame = engine().frameCount();
    // An update in frame 120 followed by one in 121 is normal; one in 200 restarts the repair. The
    // updated_ flag spares the first update, since awake has already called begin.
    if (updated_ && frame != lastFrame_ + 1) begin();
    updated_ = true;
    lastFrame_ = frame;
    tapChips();
}

void S4_MiniGame::begin() {
    Camera& camera = engine().camera();
    camera.aspect = 1.5f;
    // The back rests at x -6 and the soldering gun at x 7.97: wider than the
    // room's view, whose edges hide the bin and the tools that have left.
    if (ViewSize > 0 && !repairView_) {
        // The room's view is saved only on the way in. If the repair restarts while its own view
        // is still on, saving again would overwrite the room's view with the repair's.
        roomPosition_ = camera.position;
        roomSize_ = camera.size;
        camera.position = ViewPosition;
        camera.size = ViewSize;
        repairView_ = true;
    }
    // The three static values outlive the object, so a new run would otherwise start with the last
    // run's counts and direction.
    ScrewTight = false;
    ScrewCount = 0;
    damageCount = 0;
    ChipCount = 0;
    placeScrewHead(0);
}

void S4_MiniGame::placeScrewHead(int n) {
    // Valid n is 0 to 3, the number of screws already done; at() throws if a list is shorter than
    // that.
    find("ScrewDTop")->setPosition(ScrewTopVPosition.at(n));
    find("Bar")->setPosition(BarPosition.at(n));
}

void S4_MiniGame::tapChips() {
    if (!engine().pointer().wentDown || !engine().reaches(*owner)) return;
    Vec2 p = engine().pointerWorld();
    // The loop does not stop at the first hit, so one press can take out two overlapping chips.
    for (int i = 1; i <= 3; ++i) {
        GameObject& chip = *find("damagedChip" + std::to_string(i));
        if (!pressTargetHit(chip, p)) continue;
        ++damageCount;
        // The chip's collider is on from the fourth ScrewOpen until its own tap.
        chip.get<BoxCollider2D>()->enabled = false;
        if (auto* a = chip.get<Animator>()) a->enabled = false;
        engine().tweens().moveY(chip, -3.5f, {.duration = 1, .ease = Ease::InBack});
        engine().tweens().rotateBy(chip, 360, {.duration = 1.3f, .ease = Ease::Linear});
        find("BtnSounds")->get<SoundSource>()->play();
        GameObject& particles = *find("BtnParticles");
        particles.setPosition({p.x, p.y, 0});
        particles.get<ParticleEmitter>()->play();
        // This takes ChipCount from 0 to 1 and sends in "Chip1"; the later chips are called in by
        // the soldering gun.
        if (damageCount == 3) CircuitChipIn();
    }
}

void S4_MiniGame::screwDone() {
    GameObject& top = *find("ScrewDTop");
    top.get<Sprite>()->enabled = false;
    top.get<BoxCollider2D>()->enabled = false;
    spriteOf("ArowInd").enabled = false;
    spriteOf("Bar").enabled = false;
    // The turning behaviour adds to whatever height it finds. Left full, the bar would finish the
    // next screw at its first counted step.
    spriteOf("InLayer").size = {0.21f, 0};
}

void S4_MiniGame::nextScrew(int n) {
    placeScrewHead(n);
    // The screwdriver's drag behaviour removed itself on reaching the last screw, so each further
    // screw needs a new one.
    engine().addScript<S4_ScrewDriverDrag>(*Screw);
    if (auto* a = find("screw driver btn")->get<Animator>()) a->enabled = true;
}

void S4_MiniGame::ScrewOpen() {
    Log::info("End");
    screwDone();
    // Screws are named from 1 but positions are indexed from 0. After the first screw n is 1:
    // "Screw1" drops, and the head moves to entry 1, the second screw's place.
    int n = ++ScrewCount;
    GameObject& screw = *find("Screw" + std::to_string(n));
    screw.localScale = {1.35f, 1.35f, 0};
    screw.get<RigidBody2D>()->gravityScale = 0.75f;
    if (n < 4) {
        nextScrew(n);
        return;
    }
    Log::info("BtnLidOpen");
    // The back falls the same way as the screws, by giving its body gravity. Both bodies stay on
    // until TvBackReturn removes them.
    find("TvBack")->get<RigidBody2D>()->gravityScale = 0.55f;
    find("screw driver btn")->get<Image>()->enabled = false;
    for (int i = 1; i <= 3; ++i) find("damagedChip" + std::to_string(i))->get<BoxCollider2D>()->enabled = true;
}

void S4_MiniGame::ScrewClose() {
    Log::info("Closed");
    screwDone();
    int n = ++ScrewCount;
    find("Screw" + std::to_string(n))->localScale = {0.95f, 0.95f, 0};
    if (n < 4) {
        nextScrew(n);
        return;
    }
    Log::info("BtnLidClosed");
    find("screw driver btn")->get<Image>()->enabled = false;
    // The call goes by name, so renaming the method means changing this string too.
    invoke("MiniGameEnd", 1);
}

void S4_MiniGame::CircuitChipIn() {
    std::string name = "Chip" + std::to_string(++ChipCount);
    // The chip starts after 1.7 and travels for 0.7, and can be dragged only at the end of that.
    // The name is captured by value because the callback runs long after this function has
    // returned.
    engine().tweens().moveX(*find(name), kChipRestX, {.duration = 0.7f, .delay = 1.7f, .ease = Ease::OutBack,
                                                     .onComplete = [name] {
                                                         Engine& e = Engine::current();
                                                         GameObject& chip = *e.find(name);
                                                         e.addScript<S4_ScrewDriverDrag>(chip);
                                                         // The gun's animator was switched on for the
                                                         // previous soldering and goes off before the gun is
                                                         // needed again.
                                                         if (auto* a = e.find("soldering gun")->get<Animator>())
                                                             a->enabled = false;
                                                         if (auto* w = chip.script<ButtonEffect1>()) w->enabled = true;
                                                     }});
}

void S4_MiniGame::TvBackReturn() {
    GameObject& back = *find("TvBack");
    // Bodies go before positions are set, so that nothing falls away from its new place. The
    // screws are placed in the back's local space; their list is read from entry 1 to 4 and must
    // hold five.
    removeBody(back);
    back.setPosition({-8.7f, -0.86f, 0});
    for (int k = 1; k <= 4; ++k) {
        GameObject& screw = *find("Screw" + std::to_string(k));
        removeBody(screw);
        screw.localPosition = ScrewsPosition.at(k);
    }
    ObjectId self = object().id();
    engine().tweens().move(back, {-6, -0.94f, 0}, {.duration = 1, .delay = 1.7f, .ease = Ease::OutBack,
                                                   .onComplete = [self] {
                                                       Engine& e = Engine::current();
                                                       // The root may have gone by the time the back
                                                       // arrives, so its id is resolved here instead of
                                                       // keeping a pointer.
                                                       GameObject* root = e.resolve(self);
                                                       if (!root) return;
                                                       S4_MiniGame& game = *root->script<S4_MiniGame>();
                                                       makeDraggable(*e.find("TvBack"));
                                                       // The second phase counts the screws from 0 again,
                                                       // and ScrewTight makes the turning behaviour call
                                                       // ScrewClose. Both are set before the back can be
                                                       // dragged home, which is what returns the
                                                       // screwdriver.
                                                       ScrewCount = 0;
                                                       GameObject& arrow = *e.find("ArowInd");
                                                       arrow.get<Sprite>()->flipX = false;
                                                       if (auto* a = arrow.get<Animator>()) a->play("RotatingInd Anim2");
                                                       game.placeScrewHead(0);
                                                       ScrewTight = true;
                                                   }});
}

void S4_MiniGame::BtnLidIn() { TvBackReturn(); }

void S4_MiniGame::MiniGameEnd() {
    spriteOf("TvImage").enabled = true;
    RoomController::of<S4_LivingRoom>().EndBtnIn();
    // The view is restored only if begin changed it; with ViewSize 0 there is nothing saved to go
    // back to.
    if (repairView_) {
        Camera& camera = engine().camera();
        camera.position = roomPosition_;
        camera.size = roomSize_;
        repairView_ = false;
    }
    // Switching the root off stops its updates, and the gap in frames is what makes update start
    // afresh next time.
    MiniGame->setActive(false);
}

}  // namespace spk
