#include "engine/physics/broad_phase_entry.h"

namespace kiosa::broad {
namespace {

constexpr size_t kSizeSamples = 63;     // entries the median size is taken from
constexpr size_t kSpreadSamples = 127;  // entries the spread of the centres is taken from

}  // namespace

std::pair<int, int> axesBySpread(std::span<const BroadPhaseEntry> entries) {
  // The axes only decide the speed, never the pairs: a sample of the entries is enough. What
  // counts is how many entry sizes the centres spread over, so the spread is measured in sizes.
  double sum[3] = {}, squares[3] = {}, sizes[3] = {};
  size_t n = 0;
  const size_t every = std::max<size_t>(1, entries.size() / kSpreadSamples);
  for (size_t i = 0; i < entries.size(); i += every) {
    const BroadPhaseEntry& e = entries[i];
    if (!finite(e.bounds)) continue;  // endless planes say nothing about the spread
    const Vec3 c = e.bounds.center(), s = e.bounds.size();
    for (int a = 0; a < 3; ++a) {
      const double v = along(c, a);
      sum[a] += v;
      squares[a] += v * v;
      sizes[a] += along(s, a);
    }
    ++n;
  }
  double spread[3] = {};
  for (int a = 0; a < 3 && n > 0; ++a) {
    const double mean = sum[a] / double(n), size = sizes[a] / double(n);
    spread[a] = (squares[a] / double(n) - mean * mean) / (size * size + 1e-12);
  }
  int bySpread[3] = {0, 1, 2};
  std::stable_sort(bySpread, bySpread + 3, [&](int x, int y) { return spread[x] > spread[y]; });
  return {bySpread[0], bySpread[1]};
}

float medianSize(std::span<const BroadPhaseEntry> entries, int axis, std::vector<float>& scratch, float fallback) {
  scratch.clear();
  const size_t every = std::max<size_t>(1, entries.size() / kSizeSamples);
  for (size_t i = 0; i < entries.size(); i += every)
    if (finite(entries[i].bounds)) scratch.push_back(along(entries[i].bounds.size(), axis));
  if (scratch.empty()) return fallback;
  auto middle = scratch.begin() + std::ptrdiff_t(scratch.size() / 2);
  std::nth_element(scratch.begin(), middle, scratch.end());
  return *middle;
}

}  // namespace kiosa::broad
