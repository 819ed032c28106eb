/*
 * Synthesises a 45 ms click from two decaying sine tones, a quick 2400 Hz tick and a longer 900 Hz
 * body, under a linear fade.
 */
#include "tools/synth_sounds/click.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace synth {

std::vector<float> buttonClick() {
  constexpr double kSeconds = 0.045;
  constexpr double kPi = 3.14159265358979323846;
  constexpr double kAttack = 0.0008;  // a short rise avoids a pop at the start
  const int frames = int(kSeconds * kClickRate);
  std::vector<float> out(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const double t = double(i) / kClickRate;
    const double rise = std::min(1.0, t / kAttack);
    const double tick = std::sin(2 * kPi * 2400 * t) * std::exp(-t / 0.004);
    const double body = std::sin(2 * kPi * 900 * t) * std::exp(-t / 0.010);
    const double tail = 1.0 - double(i) / frames;  // ends at silence
    // The weights 0.65 and 0.35 add up to 1, so no sample exceeds 0.6 in size and no clamp is
    // needed.
    out[size_t(i)] = float(0.6 * rise * tail * (0.65 * tick + 0.35 * body));
  }
  return out;
}

}  // namespace synth
