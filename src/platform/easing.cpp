/*
 * Turns a progress value into an eased one, and a curve's name into its enumerator. The quad,
 * cubic, sine, elastic and bounce families each rest on one ease-out function, from which two
 * helpers derive the other forms by mirroring. The back curves are written out as polynomials
 * instead. Nothing here keeps state.
 */
#include "platform/easing.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/math.h"

namespace spk {
namespace {

// Sets the overshoot. InBack is negative while t is below kBack / (kBack + 1), about 0.63, and
// OutBack mirrors that above 1, so callers must not expect ease() to stay within 0..1.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1. n is d squared, so at t = 2/d the second arc gives 0.25 +
// 0.75 = 1, just where the third begins; changing one constant alone opens a jump.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

float outElastic(float t) {
    // At t = 1 the formula below gives about 1.0005, so the ends are returned outright.
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}

// Mirror an ease-out into its ease-in and ease-in-out forms.
float in(float (*out)(float), float t) { return 1 - out(1 - t); }
// With outQuad, t = 0.25 gives (1 - 0.75) / 2 = 0.125 and t = 0.75 gives (1 + 0.75) / 2 = 0.875.
// The halves meet at 0.5 because out(0) is 0.
float inOut(float (*out)(float), float t) {
    return t < 0.5f ? (1 - out(1 - 2 * t)) / 2 : (1 + out(2 * t - 1)) / 2;
}

float outQuad(float t) { return 1 - (1 - t) * (1 - t); }
float outCubic(float t) { return 1 - std::pow(1 - t, 3.0f); }
float outSine(float t) { return std::sin(t * kPi / 2); }

}  // namespace

float ease(Ease e, float t) {
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return in(outQuad, t);
        case Ease::OutQuad: return outQuad(t);
        case Ease::InOutQuad: return inOut(outQuad, t);
        case Ease::InCubic: return in(outCubic, t);
        case Ease::OutCubic: return outCubic(t);
        case Ease::InOutCubic: return inOut(outCubic, t);
        case Ease::InSine: return in(outSine, t);
        case Ease::OutSine: return outSine(t);
        case Ease::InOutSine: return inOut(outSine, t);
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: return t -= 1, t * t * ((kBack + 1) * t + kBack) + 1;
        case Ease::InOutBack:
            return t < 0.5f ? (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                            : ((2 * t - 2) * (2 * t - 2) * ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic: return in(outElastic, t);
        case Ease::OutElastic: return outElastic(t);
        case Ease::InOutElastic: return inOut(outElastic, t);
        case Ease::InBounce: return in(outBounce, t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce: return inOut(outBounce, t);
    }
    // Reached only by a value outside the enumerators, which then acts as linear.
    return t;
}

std::optional<Ease> easeFromString(std::string_view name) {
    // The size must match the list: a spare entry would pair an empty name with Linear.
    static constexpr std::array<std::pair<std::string_view, Ease>, 19> kNames{{
        {"linear", Ease::Linear},         {"inQuad", Ease::InQuad},
        {"outQuad", Ease::OutQuad},       {"inOutQuad", Ease::InOutQuad},
        {"inCubic", Ease::InCubic},       {"outCubic", Ease::OutCubic},
        {"inOutCubic", Ease::InOutCubic}, {"inSine", Ease::InSine},
        {"outSine", Ease::OutSine},       {"inOutSine", Ease::InOutSine},
        {"inBack", Ease::InBack},         {"outBack", Ease::OutBack},
        {"inOutBack", Ease::InOutBack},   {"inElastic", Ease::InElastic},
        {"outElastic", Ease::OutElastic}, {"inOutElastic", Ease::InOutElastic},
        {"inBounce", Ease::InBounce},     {"outBounce", Ease::OutBounce},
        {"inOutBounce", Ease::InOutBounce},
    }};
    for (auto [n, e] : kNames)
        if (n == name) return e;
    return std::nullopt;
}

}  // namespace spk
