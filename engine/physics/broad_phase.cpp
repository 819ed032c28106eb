#include "engine/physics/broad_phase.h"

#include <algorithm>
#include <tuple>

namespace kiosa {
namespace {

using broad::emit;
using broad::finite;
using broad::floorOf;
using broad::mayInteract;

constexpr int kMaxStripsPerEntry = 4;    // an entry covering more is tested against all others
constexpr float kLargestStrip = 1e9f;    // strip numbers beyond count as too wide
constexpr size_t kMaxKinds = 8;          // proxies of further kinds sweep without skipping

/// A bucket of 2^bits from the product's top bits.
uint32_t bucketOf(int strip, int bits) {
  return uint32_t((uint64_t(uint32_t(strip)) * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

}  // namespace

bool BroadPhase::sameEntriesAsLastCall(std::span<const BroadPhaseEntry> entries) const {
  if (entries.size() != ids_.size()) return false;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].id != ids_[i]) return false;
  return true;
}

void BroadPhase::chooseAxes(std::span<const BroadPhaseEntry> entries) {
  std::tie(sweepAxis_, stripAxis_) = broad::axesBySpread(entries);
}

void BroadPhase::chooseStripWidth(std::span<const BroadPhaseEntry> entries) {
  inverseStrip_ = 1 / std::max(2 * broad::medianSize(entries, stripAxis_, sizes_, 0.5f), 1e-4f);
}

bool BroadPhase::carryOrder(std::span<const BroadPhaseEntry> entries) {
  const size_t n = entries.size();
  size_t capacity = 16;
  while (capacity < 2 * n) capacity *= 2;
  positionOf_.assign(capacity, {nullptr, -1});
  const size_t mask = capacity - 1;
  auto home = [mask](const void* id) {
    return size_t((uint64_t(reinterpret_cast<uintptr_t>(id)) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
  };
  for (size_t i = 0; i < n; ++i) {
    size_t h = home(entries[i].id);
    while (positionOf_[h].second >= 0 && positionOf_[h].first != entries[i].id) h = (h + 1) & mask;
    if (positionOf_[h].second < 0) positionOf_[h] = {entries[i].id, int(i)};
  }
  taken_.assign(n, 0);
  carried_.clear();
  for (const int old : order_) {
    const void* id = ids_[size_t(old)];
    size_t h = home(id);
    while (positionOf_[h].second >= 0 && positionOf_[h].first != id) h = (h + 1) & mask;
    const int now = positionOf_[h].second;
    if (now < 0 || taken_[size_t(now)]) continue;
    taken_[size_t(now)] = 1;
    carried_.push_back(now);
  }
  fresh_.clear();
  for (size_t i = 0; i < n; ++i)
    if (!taken_[i]) fresh_.push_back(int(i));
  if (fresh_.size() > n / 4 + 8) return false;
  order_.swap(carried_);
  return true;
}

void BroadPhase::sortOrder(std::span<const BroadPhaseEntry> entries, bool keepOrder) {
  keys_.resize(entries.size());
  const float Vec3::*sweep = broad::member(sweepAxis_);
  for (size_t i = 0; i < entries.size(); ++i) keys_[i] = entries[i].bounds.min.*sweep;
  const float* keys = keys_.data();
  auto before = [keys](int x, int y) {
    const float a = keys[x], b = keys[y];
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
  if (fresh_.empty()) return;
  // Entries that came since the last call, merged in.
  std::sort(fresh_.begin(), fresh_.end(), before);
  carried_.resize(order_.size() + fresh_.size());
  std::merge(order_.begin(), order_.end(), fresh_.begin(), fresh_.end(), carried_.begin(), before);
  order_.swap(carried_);
  fresh_.clear();
}

void BroadPhase::makeProxies(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers) {
  large_.clear();
  spans_.resize(order_.size());
  size_t spanCount = 0;
  kinds_.clear();
  kindByLayer_.fill(kKindUnknown);
  int lowest = 0, highest = -1;
  size_t count = 0;
  const float Vec3::*strip = broad::member(stripAxis_);
  const float Vec3::*sweep = broad::member(sweepAxis_);
  const float inverseStrip = inverseStrip_;
  for (const int index : order_) {
    const Bounds& b = entries[size_t(index)].bounds;
    const float from = b.min.*strip * inverseStrip, to = b.max.*strip * inverseStrip;
    if (!finite(b) || !(from > -kLargestStrip && to < kLargestStrip) || to - from >= kMaxStripsPerEntry - 1) {
      large_.push_back(index);
      continue;
    }
    const int first = int(floorOf(from)), last = int(floorOf(to));
    if (highest < lowest) lowest = first, highest = last;
    lowest = std::min(lowest, first);
    highest = std::max(highest, last);
    spans_[spanCount++] = {index, first, last};
    count += size_t(last - first + 1);
  }
  spans_.resize(spanCount);
  std::sort(large_.begin(), large_.end());

  // Stable counting sort by bucket: each bucket stays in sweep order. A bucket is a strip when
  // the strips in use are few, else strips share buckets by hash.
  const size_t range = highest < lowest ? 0 : size_t(int64_t(highest) - lowest + 1);
  const bool direct = range <= 2 * count + 16;
  int bits = 4;
  while ((size_t(1) << bits) < count) ++bits;
  const size_t buckets = direct ? std::max<size_t>(range, 1) : size_t(1) << bits;
  bucketStart_.assign(buckets + 1, 0);
  proxies_.resize(count);
  proxyMin_.resize(count);
  // The bucket of a strip is chosen once for the whole fill, not per proxy.
  const auto fill = [&](auto bucket) {
    uint32_t* starts = bucketStart_.data();
    for (const Span& span : spans_)
      for (int strip = span.first; strip <= span.last; ++strip) ++starts[bucket(strip) + 1];
    for (size_t k = 1; k <= buckets; ++k) starts[k] += starts[k - 1];
    for (const Span& span : spans_) {
      const BroadPhaseEntry& e = entries[size_t(span.entry)];
      const Bounds& b = e.bounds;
      const float end = b.max.*sweep, start = keys_[size_t(span.entry)];
      const uint32_t meets = ~ignoredLayers[e.layer];
      const uint8_t kind = kindOfEntry(e, ignoredLayers);
      for (int strip = span.first; strip <= span.last; ++strip) {
        const uint32_t at = starts[bucket(strip)]++;
        proxies_[at] = {b, end, strip, span.first, span.entry, e.body, e.reacts, kind, 1u << e.layer, meets};
        proxyMin_[at] = start;
      }
    }
  };
  if (direct) fill([lowest](int strip) { return uint32_t(strip - lowest); });
  else fill([bits](int strip) { return bucketOf(strip, bits); });
  for (size_t k = buckets; k > 0; --k) bucketStart_[k] = bucketStart_[k - 1];
  bucketStart_[0] = 0;
  // Per kind and proxy, the first proxy at or after it in its bucket that the kind meets (the
  // bucket's end when none).
  nextMet_.resize(kinds_.size() * count);
  for (size_t kind = 0; kind < kinds_.size(); ++kind) {
    const Kind& of = kinds_[kind];
    uint32_t* next = nextMet_.data() + kind * count;
    for (size_t bucket = 0; bucket < buckets; ++bucket) {
      uint32_t met = bucketStart_[bucket + 1];
      for (uint32_t k = met; k-- > bucketStart_[bucket];) {
        const Proxy& q = proxies_[k];
        if ((of.meets & q.layerBit) && (q.reacts || !of.needsReacting)) met = k;
        next[k] = met;
      }
    }
  }
}

uint8_t BroadPhase::kindOfEntry(const BroadPhaseEntry& e, const uint32_t* ignoredLayers) {
  uint8_t& known = kindByLayer_[size_t(2 * e.layer + (e.reacts ? 1 : 0))];
  if (known == kKindUnknown) known = kindOf(~ignoredLayers[e.layer], !e.reacts);
  return known;
}

uint8_t BroadPhase::kindOf(uint32_t meets, bool needsReacting) {
  if (meets == ~0u && !needsReacting) return uint8_t(kMaxKinds);  // meets all: a list would skip nothing
  for (size_t i = 0; i < kinds_.size(); ++i)
    if (kinds_[i].meets == meets && kinds_[i].needsReacting == needsReacting) return uint8_t(i);
  if (kinds_.size() == kMaxKinds) return uint8_t(kMaxKinds);
  kinds_.push_back({meets, needsReacting});
  return uint8_t(kinds_.size() - 1);
}

void BroadPhase::pairLarge(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers,
                           std::vector<std::pair<int, int>>& out) const {
  // Each large entry against every other entry; two large ones once, from the earlier of them.
  for (size_t k = 0; k < large_.size(); ++k) {
    const int l = large_[k];
    const BroadPhaseEntry& p = entries[size_t(l)];
    size_t nextLarge = 0;  // large_ is sorted: the ones up to k are this one and those paired already
    for (size_t m = 0; m < entries.size(); ++m) {
      if (nextLarge <= k && size_t(large_[nextLarge]) == m) {
        ++nextLarge;
        continue;
      }
      const BroadPhaseEntry& q = entries[m];
      if (p.bounds.overlaps(q.bounds) && mayInteract(p, q, ignoredLayers)) emit(l, int(m), out);
    }
  }
}

void BroadPhase::sweepStrips(std::vector<std::pair<int, int>>& out) const {
  const size_t count = proxies_.size();
  for (size_t bucket = 0; bucket + 1 < bucketStart_.size(); ++bucket) {
    const uint32_t end = bucketStart_[bucket + 1];
    for (uint32_t k = bucketStart_[bucket]; k < end; ++k) {
      const Proxy& p = proxies_[k];
      // Straight to the next proxy p could meet, where its kind has the list.
      const uint32_t* met = p.kind < kinds_.size() ? nextMet_.data() + p.kind * count : nullptr;
      const auto next = [met, end](uint32_t m) { return met && m < end ? met[m] : m; };
      for (uint32_t m = next(k + 1); m < end && proxyMin_[m] <= p.end; m = next(m + 1)) {
        const Proxy& q = proxies_[m];
        // Layers that ignore each other; another strip in the same bucket; no body or one body;
        // neither reacting; apart; or met in a lower strip already.
        if (!(p.collidesWith & q.layerBit) || q.strip != p.strip) continue;
        if ((p.body < 0 ? q.body < 0 : p.body == q.body) || !(p.reacts || q.reacts)) continue;
        if (!p.bounds.overlaps(q.bounds) || std::max(p.firstStrip, q.firstStrip) != p.strip) continue;
        emit(p.entry, q.entry, out);
      }
    }
  }
}

void BroadPhase::findPairs(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers,
                           std::vector<std::pair<int, int>>& out) {
  out.clear();
  if (driverGrid_.findPairs(entries, ignoredLayers, out)) return;
  const int lastSweepAxis = sweepAxis_;
  const bool measure = measures_.due(entries.size());
  if (measure) chooseAxes(entries);
  fresh_.clear();
  const bool keepOrder =
      sweepAxis_ == lastSweepAxis && (sameEntriesAsLastCall(entries) || carryOrder(entries));
  if (!keepOrder) fresh_.clear();
  ids_.resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) ids_[i] = entries[i].id;
  sortOrder(entries, keepOrder);
  if (measure) chooseStripWidth(entries);
  makeProxies(entries, ignoredLayers);
  pairLarge(entries, ignoredLayers, out);
  sweepStrips(out);
}

}  // namespace kiosa
