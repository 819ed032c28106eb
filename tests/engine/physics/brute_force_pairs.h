/*
 * Compares each two entries once, at quadratic cost, and lists the overlapping ones as index pairs
 * with the smaller index first. The loops yield them in ascending order, so a search's result can
 * be compared once it is sorted.
 */
#pragma once
// The pairs a broad phase must find, by testing every pair of entries.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/broad_phase_entry.h"
#include "engine/physics/layers.h"

namespace kiosa::test {

using Pairs = std::vector<std::pair<int, int>>;

inline Pairs bruteForce(const std::vector<BroadPhaseEntry>& e, const uint32_t* ignored) {
  Pairs out;
  for (int i = 0; i < int(e.size()); ++i)
    for (int j = i + 1; j < int(e.size()); ++j) {
      const BroadPhaseEntry &a = e[size_t(i)], &b = e[size_t(j)];
      if (a.body < 0 && b.body < 0) continue;
      if (a.body >= 0 && a.body == b.body) continue;
      if (!a.reacts && !b.reacts) continue;
      // Only a's row is read, so the masks must be symmetric.
      if ((ignored[a.layer] >> b.layer) & 1u) continue;
      if (a.bounds.overlaps(b.bounds)) out.emplace_back(i, j);
    }
  return out;
}

inline Pairs sorted(Pairs p) {
  std::sort(p.begin(), p.end());
  return p;
}

}  // namespace kiosa::test
