// A small check that a young child cannot pass by tapping: hold the button
// for three seconds, the finger on it all the while. External links, the
// advert-consent panel and videos wait behind it; letting go early, sliding
// off the button, a second finger or closing the gate starts over.
#pragma once

#include <functional>

#include "game/lookups.h"

namespace spk {

class ParentalGate : public GameScript {
public:
    ObjectRef panel;     // the gate's panel, hidden until asked
    ComponentRef<Image> progress;  // its fill shows the hold
    ObjectRef button;              // the button to hold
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
