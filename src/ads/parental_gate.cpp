/*
 * Runs a stored action once both digits of a sum's answer have come in the right order. ask stores
 * the action and calls open, which draws the sum, deals the digits to the keys and shows the
 * panel. Pressed keys and keyboard digits then meet in enter, which compares them with sum_. A
 * filled pending_ marks a check in progress: enter ignores digits without it, and CloseGate
 * empties it.
 */
#include "ads/parental_gate.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "platform/engine.h"
#include "platform/log.h"

namespace spk {
namespace {

constexpr int kLeast = 12, kMost = 49;  // each number of the sum: the answer has two digits
constexpr const char* kUnits[] = {"",        "one",     "two",       "three",    "four",
                                  "five",    "six",     "seven",     "eight",    "nine",
                                  "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                  "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr const char* kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

Text& digitText(const GameObject& key) {
    GameObject* d = key.child("Digit");
    Text* t = d ? d->get<Text>() : nullptr;
    if (!t) throw SceneError("object \"" + key.name() + "\": a grown-up check's key needs a child \"Digit\" with a text");
    return *t;
}

}  // namespace

ParentalGate::~ParentalGate() {
    // A newer gate may already have claimed `instance`, and that claim must stay.
    if (instance == this) instance = nullptr;
}

void ParentalGate::awake() {
    instance = this;
    // open writes one digitOf_ entry per key and deals out ten digits, so any other number of keys
    // is refused here.
    if (keys.size() != digitOf_.size()) throw SceneError("script \"ParentalGate\": \"keys\" must hold ten keys");
    for (auto& k : keys) {
        // Called only for its check: a key without its text fails now and not at the first
        // opening.
        digitText(*k);
        slots_.push_back(k->localPosition);
    }
}

ParentalGate::Sum ParentalGate::pickSum(const std::function<int(int, int)>& draw) {
    for (;;) {
        Sum s{draw(kLeast, kMost), draw(kLeast, kMost)};
        // Answers run from 24 to 98, so quotient and remainder are the two digits. 17 + 16 = 33 is
        // drawn again; 17 + 18 = 35 is kept.
        if (s.answer() / 10 != s.answer() % 10) return s;
    }
}

// Numbers below 20 come straight from kUnits. 28 joins kTens[2] and kUnits[8] with a hyphen, while
// 30 is the tens word alone.
std::string ParentalGate::inWords(int n) {
    if (n < 20) return kUnits[n];
    return std::string(kTens[n / 10]) + (n % 10 ? std::string("-") + kUnits[n % 10] : "");
}

void ParentalGate::ask(std::function<void()> action) {
    if (!instance) {
        Log::info("no grown-up check in this scene: nothing opened");
        return;
    }
    // Asking again while the check is open replaces the waiting action and draws a new sum.
    instance->pending_ = std::move(action);
    instance->open();
}

void ParentalGate::open() {
    auto& rng = engine().random();
    sum_ = pickSum([&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); });
    question->text = "What is " + inWords(sum_.a) + " plus " + inWords(sum_.b) + "?";
    int tens = sum_.answer() / 10, units = sum_.answer() % 10;
    // An answer of 62 gives 6, 2, 0, 1, 3, 4, 5, 7, 8, 9. There are exactly ten entries because
    // pickSum rules out equal digits.
    std::vector<int> digits{tens, units};
    for (int d = 0; d <= 9; ++d)
        if (d != tens && d != units) digits.push_back(d);
    std::vector<size_t> places(keys.size());
    std::iota(places.begin(), places.end(), 0);
    std::shuffle(places.begin(), places.end(), rng);
    for (size_t i = 0; i < keys.size(); ++i) {
        digitOf_[i] = digits[i];
        keys[i]->localPosition = slots_[places[i]];
        digitText(*keys[i]).text = std::to_string(digits[i]);
    }
    entered_ = 0;
    typed->text = "_ _";
    panel->setActive(true);
}

// Digits typed on a keyboard count as the keys, while the check is on top.
void ParentalGate::update() {
    char c = engine().typed();
    if (c && panel->activeInHierarchy() && engine().reaches(*panel)) enter(c - '0');
}

void ParentalGate::Key(int index) {
    if (index >= 0 && index < static_cast<int>(keys.size())) enter(digitOf_[index]);
}

void ParentalGate::enter(int digit) {
    if (!pending_) return;
    int expected = entered_ == 0 ? sum_.answer() / 10 : sum_.answer() % 10;
    if (digit != expected) {
        Log::info("grown-up check not passed");
        return CloseGate();
    }
    if (++entered_ == 1) {
        typed->text = std::to_string(digit) + " _";
        return;
    }
    // Taken out before CloseGate empties pending_, and run last, so the action meets a closed gate
    // and may ask again.
    auto action = std::move(pending_);
    CloseGate();
    Log::info("grown-up check passed");
    action();
}

void ParentalGate::CloseGate() {
    pending_ = {};
    entered_ = 0;
    panel->setActive(false);
}

}  // namespace spk
