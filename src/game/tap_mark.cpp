#include "game/tap_mark.h"

#include <cmath>

namespace spk {
namespace {

constexpr double kPulseSeconds = 1.4;
constexpr float kSmallest = 0.8f;  // of its own size, at the low of the pulse

}  // namespace

void TapMark::update() {
    auto* sprite = object().get<Sprite>();
    if (!sprite) return;
    sprite->enabled = takesPress(target.get());
    if (!sprite->enabled) return;
    float wave = 0.5f + 0.5f * static_cast<float>(std::sin(engine().time() * 6.2831853 / kPulseSeconds));
    float k = kSmallest + (1 - kSmallest) * wave;
    object().localScale = {k, k, 1};
    sprite->color.a = 0.55f + 0.45f * wave;
}

}  // namespace spk
