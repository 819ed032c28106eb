// Pairing through drivers against a brute-force pairing: a level's crowd, bones and ground with
// bullets coming and going, and wide triggers that drive; and scenes where drivers would be too
// many, which the grid leaves to the sweep.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/driver_grid.h"
#include "brute_force_pairs.h"

namespace kiosa::test {
namespace {

// These numbers are the row and bit positions in the ignored masks.
enum Layer { kCrowd = 8, kBone = 9, kBullet = 10, kGround = 11, kZone = 12 };

/// Layers meet only in the listed pairs.
struct LayerMatrix {
  // Bit b of ignored[a] set means that layers a and b never pair.
  uint32_t ignored[kLayerCount];
  LayerMatrix(std::initializer_list<std::pair<int, int>> meeting) {
    // Starts with every pair ignored and then clears the bits of the listed ones. Both directions
    // are cleared to keep the matrix symmetric, as bruteForce() reads only one of them.
    for (uint32_t& m : ignored) m = ~0u;
    for (const auto& [a, b] : meeting) {
      ignored[a] &= ~maskOf(b);
      ignored[b] &= ~maskOf(a);
    }
  }
};

const LayerMatrix kLevel{{kBullet, kCrowd}, {kBullet, kBone}, {kBullet, kGround}, {kBone, kGround}, {kZone, kCrowd}};

struct Scene {
  std::vector<BroadPhaseEntry> entries;
  // Entries hold pointers into this vector, so it has its full length from the start and must not
  // grow. A scene can therefore have at most 4096 entries.
  std::vector<int> ids = std::vector<int>(4096);
  // A fixed seed, so a failing scene comes out the same on the next run.
  Random random{17};
  int nextBody = 0;

  void add(Vec3 centre, Vec3 half, int body, int layer, bool reacts) {
    entries.push_back({{centre - half, centre + half}, &ids[entries.size()], body, layer, reacts});
  }
  void addCrowd(int members, Vec3 offset = {}) {
    for (int i = 0; i < members; ++i) {
      // Rows of 20, one unit apart, from x = -10 and z = 10: member 25 stands at x = -5, z = 11.
      // Each member adds three entries with three different bodies, so the same-body rule drops
      // none of their pairs.
      const Vec3 at = offset + Vec3{float(i % 20) - 10, 0.9f, 10 + float(i / 20)};
      const int body = nextBody++;
      add(at, {0.36f, 0.91f, 0.36f}, body, kCrowd, true);                 // the trigger capsule
      add(at + Vec3{0, 0.4f, 0}, {0.2f, 0.5f, 0.2f}, nextBody++, kBone, false);  // bones, kinematic
      add(at + Vec3{0, 1.2f, 0}, {0.18f, 0.18f, 0.18f}, nextBody++, kBone, false);
    }
  }
  void addBullet(Vec3 offset = {}) {
    const Vec3 at = offset + Vec3{random.range(-10.5f, 10.5f), random.range(0.2f, 1.6f), random.range(8.0f, 40.0f)};
    add(at, {0.1f, 0.1f, 0.5f}, nextBody++, kBullet, true);
  }
  void step(float dz) {
    // Shifts only bounded entries narrower than 10 along x. The ground, the plane and the zones,
    // which are 10 or wider, stay, and the crowd and bullets move past them.
    for (BroadPhaseEntry& e : entries)
      if (broad::finite(e.bounds) && e.bounds.size().x < 10) e.bounds = e.bounds.translated({0, 0, dz});
  }
};

const LayerMatrix kBulletsMeetEachOther{{kBullet, kCrowd}, {kBullet, kBone}, {kBullet, kBullet}, {kBullet, kGround}};

struct Case {
  const char* name;
  int members, bullets;
  bool zones;         // wide triggers over the crowd that drive
  float farGroupAt;   // along z, a second crowd with bullets; 0 for none
  const uint32_t* ignored;
};

// Each scene must be paired by the grid itself, so a refusal fails the test. One grid and one
// broad phase serve the eight calls of a case, so whatever they keep from an earlier call must not
// spoil a later one.
TEST(DriverGrid, FewDriversGiveExactlyTheBruteForcePairsAsEntriesMoveComeAndGo) {
  const Case cases[] = {{"bullets among a crowd", 300, 60, false, 0, kLevel.ignored},
                        {"no bullet", 200, 0, false, 0, kLevel.ignored},
                        {"wide triggers over the crowd", 150, 20, true, 0, kLevel.ignored},
                        {"bullets among two crowds far apart, too many cells", 200, 40, false, 3e5f, kLevel.ignored},
                        {"bullets that meet each other", 200, 40, false, 0, kBulletsMeetEachOther.ignored}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    scene.add({0, -0.5f, 15}, {20, 0.5f, 20}, -1, kGround, false);                        // the ground
    scene.add({0, -1, 0}, Vec3::one() * geom::kUnbounded, -1, kGround, false);            // a plane
    // At ordinary cell sizes, a cell number taken from this coordinate would not fit in 32 bits.
    // The entry must not upset the pairs of the rest.
    scene.add({1e12f, 0, 0}, {1, 1, 1}, scene.nextBody++, kBullet, true);                 // far away
    if (c.zones) {
      scene.add({-5, 1, 15}, {5, 2, 10}, -1, kZone, true);
      scene.add({5, 1, 12}, {6, 2, 3}, -1, kZone, true);
    }
    scene.addCrowd(c.members);
    for (int i = 0; i < c.bullets; ++i) scene.addBullet();
    if (c.farGroupAt != 0) {
      scene.addCrowd(60, {0, 0, c.farGroupAt});
      for (int i = 0; i < 15; ++i) scene.addBullet({0, 0, c.farGroupAt});
    }
    // Half sizes of 0.1 at a distance of 0.15 overlap by 0.05. At height 3 they are above the
    // crowd and the other bullets, so they can pair only with each other, and only where the masks
    // let bullets meet.
    if (c.bullets > 0)  // two bullets that touch each other
      for (const float x : {0.0f, 0.15f}) scene.add({x, 3, 20}, {0.1f, 0.1f, 0.5f}, scene.nextBody++, kBullet, true);
    DriverGrid grid;
    BroadPhase broad;
    for (int call = 0; call < 8; ++call) {
      const Pairs expected = bruteForce(scene.entries, c.ignored);
      // Guards against a scene in which two empty lists would agree and prove nothing.
      if (c.bullets > 0 || c.zones) {
        ASSERT_FALSE(expected.empty()) << "the scene makes pairs";
      }
      Pairs found;
      ASSERT_TRUE(grid.findPairs(scene.entries, c.ignored, found)) << "call " << call;
      ASSERT_EQ(sorted(found), expected) << "call " << call;
      // found still holds the grid's pairs here, so the broad phase must replace the contents and
      // not append to them.
      broad.findPairs(scene.entries, c.ignored, found);
      ASSERT_EQ(sorted(found), expected) << "the broad phase, call " << call;
      scene.step(call % 2 ? 0.37f : -0.2f);
      // Entries leave and join only at the end, so the indices of the others stay and the freed
      // ids are used again without two entries sharing one.
      if (c.bullets > 0 && call == 3) scene.entries.erase(scene.entries.end() - 5, scene.entries.end());
      if (c.bullets > 0 && call == 5)
        for (int i = 0; i < 7; ++i) scene.addBullet();
    }
  }
}

// The grid keeps its choice of drivers and its axes between calls: changes that must undo either
// still give the brute-force pairs, in a scene with wide entries that do not drive.
TEST(DriverGrid, KeptDriversAndAxesFollowChangesOfLayersKindsAndSpread) {
  static const LayerMatrix bulletsMeetOnlyGround{{kBullet, kGround}, {kBone, kGround}, {kZone, kCrowd}};
  struct Change {
    const char* name;
    void (*apply)(Scene&, int call);  // before every call but the first
    // Picked by call % 2, so a change with two different masks switches on every call, not just
    // once.
    const uint32_t* ignored[2];       // on even and odd calls
  };
  const auto none = [](Scene&, int) {};
  const Change changes[] = {
      {"bullets come to meet the crowd, so they must drive", none, {bulletsMeetOnlyGround.ignored, kLevel.ignored}},
      {"a bullet and a member trade layers, the counts staying",
       [](Scene& scene, int call) { std::swap(scene.entries[size_t(2 + 3 * call)].layer, scene.entries.back().layer); },
       {kLevel.ignored, kLevel.ignored}},
      {"a zone on a body comes over the crowd, a kind of its own",
       [](Scene& scene, int call) {
         if (call == 3) scene.add({0, 0.9f, 14}, {1, 1, 1}, scene.nextBody++, kZone, true);
       },
       {kLevel.ignored, kLevel.ignored}},
      {"bullets grow past the drivers' share and go",
       [](Scene& scene, int call) {
         // The 250 bullets are the last entries until call 4 cuts them off again. In between, the
         // grid may refuse.
         if (call == 2)
           for (int i = 0; i < 250; ++i) scene.addBullet();
         if (call == 4) scene.entries.resize(scene.entries.size() - 250);
       },
       {kLevel.ignored, kLevel.ignored}},
      {"the scene turns from x and z to x and y",
       [](Scene& scene, int) {
         // Swapping y and z on each call after the first turns the scene back and forth between
         // the two planes, so kept axes go out of date each time.
         for (BroadPhaseEntry& e : scene.entries) {
           std::swap(e.bounds.min.y, e.bounds.min.z);
           std::swap(e.bounds.max.y, e.bounds.max.z);
         }
       },
       {kLevel.ignored, kLevel.ignored}},
      {"the entries come in reverse order",
       [](Scene& scene, int) { std::reverse(scene.entries.begin(), scene.entries.end()); },
       {kLevel.ignored, kLevel.ignored}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    Scene scene;
    scene.add({0, -0.5f, 15}, {20, 0.5f, 20}, -1, kGround, false);
    scene.add({-5, 1, 15}, {5, 2, 10}, -1, kZone, true);
    // Members begin at entry 2, after the ground and the zone, with three entries each. The change
    // that trades layers relies on this: 2 + 3 * call is the capsule of member number call, and
    // the last entry is a bullet.
    scene.addCrowd(300);
    scene.add({0, 1, 14}, {10, 0.1f, 0.1f}, scene.nextBody++, kBone, false);   // a beam across the crowd
    scene.add({2, 0.9f, 16}, {0.4f, 0.9f, 6}, scene.nextBody++, kCrowd, true);  // a long member
    for (int i = 0; i < 60; ++i) scene.addBullet();
    DriverGrid grid;
    BroadPhase broad;
    int gridCalls = 0;
    for (int call = 0; call < 8; ++call) {
      if (call > 0) change.apply(scene, call);
      const uint32_t* ignored = change.ignored[call % 2];
      const Pairs expected = bruteForce(scene.entries, ignored);
      ASSERT_FALSE(expected.empty());
      Pairs found;
      // The grid may decline a call, but when it accepts one its pairs must be exact. The broad
      // phase has to be right either way.
      if (grid.findPairs(scene.entries, ignored, found)) {
        ++gridCalls;
        ASSERT_EQ(sorted(found), expected) << "call " << call;
      }
      broad.findPairs(scene.entries, ignored, found);
      ASSERT_EQ(sorted(found), expected) << "the broad phase, call " << call;
      scene.step(0.3f);
    }
    // Without this bound, a grid that refused each call would pass.
    EXPECT_GE(gridCalls, 4) << "the grid paired most calls";
  }
}

// Everything meets everything, or the drivers are a large share: the sweep does it.
TEST(DriverGrid, LeavesScenesWithManyDriversToTheSweep) {
  const LayerMatrix bulletsMeetEachOther{{kBullet, kCrowd}, {kBullet, kBullet}};
  struct Refusal {
    const char* name;
    const uint32_t* ignored;
    int members, bullets;
  };
  // All bits are clear, so no pair of layers is ignored.
  const uint32_t meetAll[kLayerCount] = {};
  // The second scene has 120 bullets among 420 entries, over a quarter, against 40 odd among more
  // than 600 in the scene above that the grid accepts. The third has only 32 entries.
  const Refusal refusals[] = {{"every layer meets every layer", meetAll, 100, 10},
                              {"many bullets that meet each other", bulletsMeetEachOther.ignored, 100, 120},
                              {"too few entries", kLevel.ignored, 10, 2}};
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    Scene scene;
    scene.addCrowd(r.members);
    for (int i = 0; i < r.bullets; ++i) scene.addBullet();
    DriverGrid grid;
    Pairs found;
    EXPECT_FALSE(grid.findPairs(scene.entries, r.ignored, found));
    // A refusal leaves the output untouched, so the caller can go on to the sweep with the same
    // list.
    EXPECT_TRUE(found.empty());
    BroadPhase broad;
    broad.findPairs(scene.entries, r.ignored, found);
    EXPECT_EQ(sorted(found), bruteForce(scene.entries, r.ignored));
  }
}

}  // namespace
}  // namespace kiosa::test
