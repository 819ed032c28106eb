#pragma once
// The prize wheel's turning sound: the ticks of a ratchet, quick at first and slowing down.

#include <vector>

namespace synth {

/// Mono samples in [-1, 1] at kClickRate; the same every run.
std::vector<float> wheelTicks();

}  // namespace synth
