#pragma once
// Easing curves: each maps a normalised time t in [0, 1] to a progress factor that is exactly 0
// at t = 0 and exactly 1 at t = 1 (Back and Elastic overshoot in between).

#include <functional>
#include <optional>
#include <string_view>

namespace kiosa {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Count
};

/// A custom easing: normalised time to progress.
using EaseFunction = std::function<float(float)>;

/// The progress of `ease` at t; t is clamped to [0, 1].
float evaluateEase(Ease ease, float t);

/// The name of the curve ("Linear", "InOutQuad", ...).
std::string_view easeName(Ease ease);
/// The curve of that name, or nothing.
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace kiosa
