#include "engine/physics/broad_phase.h"

#include <algorithm>

namespace kiosa {
namespace {

float along(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

bool finite(const Bounds& b) {
  const Vec3 s = b.size();
  return s.x < geom::kUnbounded && s.y < geom::kUnbounded && s.z < geom::kUnbounded;
}

}  // namespace

bool BroadPhase::sameEntriesAsLastCall(std::span<const BroadPhaseEntry> entries) const {
  if (entries.size() != ids_.size()) return false;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].id != ids_[i]) return false;
  return true;
}

int BroadPhase::widestAxis(std::span<const BroadPhaseEntry> entries) {
  double sum[3] = {}, squares[3] = {};
  size_t n = 0;
  for (const BroadPhaseEntry& e : entries) {
    if (!finite(e.bounds)) continue;  // endless planes say nothing about the spread
    const Vec3 c = e.bounds.center();
    for (int a = 0; a < 3; ++a) {
      const double v = along(c, a);
      sum[a] += v;
      squares[a] += v * v;
    }
    ++n;
  }
  int best = 0;
  double bestSpread = -1;
  for (int a = 0; a < 3 && n > 0; ++a) {
    const double mean = sum[a] / double(n);
    const double spread = squares[a] / double(n) - mean * mean;
    if (spread > bestSpread) {
      bestSpread = spread;
      best = a;
    }
  }
  return best;
}

void BroadPhase::sortOrder(std::span<const BroadPhaseEntry> entries, bool keepOrder) {
  const int axis = axis_;
  auto before = [&](int x, int y) {
    const float a = along(entries[size_t(x)].bounds.min, axis), b = along(entries[size_t(y)].bounds.min, axis);
    return a != b ? a < b : x < y;
  };
  if (!keepOrder) {
    order_.resize(entries.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = int(i);
    std::sort(order_.begin(), order_.end(), before);
    return;
  }
  // Nearly sorted already: insertion sort does about one comparison per entry.
  for (size_t i = 1; i < order_.size(); ++i) {
    const int moving = order_[i];
    size_t j = i;
    while (j > 0 && before(moving, order_[j - 1])) {
      order_[j] = order_[j - 1];
      --j;
    }
    order_[j] = moving;
  }
}

void BroadPhase::findPairs(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers,
                           std::vector<std::pair<int, int>>& out) {
  out.clear();
  const int axis = widestAxis(entries);
  const bool keepOrder = axis == axis_ && sameEntriesAsLastCall(entries);
  axis_ = axis;
  if (!keepOrder) ids_.resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) ids_[i] = entries[i].id;
  sortOrder(entries, keepOrder);

  // The entries copied in sorted order, so the sweep reads memory in sequence.
  const size_t n = order_.size();
  sortedMin_.resize(n);
  sorted_.resize(n);
  for (size_t k = 0; k < n; ++k) {
    const int index = order_[k];
    const BroadPhaseEntry& e = entries[size_t(index)];
    sortedMin_[k] = along(e.bounds.min, axis);
    sorted_[k] = {e.bounds, along(e.bounds.max, axis), index, e.body, e.layer};
  }
  for (size_t k = 0; k < n; ++k) {
    const Sorted& ep = sorted_[k];
    const uint32_t ignored = ignoredLayers[ep.layer];
    for (size_t m = k + 1; m < n && sortedMin_[m] <= ep.end; ++m) {
      const Sorted& eq = sorted_[m];
      if (ep.body < 0 ? eq.body < 0 : ep.body == eq.body) continue;
      if ((ignored >> eq.layer) & 1u) continue;
      if (!ep.bounds.overlaps(eq.bounds)) continue;
      out.emplace_back(std::min(ep.index, eq.index), std::max(ep.index, eq.index));
    }
  }
}

}  // namespace kiosa
