// The grown-up check: a sum written in words ("thirty-four plus twenty-eight"),
// answered by typing its two digits on ten keys shuffled at every opening, or
// on the keyboard. Reading number words and adding them is a grown-up's
// skill; holding, tapping at random or copying where a grown-up tapped is no
// help, since the first wrong digit closes the check quietly and the next
// opening asks another sum on keys in other places. It never locks anyone out.
// External links, the grown-ups' corner and videos wait behind it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/lookups.h"

namespace spk {

class ParentalGate : public GameScript {
public:
    ObjectRef panel;                 // the check's screen, hidden until asked
    ComponentRef<Text> question;     // the sum, in words
    ComponentRef<Text> typed;        // the digits typed so far
    // The ten keys, each with a text child for its digit: the first two carry
    // the answer's tens and units (scenarios press "GateAnswer1" and
    // "GateAnswer2"), the other eight the remaining digits.
    std::vector<ObjectRef> keys;
    static inline ParentalGate* instance = nullptr;

    ~ParentalGate() override;
    void awake() override;
    void update() override;  // the keyboard's digits

    // Runs `action` once a grown-up has answered. Without a check in the
    // scene nothing happens.
    static void ask(std::function<void()> action);

    void Key(int index);  // keys[index] pressed
    void CloseGate();

    // A sum whose answer has two different digits, so that pressing one key
    // again and again never answers it; from `draw(lo, hi)`, uniform in [lo, hi].
    struct Sum {
        int a, b;
        int answer() const { return a + b; }
    };
    static Sum pickSum(const std::function<int(int, int)>& draw);
    static std::string inWords(int n);  // 1 to 99: "twenty-eight"

private:
    void open();
    void enter(int digit);

    std::function<void()> pending_;
    Sum sum_{};
    std::array<int, 10> digitOf_{};  // the digit each key shows
    std::vector<Vec3> slots_;        // the keys' places as the scene has them
    int entered_ = 0;                // digits typed right so far
};

}  // namespace spk
