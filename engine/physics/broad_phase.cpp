#include "engine/physics/broad_phase.h"

#include <algorithm>

namespace kiosa {

void BroadPhase::findPairs(const std::vector<Bounds>& bounds, const std::vector<uint8_t>& flagged,
                           std::vector<std::pair<int, int>>& out) {
  out.clear();
  const int n = static_cast<int>(bounds.size());
  order_.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) order_[static_cast<size_t>(i)] = i;
  std::sort(order_.begin(), order_.end(), [&](int x, int y) {
    float a = bounds[static_cast<size_t>(x)].min.x, b = bounds[static_cast<size_t>(y)].min.x;
    return a != b ? a < b : x < y;
  });
  for (size_t i = 0; i < order_.size(); ++i) {
    const int p = order_[i];
    const Bounds& bp = bounds[static_cast<size_t>(p)];
    for (size_t j = i + 1; j < order_.size(); ++j) {
      const int q = order_[j];
      const Bounds& bq = bounds[static_cast<size_t>(q)];
      if (bq.min.x > bp.max.x) break;
      if (!flagged[static_cast<size_t>(p)] && !flagged[static_cast<size_t>(q)]) continue;
      if (!bp.overlaps(bq)) continue;
      out.emplace_back(std::min(p, q), std::max(p, q));
    }
  }
  std::sort(out.begin(), out.end());
}

}  // namespace kiosa
