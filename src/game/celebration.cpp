#include "game/celebration.h"

#include <algorithm>
#include <cmath>

#include "platform/easing.h"
#include "platform/log.h"

namespace spk {
namespace {

constexpr float kSecondWave = 0.5f;     // seconds after the first handful
constexpr float kPopIn = 0.35f;         // the dancer springs up ...
constexpr float kPopOut = 0.3f;         // ... and ducks away at the end
constexpr float kFrameTime = 0.21f;     // seconds a dance picture shows
constexpr float kHopTime = 0.42f;       // one hop up and down
constexpr float kHopHeight = 46;        // canvas units
constexpr float kSway = 9;              // degrees either way, one sway every two hops
constexpr float kMostWidths = 3;        // confetti for a screen up to three times as wide as the canvas, no more

struct MomentRow {
    const char* log;
    const char* voice;
};

constexpr MomentRow kMoments[] = {
    {.log = "Celebrate Cleaned", .voice = "CleanCheer"},
    {.log = "Celebrate Repaired", .voice = "RepairCheer"},
};

const MomentRow& rowOf(Celebration::Moment m) { return kMoments[static_cast<int>(m)]; }

std::string confetti(int k) { return "Confetti" + std::to_string(k); }

}  // namespace

void Celebration::celebrate(const GameScript& via, Moment moment) {
    via.scriptOn<Celebration>("Celebration").play(moment);
}

Lookups Celebration::looksUp() const {
    Lookups n{"Dancer", "MiniGame"};
    declare(n, {"Fanfare"}, {Kind::Sound});
    for (auto& m : kMoments) declare(n, {m.voice}, {Kind::Sound});
    for (int k = 1; k <= kConfettiKinds; ++k) declare(n, {confetti(k)}, {Kind::Particles});
    return n;
}

void Celebration::awake() {
    dancerHome_ = named("Dancer").localPosition;
    for (int k = 1; k <= kConfettiKinds; ++k) confettiCounts_[k - 1] = part<ParticleEmitter>(confetti(k)).count;
    finish();
}

void Celebration::play(Moment moment) {
    Log::info(rowOf(moment).log);
    lastStart = engine().time();
    moment_ = moment;
    roomDone_ |= moment == Moment::Repaired;
    elapsed_ = 0;
    voiced_ = secondWave_ = false;
    play("Fanfare");
    named("Dancer").setActive(true);
    throwConfetti();
    dance();
}

void Celebration::update() {
    if (!moment_) return;
    elapsed_ += engine().deltaTime();
    if (*moment_ == Moment::Cleaned && named("MiniGame").activeInHierarchy()) giveWay();
    if (elapsed_ >= kLength) return finish();
    if (!voiced_ && elapsed_ >= voiceDelay) {
        voiced_ = true;
        play(rowOf(*moment_).voice);
    }
    if (!secondWave_ && elapsed_ >= kSecondWave) {
        secondWave_ = true;
        throwConfetti();
    }
    dance();
}

// Each shape rains from a band above the screen as wide as the screen
// shows; a wider screen gets more of it, so it looks as full.
void Celebration::throwConfetti() {
    auto* canvas = object().get<Canvas>();
    Vec2 screen = engine().screenSize();
    Vec2 reference = canvas ? canvas->reference : Vec2{1620, 1080};
    float width = screen.y > 0 ? screen.x * reference.y / screen.y : reference.x;
    for (int k = 1; k <= kConfettiKinds; ++k) {
        auto& p = part<ParticleEmitter>(confetti(k));
        p.area.x = width;
        p.count = static_cast<int>(std::lround(confettiCounts_[k - 1] * std::min(width / reference.x, kMostWidths)));
        p.play();
    }
}

void Celebration::dance() {
    GameObject& dancer = named("Dancer");
    // While the game is paused it is not drawn, so the dialog stays clear;
    // the party carries on where it stopped once play resumes.
    if (auto* canvas = object().get<Canvas>()) canvas->enabled = engine().timeScale > 0;
    float t = elapsed_;
    float grow = t < kPopIn ? ease(Ease::OutBack, t / kPopIn)
                 : t > kLength - kPopOut ? 1 - ease(Ease::InBack, (t - (kLength - kPopOut)) / kPopOut)
                                         : 1;
    dancer.localScale = {grow, grow, 1};
    dancer.localPosition = dancerHome_ + Vec3{0, kHopHeight * std::abs(std::sin(kPi * t / kHopTime)), 0};
    dancer.localEuler = {0, 0, kSway * std::sin(kPi * t / kHopTime)};
    if (auto* image = dancer.get<Image>(); image && !danceFrames.empty())
        image->picture = danceFrames[static_cast<size_t>(t / kFrameTime) % danceFrames.size()];
}

// The cleaning's party gives way to the repair as it opens, so the repair's
// panel and its first buttons show clear: the confetti go at once, the
// dancer ducks away, the cheer is still said.
void Celebration::giveWay() {
    secondWave_ = true;
    for (int k = 1; k <= kConfettiKinds; ++k) part<ParticleEmitter>(confetti(k)).particles.clear();
    elapsed_ = std::max(elapsed_, kLength - kPopOut);
}

void Celebration::finish() {
    moment_.reset();
    if (auto* canvas = object().get<Canvas>()) canvas->enabled = false;
    for (int k = 1; k <= kConfettiKinds; ++k) part<ParticleEmitter>(confetti(k)).particles.clear();
    GameObject& dancer = named("Dancer");
    dancer.localPosition = dancerHome_;
    dancer.localScale = {1, 1, 1};
    dancer.localEuler = {};
    dancer.setActive(false);
}

}  // namespace spk
