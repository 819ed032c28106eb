/*
 * Lays short two-tone ticks into a silent buffer with steadily growing gaps, like a wheel running
 * down.
 */
#include "tools/synth_sounds/wheel_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "tools/synth_sounds/click.h"

namespace synth {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSeconds = 3.6;

}  // namespace

std::vector<float> wheelTicks() {
  const int frames = int(kSeconds * kClickRate);
  std::vector<float> out(static_cast<size_t>(frames));
  // Tick times: the gap grows from 45 ms to 260 ms along the sound.
  for (double at = 0.0; at < kSeconds - 0.05;) {
    const double progress = at / kSeconds;
    const int begin = int(at * kClickRate);
    // A tick lasts 30 ms, less than the smallest gap of 45 ms, so ticks never overlap.
    const int length = int(0.03 * kClickRate);
    for (int i = 0; i < length && begin + i < frames; ++i) {
      const double u = double(i) / kClickRate;
      const double v = std::exp(-u / 0.006) * (0.6 * std::sin(2 * kPi * 2400 * u) + 0.4 * std::sin(2 * kPi * 1300 * u));
      float& sample = out[size_t(begin + i)];
      sample = float(std::clamp(sample + 0.5 * v, -1.0, 1.0));
    }
    // Halfway, at 1.8 s, progress is 0.5 and the gap is 45 + 215 * 0.25 = 98.75 ms.
    at += 0.045 + 0.215 * progress * progress;
  }
  return out;
}

}  // namespace synth
