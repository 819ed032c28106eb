#pragma once
// The framework's default button click: a short, bright tick.

#include <vector>

namespace synth {

inline constexpr int kClickRate = 44100;

/// Mono samples in [-1, 1] at kClickRate; the same every run.
std::vector<float> buttonClick();

}  // namespace synth
