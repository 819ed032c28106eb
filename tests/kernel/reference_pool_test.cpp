/*
 * Drives the static ReferencePool through acquire, release, add, remove and clear, and checks the
 * objects handed back, the per-type counters and the messages raised. The pool is process-wide
 * state, so the fixture resets it on both sides of a test and the counts start from zero. Objects
 * travel as unique_ptr: Acquire gives ownership to the test and Release moves it back, while raw
 * pointers serve to compare identity or to imitate a second release. Error cases go through
 * MessageOf, which turns a raised Exception into text.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "kernel/base/exception.h"
#include "kernel/pool/reference_pool.h"

namespace Zun::PoolTest {

struct Item : IReference {
  int value = 0;
  void Clear() override { value = 0; }
};
struct SubItem : Item {};
// Keeps a pure virtual method, so ReferenceType can describe it but nothing can construct it.
struct AbstractItem : IReference {
  virtual void Extra() = 0;
};
// A concrete class without the IReference base, which Acquire has to refuse in both modes.
struct Plain {};

class ReferencePoolTest : public ::testing::Test {
 protected:
  void SetUp() override { ReferencePool::Reset(); }
  void TearDown() override { ReferencePool::Reset(); }
};

// Catches Exception alone, so another exception type escapes and fails the test. The text for a
// quiet call differs from an empty message.
std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Exception& e) {
    return e.what();
  }
  return "(no exception)";
}

TEST_F(ReferencePoolTest, HandsOutFreeObjectsOldestFirstAndCleared) {
  auto a = ReferencePool::Acquire<Item>();
  auto b = ReferencePool::Acquire<Item>();
  // The addresses are taken now because the moves into Release leave a and b null.
  Item* rawA = a.get();
  Item* rawB = b.get();
  a->value = 1;
  b->value = 2;
  ReferencePool::Release(std::move(a));
  ReferencePool::Release(std::move(b));
  auto first = ReferencePool::Acquire<Item>();
  auto second = ReferencePool::Acquire<Item>();
  EXPECT_EQ(first.get(), rawA);
  EXPECT_EQ(second.get(), rawB);
  EXPECT_EQ(first->value, 0);
  EXPECT_EQ(second->value, 0);
}

TEST_F(ReferencePoolTest, ConstructsOnAnEmptyQueueAndCounts) {
  auto a = ReferencePool::Acquire<Item>();
  ReferenceCollectionInfo info = ReferencePool::Info<Item>();
  EXPECT_EQ(info.AddReferenceCount, 1);
  EXPECT_EQ(info.AcquireReferenceCount, 1);
  EXPECT_EQ(info.UsingReferenceCount, 1);
  ReferencePool::Release(std::move(a));
  info = ReferencePool::Info<Item>();
  EXPECT_EQ(info.UsingReferenceCount, 0);
  EXPECT_EQ(info.ReleaseReferenceCount, 1);
  EXPECT_EQ(info.UnusedReferenceCount, 1);
}

TEST_F(ReferencePoolTest, SecondReleaseOfAFreeObjectNeverQueuesItTwice) {
  for (bool strict : {false, true}) {
    // Without this reset the counts of the first round would carry into the second.
    ReferencePool::Reset();
    ReferencePool::SetEnableStrictCheck(strict);
    auto a = ReferencePool::Acquire<Item>();
    Item* raw = a.get();
    ReferencePool::Release(std::move(a));
    // A caller that kept the raw pointer hands the object back again.
    std::string message = MessageOf([&] { ReferencePool::Release(std::unique_ptr<IReference>(raw)); });
    EXPECT_EQ(message, strict ? "The reference has been released." : "(no exception)");
    EXPECT_EQ(ReferencePool::Info<Item>().UnusedReferenceCount, 1);
    EXPECT_EQ(ReferencePool::Info<Item>().ReleaseReferenceCount, 1);
  }
  // The sanitizer build shows that ClearAll in Reset frees the object once.
}

TEST_F(ReferencePoolTest, ReleaseOfNothingRaisesInEitherMode) {
  for (bool strict : {false, true}) {
    ReferencePool::SetEnableStrictCheck(strict);
    EXPECT_EQ(MessageOf([] { ReferencePool::Release(nullptr); }), "Reference is invalid.");
  }
}

TEST_F(ReferencePoolTest, StrictAcquireByDescriptorChecksTheType) {
  struct Case {
    const ReferenceType* type;
    bool strict;
    const char* message;
  };
  // A null descriptor gets a different text in each mode, while Plain gets the same one in both.
  const Case cases[] = {
      {nullptr, true, "Reference type is invalid."},
      {nullptr, false, "ReferenceType is invalid."},
      {&ReferenceType::Of<AbstractItem>(), true, "Reference type is not a non-abstract class type."},
      {&ReferenceType::Of<int>(), true, "Reference type is not a non-abstract class type."},
      {&ReferenceType::Of<Plain>(), true, "Reference type 'Zun.PoolTest.Plain' is invalid."},
      {&ReferenceType::Of<Plain>(), false, "Reference type 'Zun.PoolTest.Plain' is invalid."},
  };
  for (const Case& c : cases) {
    ReferencePool::SetEnableStrictCheck(c.strict);
    EXPECT_EQ(MessageOf([&] { ReferencePool::Acquire(c.type); }), c.message);
  }
  ReferencePool::SetEnableStrictCheck(true);
  auto item = ReferencePool::Acquire(&ReferenceType::Of<Item>());
  EXPECT_NE(dynamic_cast<Item*>(item.get()), nullptr);
}

TEST_F(ReferencePoolTest, RemoveDropsAtMostWhatIsFree) {
  ReferencePool::Add<Item>(3);
  EXPECT_EQ(ReferencePool::Info<Item>().AddReferenceCount, 3);
  // Asks for 10 with 3 free: 3 are dropped and counted, and the excess raises nothing.
  ReferencePool::Remove(&ReferenceType::Of<Item>(), 10);
  ReferenceCollectionInfo info = ReferencePool::Info<Item>();
  EXPECT_EQ(info.RemoveReferenceCount, 3);
  EXPECT_EQ(info.UnusedReferenceCount, 0);
  ReferencePool::Add<Item>(2);
  ReferencePool::RemoveAll<Item>();
  // The counter runs on across calls: 3 from Remove plus 2 from RemoveAll.
  EXPECT_EQ(ReferencePool::Info<Item>().RemoveReferenceCount, 5);
}

TEST_F(ReferencePoolTest, ClearAllEmptiesTheTableAndLaterReleasesFileAgain) {
  auto inUse = ReferencePool::Acquire<Item>();
  // inUse is still out, so this builds a second object and leaves it free for ClearAll to drop.
  ReferencePool::Release(ReferencePool::Acquire<Item>());
  ReferencePool::ClearAll();
  EXPECT_EQ(ReferencePool::Count(), 0);
  ReferencePool::Release(std::move(inUse));
  EXPECT_EQ(ReferencePool::Info<Item>().UnusedReferenceCount, 1);
  auto again = ReferencePool::Acquire<SubItem>();
  EXPECT_EQ(ReferencePool::Info<SubItem>().AddReferenceCount, 1);
}

TEST_F(ReferencePoolTest, FilesASubclassUnderItsOwnType) {
  // The static type is Item but the object is a SubItem; Release must file by the dynamic type.
  std::unique_ptr<Item> sub = std::make_unique<SubItem>();
  ReferencePool::Release(std::move(sub));
  EXPECT_EQ(ReferencePool::Info<SubItem>().UnusedReferenceCount, 1);
  EXPECT_EQ(ReferencePool::Info<Item>().UnusedReferenceCount, 0);
}

TEST_F(ReferencePoolTest, AcquireAndReleaseFromManyThreads) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 500; ++i) {
        auto a = ReferencePool::Acquire<Item>();
        a->value = i;
        ReferencePool::Release(std::move(a));
      }
    });
  }
  for (auto& t : threads) t.join();
  ReferenceCollectionInfo info = ReferencePool::Info<Item>();
  EXPECT_EQ(info.UsingReferenceCount, 0);
  EXPECT_EQ(info.AcquireReferenceCount, 2000);
  // The number of objects built depends on how the threads interleave, so it is compared with the
  // free count, not with a fixed number.
  EXPECT_EQ(info.UnusedReferenceCount, info.AddReferenceCount);
}

}  // namespace Zun::PoolTest
