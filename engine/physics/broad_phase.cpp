#include "engine/physics/broad_phase.h"

#include <algorithm>

namespace kiosa {
namespace {

constexpr int kMaxStripsPerEntry = 4;    // an entry covering more is tested against all others
constexpr float kLargestStrip = 1e9f;    // strip numbers beyond count as too wide
constexpr size_t kSizeSamples = 63;      // entries the median size is taken from

float along(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

bool finite(const Bounds& b) {
  const Vec3 s = b.size();
  return s.x < geom::kUnbounded && s.y < geom::kUnbounded && s.z < geom::kUnbounded;
}

float floorOf(float v) {
  const float t = float(int64_t(v));
  return t > v ? t - 1 : t;
}

/// A bucket of 2^bits from the product's top bits.
uint32_t bucketOf(int strip, int bits) {
  return uint32_t((uint64_t(uint32_t(strip)) * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

bool mayInteract(const BroadPhaseEntry& p, const BroadPhaseEntry& q, const uint32_t* ignoredLayers) {
  if (p.body < 0 ? q.body < 0 : p.body == q.body) return false;
  return !((ignoredLayers[p.layer] >> q.layer) & 1u);
}

void emit(int i, int j, std::vector<std::pair<int, int>>& out) { out.emplace_back(std::min(i, j), std::max(i, j)); }

}  // namespace

bool BroadPhase::sameEntriesAsLastCall(std::span<const BroadPhaseEntry> entries) const {
  if (entries.size() != ids_.size()) return false;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].id != ids_[i]) return false;
  return true;
}

void BroadPhase::chooseAxes(std::span<const BroadPhaseEntry> entries) {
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
  double spread[3] = {};
  for (int a = 0; a < 3 && n > 0; ++a) {
    const double mean = sum[a] / double(n);
    spread[a] = squares[a] / double(n) - mean * mean;
  }
  int bySpread[3] = {0, 1, 2};
  std::stable_sort(bySpread, bySpread + 3, [&](int x, int y) { return spread[x] > spread[y]; });
  sweepAxis_ = bySpread[0];
  stripAxis_ = bySpread[1];
}

void BroadPhase::chooseStripWidth(std::span<const BroadPhaseEntry> entries) {
  sizes_.clear();
  const size_t every = std::max<size_t>(1, entries.size() / kSizeSamples);
  for (size_t i = 0; i < entries.size(); i += every)
    if (finite(entries[i].bounds)) sizes_.push_back(along(entries[i].bounds.size(), stripAxis_));
  float width = 1;
  if (!sizes_.empty()) {
    auto middle = sizes_.begin() + std::ptrdiff_t(sizes_.size() / 2);
    std::nth_element(sizes_.begin(), middle, sizes_.end());
    width = 2 * *middle;
  }
  inverseStrip_ = 1 / std::max(width, 1e-4f);
}

void BroadPhase::sortOrder(std::span<const BroadPhaseEntry> entries, bool keepOrder) {
  const int axis = sweepAxis_;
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

void BroadPhase::makeProxies(std::span<const BroadPhaseEntry> entries) {
  large_.clear();
  unsorted_.clear();
  for (const int index : order_) {
    const Bounds& b = entries[size_t(index)].bounds;
    const float from = along(b.min, stripAxis_) * inverseStrip_, to = along(b.max, stripAxis_) * inverseStrip_;
    if (!finite(b) || !(from > -kLargestStrip && to < kLargestStrip) || to - from >= kMaxStripsPerEntry - 1) {
      large_.push_back(index);
      continue;
    }
    const float first = floorOf(from), last = floorOf(to);
    const float end = along(b.max, sweepAxis_);
    for (int strip = int(first); strip <= int(last); ++strip) unsorted_.push_back({b, end, strip, int(first), index});
  }
  std::sort(large_.begin(), large_.end());

  // Stable counting sort by bucket of strips: each bucket stays in sweep order.
  int bits = 4;
  while ((size_t(1) << bits) < unsorted_.size()) ++bits;
  const size_t buckets = size_t(1) << bits;
  bucketOf_.resize(unsorted_.size());
  bucketStart_.assign(buckets + 1, 0);
  for (size_t i = 0; i < unsorted_.size(); ++i) {
    bucketOf_[i] = bucketOf(unsorted_[i].strip, bits);
    ++bucketStart_[bucketOf_[i] + 1];
  }
  for (size_t k = 1; k <= buckets; ++k) bucketStart_[k] += bucketStart_[k - 1];
  proxies_.resize(unsorted_.size());
  proxyMin_.resize(unsorted_.size());
  for (size_t i = 0; i < unsorted_.size(); ++i) {
    const uint32_t at = bucketStart_[bucketOf_[i]]++;
    proxies_[at] = unsorted_[i];
    proxyMin_[at] = along(unsorted_[i].bounds.min, sweepAxis_);
  }
  for (size_t k = buckets; k > 0; --k) bucketStart_[k] = bucketStart_[k - 1];
  bucketStart_[0] = 0;
}

void BroadPhase::pairLarge(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers,
                           std::vector<std::pair<int, int>>& out) const {
  // Every entry against the large ones; two large ones once, from the later of them.
  size_t nextLarge = 0;
  for (size_t m = 0; m < entries.size(); ++m) {
    const bool isLarge = nextLarge < large_.size() && size_t(large_[nextLarge]) == m;
    if (isLarge) ++nextLarge;
    for (const int l : large_) {
      if (isLarge && size_t(l) >= m) break;
      const BroadPhaseEntry &p = entries[size_t(l)], &q = entries[m];
      if (p.bounds.overlaps(q.bounds) && mayInteract(p, q, ignoredLayers)) emit(l, int(m), out);
    }
  }
}

void BroadPhase::sweepStrips(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers,
                             std::vector<std::pair<int, int>>& out) const {
  for (size_t bucket = 0; bucket + 1 < bucketStart_.size(); ++bucket) {
    const uint32_t end = bucketStart_[bucket + 1];
    for (uint32_t k = bucketStart_[bucket]; k < end; ++k) {
      const Proxy& p = proxies_[k];
      for (uint32_t m = k + 1; m < end && proxyMin_[m] <= p.end; ++m) {
        const Proxy& q = proxies_[m];
        // Another strip in the same bucket; apart; or met in a lower strip already.
        if (q.strip != p.strip || !p.bounds.overlaps(q.bounds) || std::max(p.firstStrip, q.firstStrip) != p.strip)
          continue;
        if (mayInteract(entries[size_t(p.entry)], entries[size_t(q.entry)], ignoredLayers)) emit(p.entry, q.entry, out);
      }
    }
  }
}

void BroadPhase::findPairs(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers,
                           std::vector<std::pair<int, int>>& out) {
  out.clear();
  const int lastSweepAxis = sweepAxis_;
  chooseAxes(entries);
  const bool keepOrder = sweepAxis_ == lastSweepAxis && sameEntriesAsLastCall(entries);
  if (!keepOrder) ids_.resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) ids_[i] = entries[i].id;
  sortOrder(entries, keepOrder);
  chooseStripWidth(entries);
  makeProxies(entries);
  pairLarge(entries, ignoredLayers, out);
  sweepStrips(entries, ignoredLayers, out);
}

}  // namespace kiosa
