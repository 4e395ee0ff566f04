// A small check that a young child cannot pass by tapping: hold the button
// for three seconds. External links and the advert-consent panel wait behind
// it; letting go early, or closing the gate, changes nothing.
#pragma once

#include <functional>

#include "platform/script.h"

namespace spk {

class ParentalGate : public Script {
public:
    ObjectRef panel;     // the gate's panel, hidden until asked
    ComponentRef<Image> progress;  // its fill shows the hold
    float holdSeconds = 3;
    static inline ParentalGate* instance = nullptr;

    ~ParentalGate() override;
    void awake() override;
    void update() override;

    // Runs `action` once a grown-up has held the button long enough. Without
    // a gate in the scene nothing happens.
    static void ask(std::function<void()> action);

    void HoldStart();
    void HoldEnd();
    void CloseGate();

private:
    std::function<void()> pending_;
    bool holding_ = false;
    float held_ = 0;
};

}  // namespace spk
