/*
 * Builds the game's effects from two generators: notes() adds up decaying tones, and burst()
 * blends noise with a gliding tone. The public functions mostly just supply parameters;
 * reloadClack() also mixes two bursts into one buffer. Samples are clamped to [-1, 1], and since
 * no state outlives a call, a sound comes out the same each time.
 */
#include "tools/synth_sounds/game_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "tools/synth_sounds/click.h"

namespace synth {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Start and decay are in seconds, frequency in Hz. After `decay` seconds a note is down to about
// 37% of its level.
struct Note {
  double start, frequency, decay;
};

/// Bell-like notes (a tone and its octave, each dying away) mixed over `seconds`.
std::vector<float> notes(double seconds, std::initializer_list<Note> list, double gain) {
  const int frames = int(seconds * kClickRate);
  std::vector<float> out(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const double t = double(i) / kClickRate;
    double v = 0;
    for (const Note& n : list) {
      if (t < n.start) continue;
      // Time counts from the note's own start, so its sine begins at zero and enters without a
      // jump.
      const double u = t - n.start;
      const double rise = std::min(1.0, u / 0.002);
      v += rise * std::exp(-u / n.decay) *
           (0.7 * std::sin(2 * kPi * n.frequency * u) + 0.3 * std::sin(2 * kPi * 2 * n.frequency * u));
    }
    const double tail = 1.0 - double(i) / frames;  // ends at silence
    // One note stays within 0.7 + 0.3 = 1, but overlapping notes can add up to more, hence the
    // clamp.
    out[size_t(i)] = float(std::clamp(gain * tail * v, -1.0, 1.0));
  }
  return out;
}

/// A burst of noise over a falling low tone, both dying away with `decay`.
std::vector<float> burst(double seconds, double fromHz, double toHz, double noiseShare, double decay, double gain) {
  const int frames = int(seconds * kClickRate);
  std::vector<float> out(static_cast<size_t>(frames));
  uint32_t state = 0x2545F491u;  // fixed seed: the same file every run
  double phase = 0;
  for (int i = 0; i < frames; ++i) {
    const double t = double(i) / kClickRate;
    state = state * 1664525u + 1013904223u;
    // The top 24 bits, 0 to 2^24 - 1, map to [-1, 1).
    const double noise = double(state >> 8) / double(1u << 23) - 1.0;
    // The pitch moves with each sample, so the phase is summed step by step; sin(2 * pi * f * t)
    // with a changing f would give other pitches. In gunShot() it starts at 420 Hz and is near 211
    // Hz after 17.5 ms, on its way to 90.
    phase += 2 * kPi * (toHz + (fromHz - toHz) * std::exp(-t / (decay * 0.5))) / kClickRate;
    const double v = noiseShare * noise + (1 - noiseShare) * std::sin(phase);
    const double rise = std::min(1.0, t / 0.001);
    out[size_t(i)] = float(std::clamp(gain * rise * std::exp(-t / decay) * v, -1.0, 1.0));
  }
  return out;
}

}  // namespace

std::vector<float> gunShot() { return burst(0.18, 420, 90, 0.6, 0.035, 0.8); }

std::vector<float> bulletHit() { return burst(0.12, 260, 120, 0.3, 0.025, 0.7); }

std::vector<float> reloadClack() {
  // The magazine out, then in: two short metallic bursts a quarter second apart.
  std::vector<float> out = burst(0.45, 1800, 700, 0.5, 0.02, 0.6);
  const std::vector<float> in = burst(0.2, 2400, 900, 0.45, 0.025, 0.75);
  // Frame 11025. The 0.2 s second burst ends about where the 0.45 s buffer does, and the loop's
  // bound on `at + i` covers any rounding.
  const size_t at = size_t(0.25 * kClickRate);
  for (size_t i = 0; i < in.size() && at + i < out.size(); ++i) out[at + i] = std::clamp(out[at + i] + in[i], -1.0f, 1.0f);
  return out;
}

std::vector<float> mergeChime() { return notes(0.45, {{0, 660, 0.08}, {0.09, 990, 0.14}}, 0.45); }

std::vector<float> purchaseArpeggio() {
  return notes(0.5, {{0, 784, 0.06}, {0.07, 988, 0.06}, {0.14, 1175, 0.06}, {0.21, 1568, 0.12}}, 0.4);
}

// The last note has the slowest decay, 0.35 s against 0.1 s, so it rings on after the three quick
// ones.
std::vector<float> winFanfare() {
  return notes(1.0, {{0, 523, 0.1}, {0.12, 659, 0.1}, {0.24, 784, 0.1}, {0.36, 1047, 0.35}}, 0.4);
}

std::vector<float> failFall() { return notes(0.9, {{0, 392, 0.15}, {0.2, 330, 0.15}, {0.4, 262, 0.3}}, 0.4); }

std::vector<float> boxOpen() { return notes(0.6, {{0, 880, 0.05}, {0.05, 1320, 0.08}, {0.1, 1760, 0.2}}, 0.35); }

}  // namespace synth
