// Easing curves: pure functions of t in [0, 1] with f(0) = 0 and f(1) = 1.
#pragma once

#include <optional>
#include <string_view>

namespace spk {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

float ease(Ease e, float t);

// Scene files name curves as "linear", "outQuad", "inOutBack" ...
std::optional<Ease> easeFromString(std::string_view name);

}  // namespace spk
