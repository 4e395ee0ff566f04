#include "game/idle_hand.h"

#include <algorithm>
#include <cmath>

namespace spk {
namespace {

constexpr float kGrabSeconds = 0.5f;   // on the thing before a carry starts, for a finger to catch up
constexpr float kCarrySeconds = 1.2f;  // from the thing to its place
constexpr float kRestSeconds = 0.5f;   // held there before it starts again
constexpr float kTapSeconds = 0.8f;    // one tap: down and up
constexpr float kTapLift = 0.25f;      // world units the finger draws back between taps
constexpr float kTurnRadius = 0.35f;
constexpr float kHoldSeconds = 2.4f;   // one hold: pressed this long, less the lift below
constexpr float kHoldLift = 0.5f;      // seconds of it the finger is drawn back between holds
constexpr float kRetrySeconds = 0.5f;  // between searches while nothing is next
// The hand lies below and right of its fingertip, so the finger rests on the
// target's lower right, inset, and the rest of the target stays in sight.
constexpr float kTouchAcross = 0.3f;   // of the target's drawn width and height from the step's point
constexpr float kTouchInset = 0.12f;   // of its width and height kept inside its edge
constexpr float kLargestTarget = 0.2f; // of the view's area: anything larger is a backdrop, not a target
constexpr float kRingPress = 0.35f;    // the ring shrinks by this much while the finger is drawn back
const Vec2 kDrawBack{0.7071f, -0.7071f};  // along the arm, away from the target

float smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float IdleHand::Gesture::cycle() const {
    switch (motion) {
        case NextStep::Motion::Carry: return kGrabSeconds + kCarrySeconds + kRestSeconds;
        case NextStep::Motion::Hold: return kHoldSeconds;
        case NextStep::Motion::Tap:
        case NextStep::Motion::Turn: break;
    }
    return kTapSeconds;
}

float IdleHand::Gesture::touching() const {
    switch (motion) {
        case NextStep::Motion::Tap: return 0;
        case NextStep::Motion::Hold: return kHoldSeconds - kHoldLift;
        case NextStep::Motion::Carry:
        case NextStep::Motion::Turn: break;
    }
    return cycle();
}

Vec2 IdleHand::Gesture::at(float t) const {
    switch (motion) {
        case NextStep::Motion::Carry:
            return from + (to - from) * smooth(std::clamp((t - kGrabSeconds) / kCarrySeconds, 0.0f, 1.0f));
        case NextStep::Motion::Turn: {
            float a = 2 * kPi * t / kTapSeconds;
            return from + Vec2{std::cos(a), std::sin(a)} * kTurnRadius;
        }
        case NextStep::Motion::Tap:
        case NextStep::Motion::Hold: break;
    }
    return from;
}

std::optional<FingerStroke> IdleHand::shownIn(const Engine& e) {
    const GameObject* o = e.find("IdleHand");
    const IdleHand* hand = o ? o->script<IdleHand>() : nullptr;
    if (!hand || !hand->showing()) return std::nullopt;
    return FingerStroke{hand->gesture_.touching(), [g = hand->gesture_](float t) { return g.at(t); }};
}

void IdleHand::start() { hide(); }

void IdleHand::success(const GameScript& via) {
    if (GameObject* o = via.findOptional("IdleHand"))
        if (auto* hand = o->script<IdleHand>()) {
            hand->quiet_ = 0;
            hand->hide();
        }
}

void IdleHand::update() {
    Engine& e = engine();
    // Under a pause, a dialog, an advert or a fade to the next scene the
    // child is not stuck: no hand. The dialog is looked for only once the
    // quiet spell is over.
    bool away = e.timeScale == 0 || e.fading() || e.pointer().held || e.pointer().wentDown;
    if (!away) quiet_ += e.deltaTime();
    if (away || (quiet_ >= quietSeconds && e.topModal())) {
        quiet_ = 0;
        hide();
        return;
    }
    if (!step_) {
        if (quiet_ < quietSeconds) return;
        if (auto step = findStep()) show(*step);
        else quiet_ = quietSeconds - kRetrySeconds;  // nothing to show yet: look again shortly
        return;
    }
    phase_ += e.deltaTime();
    if (float cycle = gesture_.cycle(); phase_ >= cycle) {
        phase_ = std::fmod(phase_, cycle);
        // The thing may have moved or been done meanwhile: follow what is next now.
        if (auto step = findStep()) follow(*step);
        else return hide();
    }
    place(phase_);
}

// The first step a script offers that a finger can copy: one whose points
// lie in the view (a tool still waiting off screen is offered later, once
// it has come in).
std::optional<NextStep> IdleHand::findStep() const {
    const Engine& e = engine();
    auto inView = [&](Vec2 world) { return e.view().contains(e.worldToScreen(world)); };
    std::optional<NextStep> found;
    e.scene().walk([&](GameObject& o) {
        if (found || !o.activeInHierarchy()) return;
        for (Script* s : o.scripts())
            if (auto* source = dynamic_cast<const StepSource*>(s); source && s->live() && s->enabled)
                if (auto step = source->nextStep(); step && inView(step->from) && inView(step->to)) {
                    found = step;
                    return;
                }
    });
    return found;
}

void IdleHand::follow(const NextStep& step) {
    step_ = step;
    gesture_.motion = step.motion;
    if (step.motion == NextStep::Motion::Turn) {
        gesture_.from = gesture_.to = step.from;
        return;
    }
    // The finger keeps its grip as it carries: the thing ends where it goes.
    Vec2 carry = step.to - step.from;
    gesture_.from = touchOn(step.from, carry);
    gesture_.to = gesture_.from + carry;
}

// Where the fingertip goes down on what takes a press at `target`: on its
// lower right where a press there still lands on it and, carried by `carry`,
// stays in the view; else nearer the target's point, at worst on it.
Vec2 IdleHand::touchOn(Vec2 target, Vec2 carry) const {
    Engine& e = engine();
    Vec2 at = e.worldToScreen(target), rest = lowerRight(at);
    const GameObject* thing = e.pressedAt(at);
    for (float k : {0.0f, 0.5f}) {
        Vec2 touch = e.screenToWorld(rest + (at - rest) * k);
        if ((!thing || e.pressedAt(e.worldToScreen(touch)) == thing) && e.view().contains(e.worldToScreen(touch + carry)))
            return touch;
    }
    return target;
}

// On what lies drawn at screen point `at` (what takes a press there before
// anything else), the point where the fingertip rests best.
Vec2 IdleHand::lowerRight(Vec2 at) const {
    Engine& e = engine();
    float largest = kLargestTarget * e.view().size().x * e.view().size().y;
    std::optional<Rect> best;
    bool bestPressable = false;
    float bestArea = 0;
    GameObject& ring = named("HandRing");
    e.scene().walk([&](GameObject& o) {
        if (&o == &object() || &o == &ring || !o.activeInHierarchy()) return;
        auto r = e.drawnRect(o);
        float area = r ? r->size().x * r->size().y : 0;
        if (!r || !r->contains(at) || area > largest) return;
        auto* c2 = o.get<BoxCollider2D>();
        auto* c3 = o.get<BoxCollider3D>();
        bool pressable = (c2 && c2->live()) || (c3 && c3->live()) || o.get<Button>();
        if (!best || (pressable && !bestPressable) || (pressable == bestPressable && area < bestArea)) {
            best = r;
            bestPressable = pressable;
            bestArea = area;
        }
    });
    if (!best) return at;
    Vec2 inset = best->size() * kTouchInset;
    Rect on{best->min + inset, best->max - inset};
    Vec2 touch = at + best->size() * kTouchAcross;  // screen y runs down: lower right
    touch.x = std::clamp(touch.x, on.min.x, on.max.x);
    touch.y = std::clamp(touch.y, on.min.y, on.max.y);
    // Near the view's lower or right edge the hand, drawn back, keeps inside
    // it, the finger going up and left as far as the target's inset edge.
    if (auto* hand = object().get<Sprite>()) {
        float ppu = e.camera().pixelsPerUnit(e.view().size());
        Vec2 reach = hand->size * ppu, back = Vec2{kDrawBack.x, -kDrawBack.y} * (kTapLift * ppu);
        Vec2 room = e.view().max - back - Vec2{reach.x * (1 - hand->pivot.x), reach.y * hand->pivot.y};
        touch.x = std::min(touch.x, std::max(on.min.x, room.x));
        touch.y = std::min(touch.y, std::max(on.min.y, room.y));
    }
    return touch;
}

void IdleHand::show(const NextStep& step) {
    follow(step);
    phase_ = 0;
    if (auto* s = object().get<Sprite>()) s->enabled = true;
    showSprite("HandRing", true);
    if (auto* mouth = object().get<SoundSource>()) {
        mouth->clip = voice(step.prompt);
        mouth->play();
    }
    place(0);
}

void IdleHand::hide() {
    step_.reset();
    if (auto* s = object().get<Sprite>()) s->enabled = false;
    showSprite("HandRing", false);
}

// The fingertip at time t, and the ring where it touches: under the finger
// as it rests on the thing a moment and then carries it, left on the target as the finger draws back from a tap,
// round the middle of a turn, pressed small for as long as a hold lasts.
void IdleHand::place(float t) {
    Vec2 touch = gesture_.at(t), at = touch;
    float ring = 1;
    switch (step_->motion) {
        case NextStep::Motion::Carry: break;
        case NextStep::Motion::Tap: {
            float back = std::abs(std::sin(kPi * t / kTapSeconds));
            at = at + kDrawBack * (kTapLift * back);
            ring = 1 - kRingPress * back;
            break;
        }
        case NextStep::Motion::Turn: touch = gesture_.from; break;
        case NextStep::Motion::Hold: {
            float lifting = std::max(0.0f, t - gesture_.touching()) / kHoldLift;
            float back = std::sin(kPi * lifting);  // down, held, drawn back and down again
            at = at + kDrawBack * (kTapLift * back);
            ring = 1 - kRingPress * back;
            break;
        }
    }
    object().setPosition({at.x, at.y, 0});
    GameObject& r = named("HandRing");
    r.setPosition({touch.x, touch.y, 0});
    r.localScale = {ring, ring, 1};
}

const Sound& IdleHand::voice(Prompt p) const {
    switch (p) {
        case Prompt::Bin: return binPrompt;
        case Prompt::Wipe: return wipePrompt;
        case Prompt::Place: return placePrompt;
        case Prompt::Tap: return tapPrompt;
        case Prompt::Fix: return fixPrompt;
        case Prompt::Drag: return dragPrompt;
        case Prompt::Hold: return holdPrompt;
    }
    return tapPrompt;
}

}  // namespace spk
