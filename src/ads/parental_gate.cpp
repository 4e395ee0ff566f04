/*
 * One action at a time waits behind a timed hold. ask() stores it and opens the panel, HoldStart()
 * begins the count, and update() adds time while the finger stays on the button. Letting go resets
 * the count but keeps the action for another try, while CloseGate() drops it.
 */
#include "ads/parental_gate.h"

#include "platform/engine.h"
#include "platform/log.h"

namespace spk {

ParentalGate::~ParentalGate() {
    if (instance == this) instance = nullptr;
}

void ParentalGate::awake() { instance = this; }

void ParentalGate::ask(std::function<void()> action) {
    if (!instance) {
        Log::info("no grown-up check in this scene: nothing opened");
        return;
    }
    instance->pending_ = std::move(action);
    instance->held_ = 0;
    instance->holding_ = false;
    instance->panel->setActive(true);
    instance->progress->fillAmount = 0;
}

// Real time: the menu's privacy pop-up may have stopped game time.
void ParentalGate::update() {
    if (!holding_ || !pending_) return;
    const PointerState& finger = engine().pointer();
    auto at = engine().widgetScreenRect(*button);
    if (!finger.held || !at || !at->contains(finger.screen)) return HoldEnd();
    held_ += engine().realDeltaTime();
    progress->fillAmount = std::min(1.0f, held_ / holdSeconds);
    if (held_ < holdSeconds) return;
    // The action leaves pending_ and the gate closes before it runs, so an action that calls ask()
    // itself keeps its new request and its open panel.
    auto action = std::move(pending_);
    pending_ = {};
    holding_ = false;
    panel->setActive(false);
    Log::info("grown-up check passed");
    action();
}

void ParentalGate::HoldStart() {
    holding_ = true;
    held_ = 0;
}

void ParentalGate::HoldEnd() {
    holding_ = false;
    held_ = 0;
    progress->fillAmount = 0;
}

void ParentalGate::CloseGate() {
    pending_ = {};
    holding_ = false;
    panel->setActive(false);
}

}  // namespace spk
