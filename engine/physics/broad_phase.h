#pragma once
// Candidate pairs by sweep and prune along the axis on which the entries' centres spread most
// for their size, within strips across the axis of second-largest spread. A strip is twice the
// median entry size wide (axes and width are measured again every few calls), so a crowd
// standing in columns or rows meets only its neighbours in a strip instead of its whole column.
// The order along the sweep axis is kept between calls, also when entries
// come and go (carried over by id), and repaired by insertion sort; new entries are merged in.
// A stable counting sort by strip then keeps each strip in that order. Entries
// too wide for the strips (planes, the ground) are tested against every other entry. A pair is
// made only in the lowest strip both cover, so once. Within a strip, each entry steps straight to
// the next one it could meet (by layer, and reacting when it does not react itself), so a dense
// crowd on layers that ignore each other skips its own pairs. Pairs that could never interact (no body on
// either side, both on the same body, layers that ignore each other, neither side reacting to a
// touch) are dropped before they are emitted. When a few entries take part in every pair that
// could interact, a DriverGrid pairs them instead.

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/broad_phase_entry.h"
#include "engine/physics/driver_grid.h"

namespace kiosa {

class BroadPhase {
 public:
  /// Pairs (i, j), i < j by position in `entries`, whose bounds overlap, at least one of them on
  /// a body and one reacting, not both on the same body, and on layers that collide: `ignoredLayers[l]` is the
  /// mask of layers layer l ignores. The pairs come in no particular order (but the same one
  /// for the same input). Buffers are reused between calls.
  void findPairs(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers,
                 std::vector<std::pair<int, int>>& out);

  /// The axes of the last call that swept (0 x, 1 y, 2 z): the sweep's and the strips'.
  int sweepAxis() const { return sweepAxis_; }
  int stripAxis() const { return stripAxis_; }

 private:
  /// An entry in one strip, with what the sweep reads, so a strip reads in sequence.
  struct Proxy {
    Bounds bounds;
    float end;  // the bounds' maximum on the sweep axis
    int strip, firstStrip, entry;
    int body;
    bool reacts;
    uint8_t kind;  // index into kinds_; past its end when it meets every proxy or kinds were too many
    uint32_t layerBit, collidesWith;  // the entry's layer as a mask, and the layers it meets
  };

  /// What a proxy can meet: the layers, and whether the other side must react.
  struct Kind {
    uint32_t meets;
    bool needsReacting;
  };

  /// An entry's strips, first to last.
  struct Span {
    int entry, first, last;
  };

  bool sameEntriesAsLastCall(std::span<const BroadPhaseEntry> entries) const;
  /// order_ in positions of `entries`: the last call's entries that remain, in their last order,
  /// and in fresh_ the ones that came. False when too many came to be worth it.
  bool carryOrder(std::span<const BroadPhaseEntry> entries);
  void chooseAxes(std::span<const BroadPhaseEntry> entries);
  void chooseStripWidth(std::span<const BroadPhaseEntry> entries);
  void sortOrder(std::span<const BroadPhaseEntry> entries, bool keepOrder);
  void makeProxies(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers);
  /// The index of the kind in kinds_, added when new; past the end once too many are known.
  uint8_t kindOf(uint32_t meets, bool needsReacting);
  /// kindOf() for an entry, remembered per layer and reaction within a call.
  uint8_t kindOfEntry(const BroadPhaseEntry& e, const uint32_t* ignoredLayers);
  void pairLarge(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers,
                 std::vector<std::pair<int, int>>& out) const;
  void sweepStrips(std::vector<std::pair<int, int>>& out) const;

  DriverGrid driverGrid_;
  int sweepAxis_ = 0, stripAxis_ = 2;
  float inverseStrip_ = 1;
  broad::MeasureSchedule measures_;  // of the axes and the strip width
  std::vector<const void*> ids_;  // entries of the last call, by position
  std::vector<int> order_;        // entry positions by their bounds' minimum on the sweep axis
  std::vector<float> keys_;       // by position: the bounds' minimum on the sweep axis
  std::vector<int> carried_;      // scratch of carryOrder() and the merge
  std::vector<int> fresh_;        // entries that came since the last call, by position
  std::vector<std::pair<const void*, int>> positionOf_;  // id -> position: open addressing
  std::vector<uint8_t> taken_;
  std::vector<float> sizes_;
  std::vector<int> large_;         // entries too wide for the strips, by position
  std::vector<Span> spans_;        // entries of the strips, in sweep order
  std::vector<uint32_t> bucketStart_;  // per bucket of strips, its first proxy; one extra at the end
  std::vector<Proxy> proxies_;         // by bucket, each in sweep order
  std::vector<float> proxyMin_;        // proxies_' bounds minimum on the sweep axis
  std::vector<Kind> kinds_;             // the kinds of the proxies of the last call (a few)
  static constexpr uint8_t kKindUnknown = 0xFF;
  std::array<uint8_t, 64> kindByLayer_{};  // per layer and reaction (2 * layer + reacts): its kind, or unknown
  std::vector<uint32_t> nextMet_;       // per kind and proxy: the first proxy from it on in its bucket that kind meets
};

}  // namespace kiosa
