#pragma once
// The game's sounds: a rising two-note chime for a merge, a bright arpeggio for a block received,
// a fanfare for a won level, a falling line for a lost one, a sparkle for the reward box opening,
// a short noisy crack for a shot, a dull knock for a bullet hit and a two-stroke clack for a reload.

#include <vector>

namespace synth {

/// Mono samples in [-1, 1] at kClickRate; the same every run.
std::vector<float> mergeChime();
std::vector<float> purchaseArpeggio();
std::vector<float> winFanfare();
std::vector<float> failFall();
std::vector<float> boxOpen();
std::vector<float> gunShot();
std::vector<float> bulletHit();
std::vector<float> reloadClack();

}  // namespace synth
