#pragma once
// The merge panel's sounds: a rising two-note chime for a merge and a bright arpeggio for a block
// received.

#include <vector>

namespace synth {

/// Mono samples in [-1, 1] at kClickRate; the same every run.
std::vector<float> mergeChime();
std::vector<float> purchaseArpeggio();

}  // namespace synth
