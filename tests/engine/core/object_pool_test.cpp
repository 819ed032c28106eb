// Places of the object pool: alignment, reuse lowest address first, one size class per slab, and
// the sizes the pool does not hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/object_pool.h"

namespace kiosa {
namespace {

uintptr_t address(const void* p) { return reinterpret_cast<uintptr_t>(p); }
uintptr_t slabOf(const void* p) { return address(p) & ~(uintptr_t{ObjectPool::kSlabBytes} - 1); }

class ObjectPoolTest : public ::testing::Test {
 protected:
  ~ObjectPoolTest() override {
    for (auto [place, size] : held_) pool_.release(place, size);
    pool_.releaseSlabs();
  }
  void* take(size_t size) {
    void* place = pool_.allocate(size);
    held_.emplace_back(place, size);
    return place;
  }
  /// Gives back the places taken, in a scrambled order; returns their addresses, sorted.
  std::vector<uintptr_t> giveBackScrambled() {
    std::shuffle(held_.begin(), held_.end(), std::mt19937(7));
    std::vector<uintptr_t> addresses;
    for (auto [place, size] : held_) {
      addresses.push_back(address(place));
      pool_.release(place, size);
    }
    held_.clear();
    std::sort(addresses.begin(), addresses.end());
    return addresses;
  }

  ObjectPool pool_;
  std::vector<std::pair<void*, size_t>> held_;
};

TEST_F(ObjectPoolTest, PlacesAreAlignedDistinctAndOneSizeClassPerSlab) {
  const size_t sizes[] = {0, 1, 15, 16, 17, 32, 48, 100, 128, 129, 200, 1000, ObjectPool::kMaxPooledSize};
  std::vector<std::pair<uintptr_t, size_t>> places;  // address, size
  for (int round = 0; round < 500; ++round) {
    for (size_t size : sizes) {
      void* place = take(size);
      std::memset(place, 0xAB, size);
      places.emplace_back(address(place), size);
    }
  }
  std::sort(places.begin(), places.end());
  std::map<uintptr_t, size_t> placeBytesBySlab;
  for (size_t i = 0; i < places.size(); ++i) {
    const auto [at, size] = places[i];
    EXPECT_EQ(at % (size > ObjectPool::kLineFrom ? ObjectPool::kLine : ObjectPool::kGranule), 0u) << size;
    if (i + 1 < places.size()) {
      EXPECT_LE(at + std::max<size_t>(size, 1), places[i + 1].first) << "places overlap";
    }
    const size_t placeBytes = ObjectPool::placeBytes(size);
    const auto [slab, inserted] = placeBytesBySlab.emplace(slabOf(reinterpret_cast<void*>(at)), placeBytes);
    EXPECT_EQ(slab->second, placeBytes) << "sizes of different classes share a slab";
  }
}

TEST_F(ObjectPoolTest, FreedPlacesAreReusedLowestAddressFirstAcrossSlabs) {
  // Three full slabs of 48-byte places: the places of a slab are those taken before a second one.
  while (pool_.slabCount() < 2) take(48);
  const size_t kCount = 3 * (held_.size() - 1);
  while (held_.size() < kCount) take(48);
  const size_t slabs = pool_.slabCount();
  ASSERT_EQ(slabs, 3u);
  const std::vector<uintptr_t> freed = giveBackScrambled();

  std::vector<uintptr_t> reused;
  for (size_t i = 0; i < kCount; ++i) reused.push_back(address(take(40)));  // same class
  EXPECT_EQ(reused, freed) << "not the same places, or not lowest address first";
  EXPECT_EQ(pool_.slabCount(), slabs);

  // A few places freed in the middle come back in address order, before any other.
  std::vector<uintptr_t> some;
  for (size_t i : {kCount - 5, size_t{10}, kCount / 2}) {
    some.push_back(address(held_[i].first));
    pool_.release(held_[i].first, held_[i].second);
  }
  std::sort(some.begin(), some.end());
  for (uintptr_t expected : some) EXPECT_EQ(address(pool_.allocate(33)), expected);  // held_ still gives them back
}

TEST_F(ObjectPoolTest, SizesBeyondTheLimitTakeNoSlabAndSizeZeroGetsAPlace) {
  void* large = take(ObjectPool::kMaxPooledSize + 1);
  std::memset(large, 1, ObjectPool::kMaxPooledSize + 1);
  EXPECT_EQ(pool_.slabCount(), 0u);

  void* a = take(0);
  void* b = take(0);
  EXPECT_NE(a, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(slabOf(a), slabOf(b));
  EXPECT_EQ(pool_.slabCount(), 1u);
}

// Objects use the pool: after a set of them is deleted, a new set of the same sizes is laid out in
// creation order, whatever order the old one was deleted in.
TEST(ObjectPlaces, ARebuiltSetOfObjectsIsLaidOutInCreationOrder) {
  if (!kObjectsPooled) GTEST_SKIP() << "objects come from ::operator new under AddressSanitizer";
  struct Small : Object {
    char bytes[24];
  };
  struct Large : Object {
    char bytes[200];
  };
  auto build = [] {
    std::vector<std::unique_ptr<Object>> objects;
    for (int i = 0; i < 2000; ++i) {
      objects.push_back(std::make_unique<Small>());
      if (i % 3 == 0) objects.push_back(std::make_unique<Large>());
    }
    return objects;
  };
  auto addressesOf = [](const std::vector<std::unique_ptr<Object>>& objects, bool large) {
    std::vector<uintptr_t> addresses;
    for (const auto& o : objects) {
      if ((dynamic_cast<const Large*>(o.get()) != nullptr) == large) addresses.push_back(address(o.get()));
    }
    return addresses;
  };

  auto first = build();
  std::shuffle(first.begin(), first.end(), std::mt19937(3));
  first.clear();
  const auto second = build();
  for (bool large : {false, true}) {
    const std::vector<uintptr_t> addresses = addressesOf(second, large);
    EXPECT_TRUE(std::is_sorted(addresses.begin(), addresses.end())) << (large ? "large" : "small");
  }
}

}  // namespace
}  // namespace kiosa
