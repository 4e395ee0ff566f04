/*
 * Drags the television repair's tools to their targets: the screwdriver, the new chips, the
 * soldering gun and the back. The object's name decides the tool; pointerDrag compares its
 * position with the target's and runs the matching arrival step. An arrival removes the behaviour
 * from the tool and starts what follows, often in a tween's callback that adds the behaviour to
 * the next tool, and this keeps the steps in order. ScrewCount and ChipCount, kept by the repair's
 * sequencer, tell which screw or chip is current.
 */
#include "repairs/living_room/screw_driver_drag.h"

#include "flow/decorative_motion.h"
#include "game/lookups.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "repairs/bedroom/screw_driver_drag.h"
#include "repairs/living_room/mini_game.h"
#include "rooms/living_room.h"

namespace spk {
namespace {

// How close each tool must come to its target (3D distance of world positions).
constexpr float kScrewdriverReach = 0.7f;
constexpr float kChipReach = 0.5f;
constexpr float kGunReach = 0.3f;
constexpr float kBackReach = 0.5f;
// The gun is given its drag behaviour on reaching this point, so a gun dropped too early also
// returns here.
constexpr Vec3 kGunRest{7.97f, 0.48f, 0};
constexpr Vec3 kBackInPlace{0.06f, -0.23f, 0};

float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
// ScrewCount is the number of screws already done, so the first screw shows "Arrow0" and the
// fourth "Arrow3".
std::string arrow() { return "Arrow" + std::to_string(S4_MiniGame::ScrewCount); }
S4_MiniGame& miniGame() { return *Engine::current().find("MiniGame")->script<S4_MiniGame>(); }

// Particle1 rides on the screw head being worked.
void particlesOnScrewHead(Script& s) {
    GameObject& p = *s.find("Particle1");
    p.setParent(s.find("ScrewDTop"));
    p.localPosition = {0, 0, 0};
}

}  // namespace

// Names must match the scene exactly. An object with another name can still be dragged, but has no
// target and is not sent back on release.
S4_ScrewDriverDrag::Tool S4_ScrewDriverDrag::tool() const {
    const std::string& n = object().name();
    if (n == "screw driver") return Tool::Screwdriver;
    if (n == "soldering gun") return Tool::Gun;
    if (n == "TvBack") return Tool::Back;
    return chipNumber() ? Tool::Chip : Tool::Other;
}

int S4_ScrewDriverDrag::chipNumber() const {
    for (int i = 1; i <= 3; ++i)
        if (object().name() == "Chip" + std::to_string(i)) return i;
    return 0;
}

void S4_ScrewDriverDrag::start() {
    StartPosition = object().position();
    StartScale = object().localScale;
    // Entry 0 is filler so that ChipCount, 1 to 3 while the gun is in use, can index the soldering
    // points directly.
    solderingGunPos = {Vec3{0, 0, 0}, Vec3{5.194f, 0.842f, 0}, Vec3{1.37f, 0.2f, 0}, Vec3{6.78f, 0.16f, 0}};
}

void S4_ScrewDriverDrag::pointerDown() {
    GameObject& o = object();
    core.press(o);
    particlesOnScrewHead(*this);
    switch (tool()) {
        case Tool::Screwdriver:
            play("DragSound3");
            if (auto* a = find("screw driver btn")->get<Animator>()) a->enabled = false;
            o.get<Sprite>()->enabled = true;
            spriteOf(arrow()).enabled = true;
            break;
        case Tool::Chip: {
            play("DragSound2");
            // Paused, not killed as for the back, because pointerUp resumes it if the chip misses
            // its socket.
            engine().tweens().pause(o.id(), Facility::Group);  // its wobble
            o.localEuler = {};
            // A chip at scale 1 grows to 1.35 while held; arriving or letting go shrinks it to 1
            // again.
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

void S4_ScrewDriverDrag::pointerDrag() {
    GameObject& o = object();
    core.drag(o);
    Vec3 at = o.position();
    switch (tool()) {
        case Tool::Screwdriver:
            if (distance(at, find("ScrewDTop")->position()) <= kScrewdriverReach) screwdriverArrives();
            break;
        case Tool::Chip: {
            GameObject& socket = *find("ShadowChip" + std::to_string(chipNumber()));
            if (distance(at, socket.position()) <= kChipReach) chipArrives(socket);
            break;
        }
        case Tool::Gun:
            // The target depends on the chip on stage: with ChipCount 2 the gun must come within
            // 0.3 of (1.37, 0.2, 0).
            if (distance(at, solderingGunPos.at(S4_MiniGame::ChipCount)) <= kGunReach) gunArrives();
            break;
        case Tool::Back:
            if (distance(at, find("TvBackShadow")->position()) <= kBackReach) backArrives();
            break;
        default: break;
    }
    core.ActionMoveEvent();
}

void S4_ScrewDriverDrag::screwdriverArrives() {
    Log::info("ScrewPosition");
    particlesOnScrewHead(*this);
    play("DropSound2");
    spriteOf(arrow()).enabled = false;
    GameObject& top = *find("ScrewDTop");
    // The head takes over from the screwdriver: it gets the turning behaviour, and its sprite and
    // collider go on so it can be seen and pressed.
    engine().addScript<S4_DragRotation>(top);
    top.get<Sprite>()->enabled = true;
    top.get<BoxCollider2D>()->enabled = true;
    spriteOf("ArowInd").enabled = true;
    spriteOf("Bar").enabled = true;
    // Back to the rest position before done(), since the next drag behaviour reads its
    // StartPosition from where the tool is standing.
    object().setPosition(StartPosition);
    object().get<Sprite>()->enabled = false;
    done();
}

void S4_ScrewDriverDrag::chipArrives(GameObject& socket) {
    GameObject& chip = object();
    auto& tw = engine().tweens();
    // The steps are chained: the chip lands after 0.5, the gun waits 0.7 and slides in for 0.7,
    // and so can be dragged about 1.9 after the chip's arrival. The callbacks capture nothing and
    // look objects up by name, because this behaviour is removed as soon as the jump has started.
    tw.jump(chip, socket.position(), 0.5f, 1, {.duration = 0.5f, .ease = Ease::Linear, .onComplete = [] {
                Log::info("In1");
                RoomController::of<S4_LivingRoom>().CheerSound();
                Log::info("In");
                Engine& e = Engine::current();
                e.tweens().move(*e.find("soldering gun"), kGunRest,
                                {.duration = 0.7f, .delay = 0.7f, .ease = Ease::OutBack, .onComplete = [] {
                                     Engine& en = Engine::current();
                                     en.addScript<S4_ScrewDriverDrag>(*en.find("soldering gun"));
                                 }});
            }});
    tw.scale(chip, {1, 1, 0}, {.duration = 0.2f, .ease = Ease::Linear});
    // The release normally hides the shadow, but this behaviour is about to be removed, so it is
    // hidden here.
    socket.get<Sprite>()->enabled = false;
    done();
}

void S4_ScrewDriverDrag::gunArrives() {
    // Read before CircuitChipIn, which raises ChipCount at once. Chips 1 and 2 lead to the next
    // chip; chip 3 brings the back in.
    int n = S4_MiniGame::ChipCount;
    play("WebEndSound");
    if (auto* a = object().get<Animator>()) {
        a->play("SoldAnim" + std::to_string(n));
        a->enabled = true;
    }
    if (n == 3) miniGame().TvBackReturn();
    else miniGame().CircuitChipIn();
    done();
}

void S4_ScrewDriverDrag::backArrives() {
    engine().tweens().jump(object(), kBackInPlace, 0.5f, 1, {.duration = 0.5f, .ease = Ease::Linear, .onComplete = [] {
                               Engine& e = Engine::current();
                               GameObject& hit = *e.find("Hit_01");
                               hit.get<ParticleEmitter>()->play();
                               hit.get<SoundSource>()->play();
                               GameObject& btn = *e.find("screw driver btn");
                               btn.get<Image>()->enabled = true;
                               if (auto* a = btn.get<Animator>()) a->enabled = true;
                               // After the fourth screw came out the screwdriver was given no new
                               // drag behaviour, so it gets one here for the closing phase, once
                               // the back has landed.
                               e.addScript<S4_ScrewDriverDrag>(*e.find("screw driver"));
                           }});
    done();
}

// Ends this tool's turn. A tool needed again, such as the screwdriver for the next screw, has to
// be given a new behaviour with addScript.
void S4_ScrewDriverDrag::done() {
    GameObject& o = object();
    if (auto* c = o.get<BoxCollider2D>()) o.remove(*c);
    o.remove(*this);
}

void S4_ScrewDriverDrag::pointerUp() {
    core.release();
    play("Upsound");
    GameObject& o = object();
    auto& tw = engine().tweens();
    switch (tool()) {
        case Tool::Screwdriver:
            // The screwdriver jumps home because it is hidden in the same step; the visible tools
            // glide back over 0.2.
            o.setPosition(StartPosition);
            if (auto* a = find("screw driver btn")->get<Animator>()) a->enabled = true;
            o.get<Sprite>()->enabled = false;
            spriteOf(arrow()).enabled = false;
            break;
        case Tool::Chip: {
            tw.scale(o, {1, 1, 0}, {.duration = 0.2f, .ease = Ease::Linear});
            // The wobble resumes when the chip is home, not during the move. The callback holds
            // the id, so it does not depend on this behaviour still being there.
            ObjectId id = o.id();
            tw.move(o, StartPosition, {.duration = 0.2f, .ease = Ease::Linear, .onComplete = [id] {
                        Engine::current().tweens().resume(id, Facility::Group);  // the wobble again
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
