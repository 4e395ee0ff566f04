#include "game/idle_hand.h"

#include <cmath>

namespace spk {
namespace {

constexpr float kCarrySeconds = 1.2f;  // from the thing to its place
constexpr float kRestSeconds = 0.5f;   // held there before it starts again
constexpr float kTapSeconds = 0.8f;    // one tap: down and up
constexpr float kTapLift = 0.25f;      // world units the finger rises between taps
constexpr float kTurnRadius = 0.35f;
constexpr float kRetrySeconds = 0.5f;  // between searches while nothing is next

float smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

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
    float cycle = step_->motion == NextStep::Motion::Carry ? kCarrySeconds + kRestSeconds : kTapSeconds;
    if (phase_ >= cycle) {
        phase_ = std::fmod(phase_, cycle);
        // The thing may have moved or been done meanwhile: follow what is next now.
        if (auto step = findStep()) step_ = step;
        else return hide();
    }
    place(phase_);
}

std::optional<NextStep> IdleHand::findStep() const {
    std::optional<NextStep> found;
    engine().scene().walk([&](GameObject& o) {
        if (found || !o.activeInHierarchy()) return;
        for (Script* s : o.scripts())
            if (auto* source = dynamic_cast<const StepSource*>(s); source && s->live() && s->enabled)
                if ((found = source->nextStep())) return;
    });
    return found;
}

void IdleHand::show(const NextStep& step) {
    step_ = step;
    phase_ = 0;
    if (auto* s = object().get<Sprite>()) s->enabled = true;
    if (auto* mouth = object().get<SoundSource>()) {
        mouth->clip = voice(step.prompt);
        mouth->play();
    }
    place(0);
}

void IdleHand::hide() {
    step_.reset();
    if (auto* s = object().get<Sprite>()) s->enabled = false;
}

void IdleHand::place(float t) {
    const NextStep& s = *step_;
    Vec2 at = s.from;
    switch (s.motion) {
        case NextStep::Motion::Carry: {
            float k = smooth(std::min(1.0f, t / kCarrySeconds));
            at = s.from + (s.to - s.from) * k;
            break;
        }
        case NextStep::Motion::Tap:
            at.y += kTapLift * std::abs(std::sin(3.14159265f * t / kTapSeconds));
            break;
        case NextStep::Motion::Turn: {
            float a = 6.2831853f * t / kTapSeconds;
            at = at + Vec2{std::cos(a), std::sin(a)} * kTurnRadius;
            break;
        }
    }
    object().setPosition({at.x, at.y, 0});
}

const Sound& IdleHand::voice(Prompt p) const {
    switch (p) {
        case Prompt::Bin: return binPrompt;
        case Prompt::Wipe: return wipePrompt;
        case Prompt::Place: return placePrompt;
        case Prompt::Tap: return tapPrompt;
        case Prompt::Fix: return fixPrompt;
        case Prompt::Drag: return dragPrompt;
    }
    return tapPrompt;
}

}  // namespace spk
