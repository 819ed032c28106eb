/*
 * Checks ObjectPool on its own and IObjectPoolManager through the module system. The tests wrap
 * assets in TestObject, register them in a pool and compare what the wrappers wrote to one shared
 * Journal, so the order of spawns and releases is tested as well as the result. Wall-clock time,
 * which decides how long an object has been idle, moves when a test changes its own millisecond
 * counter. The auto-release timer is separate and advances with the seconds passed to Update.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "kernel/pool/object_pool.h"
#include "kernel/pool/object_pool_manager.h"
#include "kernel/register_kernel_tool_types.h"
#include "kernel_fixture.h"
#include "kernel/pool/reference_pool.h"
#include "raised_message.h"

namespace Zun::pooltest {

using Testing::RaisedMessage;

/// A stand-in for an asset: any engine object.
class TestAsset final : public kiosa::Object {};

/// Everything the pool's wrappers report, in order.
struct Journal {
  std::vector<std::string> lines;
  static Journal& Get() {
    // Built on first use and kept until the process ends, so lines left by one test are still
    // there for the next unless its SetUp clears them.
    static Journal journal;
    return journal;
  }
};

class TestObject final : public ObjectBase {
 public:
  // Takes a wrapper from the reference pool and gives the caller ownership. The wrapper may be a
  // recycled one, so name, target, priority and the releasable flag are all set here. Initialize
  // raises on a missing target, in which case nothing is returned.
  static std::unique_ptr<TestObject> Create(std::string_view name, const ObjectTarget& target, int priority = 0,
                                            bool releasable = true) {
    std::unique_ptr<TestObject> object = ReferencePool::Acquire<TestObject>();
    object->Initialize(name, target, priority);
    object->releasable_ = releasable;
    return object;
  }
  // False shields the object from ReleaseAllUnused and ReleaseObject, but not from Shutdown.
  bool CustomCanReleaseFlag() const override { return releasable_; }
  void OnSpawn() override { Journal::Get().lines.push_back("spawn " + Name()); }
  void OnUnspawn() override { Journal::Get().lines.push_back("unspawn " + Name()); }
  // The prefix records which path ended the object: a pool shutdown writes "shutdown a", any other
  // release "release a".
  void Release(bool isShutdown) override {
    Journal::Get().lines.push_back((isShutdown ? "shutdown " : "release ") + Name());
  }
  void Clear() override {
    ObjectBase::Clear();
    // Back to the default, so a recycled wrapper does not carry a protected state into its next
    // use.
    releasable_ = true;
  }

 private:
  bool releasable_ = true;
};

using Pool = ObjectPool<TestObject>;
// Given as both float times of a pool, it keeps the timer and the expiry out of play until a test
// sets them.
constexpr float kNever = std::numeric_limits<float>::max();

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReferencePool::Reset();
    Journal::Get().lines.clear();
    // The clock reads the member on each call, so changing nowMs_ is enough to move time.
    player_.wallClock().nowMs = [this] { return nowMs_; };
  }
  void TearDown() override { ReferencePool::Reset(); }

  // Capacity is the largest int and both times are kNever, so nothing is released by a limit until
  // a test lowers the ones it is about.
  std::unique_ptr<Pool> MakePool(bool multi = false) {
    return std::make_unique<Pool>("Pool", multi, kNever, std::numeric_limits<int>::max(), kNever, 0);
  }
  /// A new target, kept alive by the fixture.
  ObjectTarget NewTarget() { return ObjectTarget(assets_.emplace_back(std::make_unique<TestAsset>()).get()); }
  void AdvanceSeconds(double seconds) { nowMs_ += static_cast<int64_t>(seconds * 1000); }
  // Empties the journal while returning it, so each call yields the lines written since the last
  // one.
  std::vector<std::string> TakeJournal() { return std::exchange(Journal::Get().lines, {}); }

  /// Registers unused objects named by `names`, one second apart, oldest first.
  std::map<std::string, ObjectTarget> RegisterUnused(Pool& pool, const std::vector<std::string>& names,
                                                    const std::vector<int>& priorities = {}) {
    std::map<std::string, ObjectTarget> targets;
    for (std::size_t i = 0; i < names.size(); ++i) {
      ObjectTarget target = NewTarget();
      // `priorities` must be empty, meaning 0 for all, or give one value for each name.
      pool.Register(TestObject::Create(names[i], target, priorities.empty() ? 0 : priorities[i]), false);
      targets[names[i]] = target;
      // After three names the objects are 3, 2 and 1 seconds old, so no two tie on last use.
      AdvanceSeconds(1);
    }
    TakeJournal();
    return targets;
  }

  kiosa::Player player_;
  int64_t nowMs_ = 1'700'000'000'000;
  // Owns the targets, as ObjectTarget is built from a raw pointer. Holding them by unique_ptr
  // keeps their addresses fixed when the vector grows.
  std::vector<std::unique_ptr<TestAsset>> assets_;
};

TEST_F(ObjectPoolTest, SingleSpawnHandsAnObjectToOneUserAtATime) {
  auto pool = MakePool();
  ObjectTarget target = NewTarget();
  pool->Register(TestObject::Create("a", target), false);
  TestObject* first = pool->Spawn("a");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Target(), target);
  EXPECT_FALSE(pool->CanSpawn("a"));
  // Null covers both failures: "a" is in use and "b" was never registered.
  EXPECT_EQ(pool->Spawn("a"), nullptr);
  EXPECT_EQ(pool->Spawn("b"), nullptr);
  pool->Unspawn(target);
  EXPECT_EQ(pool->Spawn("a"), first);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"spawn a", "unspawn a", "spawn a"}));
}

TEST_F(ObjectPoolTest, MultiSpawnHandsTheSameObjectToEveryUser) {
  auto pool = MakePool(true);
  ObjectTarget target = NewTarget();
  pool->Register(TestObject::Create("a", target), true);
  EXPECT_EQ(pool->Spawn("a"), pool->Spawn("a"));
  // Registering with true already counts as one use, and the two spawns make it 3.
  EXPECT_EQ(pool->FindRecord(target)->SpawnCount(), 3);
  pool->Unspawn(target);
  EXPECT_EQ(pool->FindRecord(target)->SpawnCount(), 2);
}

TEST_F(ObjectPoolTest, SpawnTakesTheFirstFreeObjectOfTheNameInRegistrationOrder) {
  auto pool = MakePool();
  ObjectTarget t1 = NewTarget(), t2 = NewTarget(), t3 = NewTarget();
  pool->Register(TestObject::Create("a", t1), true);
  pool->Register(TestObject::Create("a", t2), false);
  pool->Register(TestObject::Create("a", t3), false);
  // t1 was registered in use, so the search passes over it and takes t2.
  EXPECT_EQ(pool->Spawn("a")->Target(), t2);
  EXPECT_EQ(pool->Spawn("a")->Target(), t3);
  EXPECT_EQ(pool->Spawn("a"), nullptr);
  ObjectTarget unnamed = NewTarget();
  pool->Register(TestObject::Create("", unnamed), false);
  EXPECT_EQ(pool->Spawn()->Target(), unnamed);
}

TEST_F(ObjectPoolTest, ObjectsFreedInAnyOrderAreSpawnedAgainInRegistrationOrder) {
  auto pool = MakePool();
  std::vector<ObjectTarget> t;
  for (int i = 0; i < 4; ++i) {
    t.push_back(NewTarget());
    pool->Register(TestObject::Create("a", t.back()), true);
  }
  pool->Register(TestObject::Create("b", NewTarget()), false);
  // This leaves t[1] in use. With t[0] then released, the next spawns must give t[2] and t[3].
  for (int i : {2, 0, 3}) pool->Unspawn(t[static_cast<size_t>(i)]);
  EXPECT_TRUE(pool->ReleaseObject(t[0]));
  EXPECT_EQ(pool->Spawn("a")->Target(), t[2]);
  EXPECT_EQ(pool->Spawn("a")->Target(), t[3]);
  EXPECT_EQ(pool->Spawn("a"), nullptr) << "the released one is gone, the other is in use";
  // t[3] is freed before t[1], yet t[1] comes back first: registration order decides, not the
  // order of freeing.
  pool->Unspawn(t[3]);
  pool->Unspawn(t[1]);
  EXPECT_EQ(pool->Spawn("a")->Target(), t[1]);
  EXPECT_NE(pool->Spawn("b"), nullptr);
}

struct CapacityPassCase {
  const char* what;
  std::vector<int> priorities;  // of objects "o0", "o1", ... registered one second apart
  std::vector<std::string> inUse;
  std::vector<std::string> released;
};

TEST_F(ObjectPoolTest, RegisterPastCapacityReleasesByPriorityThenLeastRecentUse) {
  const CapacityPassCase cases[] = {
      {"equal priorities: the oldest", {0, 0, 0}, {}, {"o0"}},
      {"the lowest priority first", {2, 1, 3}, {}, {"o1"}},
      {"negative priorities are lower", {0, -1, 0}, {}, {"o1"}},
      {"objects in use are never released", {0, 0, 0}, {"o0"}, {"o1"}},
      {"nothing unused: nothing released", {0, 0, 0}, {"o0", "o1", "o2"}, {}},
  };
  for (const CapacityPassCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto pool = MakePool();
    pool->SetCapacity(3);
    auto targets = RegisterUnused(*pool, {"o0", "o1", "o2"}, c.priorities);
    for (const std::string& name : c.inUse) pool->Spawn(name);
    TakeJournal();
    // Registered in use, so the new object cannot be chosen itself. A count of 4 against a
    // capacity of 3 asks for one release; with priorities 2, 1, 3 that is o1. The spawn line comes
    // first because the pass runs after the object is in.
    pool->Register(TestObject::Create("new", NewTarget()), true);
    std::vector<std::string> expected{"spawn new"};
    for (const std::string& name : c.released) expected.push_back("release " + name);
    EXPECT_EQ(TakeJournal(), expected);
    // Capacity is a soft limit: when all objects are in use the pool stays at 4.
    EXPECT_EQ(pool->Count(), 4 - static_cast<int>(c.released.size()));
  }
}

TEST_F(ObjectPoolTest, AtCapacityAPassReleasesOnlyExpiredObjects) {
  auto pool = MakePool();
  pool->SetExpireTime(60);
  pool->Register(TestObject::Create("old", NewTarget()), false);
  AdvanceSeconds(10);
  pool->Register(TestObject::Create("edge", NewTarget()), false);
  AdvanceSeconds(20);
  pool->Register(TestObject::Create("young", NewTarget()), false);
  AdvanceSeconds(50);  // idle: old 80 s, edge 70 s, young 50 s
  pool->SetExpireTime(70);  // an idle time equal to the expire time counts as expired
  EXPECT_TRUE(TakeJournal().empty());  // far below capacity: no pass acts
  // The count now equals the capacity, which lets a pass act, but no object is surplus. So only
  // the expired ones go, here the later registered first, and young stays at 50 s.
  pool->SetCapacity(3);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"release edge", "release old"}));
  EXPECT_EQ(pool->Count(), 1);
}

TEST_F(ObjectPoolTest, BelowCapacityAPassReleasesNothingAndTheTimerKeepsRunning) {
  auto pool = MakePool();
  pool->SetCapacity(2);
  pool->SetExpireTime(60);
  pool->SetAutoReleaseInterval(10);
  // Ends up idle for 71 s, one second from the helper and 70 from the next line, against an expire
  // time of 60.
  RegisterUnused(*pool, {"old"});
  AdvanceSeconds(70);
  pool->Update(11, 11);  // interval passed, below capacity: nothing
  pool->Release();
  EXPECT_TRUE(TakeJournal().empty());
  pool->Register(TestObject::Create("fresh", NewTarget()), false);  // at capacity, not past it
  EXPECT_TRUE(TakeJournal().empty());
  pool->Update(0.01f, 0.01f);  // the timer still stands past the interval: the pass runs now
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"release old"}));
  pool->Update(5, 5);  // the pass reset the timer
  EXPECT_EQ(pool->Count(), 1);
}

TEST_F(ObjectPoolTest, ExpiredObjectsAreAllReleasedWhateverTheCount) {
  auto pool = MakePool();
  pool->SetExpireTime(60);
  RegisterUnused(*pool, {"a", "b", "c"});
  pool->Spawn("b");
  AdvanceSeconds(70);
  TakeJournal();
  // Asks for one release, yet a (idle 73 s) and c (71 s) are both past 60 s and both go. An
  // explicit count acts even far below capacity, unlike the bare Release() in the test above.
  pool->Release(1);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"release c", "release a"}));
  EXPECT_EQ(pool->Count(), 1);
}

TEST_F(ObjectPoolTest, ReleaseAllUnusedKeepsObjectsInUseAndProtectedOnes) {
  auto pool = MakePool();
  ObjectTarget kept = NewTarget();
  pool->Register(TestObject::Create("kept", kept, 0, false), false);
  RegisterUnused(*pool, {"a", "b"});
  pool->Spawn("a");
  TakeJournal();
  // Just b counts: a is in use and kept refuses through its flag.
  EXPECT_EQ(pool->CanReleaseCount(), 1);
  pool->ReleaseAllUnused();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"release b"}));
  EXPECT_FALSE(pool->ReleaseObject(kept));
  EXPECT_EQ(pool->Count(), 2);
}

TEST_F(ObjectPoolTest, CapacityAndExpireSettersRunAPassOnlyOnChange) {
  auto pool = MakePool();
  RegisterUnused(*pool, {"a", "b", "c"});
  pool->SetCapacity(3);
  pool->SetCapacity(3);
  EXPECT_TRUE(TakeJournal().empty());
  // Two of three are surplus, and with equal priorities the least recently used go first.
  pool->SetCapacity(1);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"release a", "release b"}));
  EXPECT_EQ(RaisedMessage([&] { pool->SetCapacity(-1); }), "Capacity is invalid.");
  EXPECT_EQ(RaisedMessage([&] { pool->SetExpireTime(-0.5f); }), "ExpireTime is invalid.");
  EXPECT_EQ(pool->Capacity(), 1);
}

TEST_F(ObjectPoolTest, UnspawnStrongReleasesAtOnce) {
  auto pool = MakePool();
  ObjectTarget target = NewTarget();
  pool->Register(TestObject::Create("a", target), true);
  RegisterUnused(*pool, {"b"});
  // b is unused too but stays, because the release is aimed at one target and is not a pass over
  // the pool.
  pool->UnspawnStrong(target);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"unspawn a", "release a"}));
  EXPECT_EQ(pool->Count(), 1);
  EXPECT_EQ(pool->FindRecord(target), nullptr);
}

TEST_F(ObjectPoolTest, UnspawnFailures) {
  auto pool = MakePool();
  ObjectTarget registered = NewTarget();
  pool->Register(TestObject::Create("a", registered), false);
  TakeJournal();
  kiosa::SceneObject* stranger = kiosa::SceneObject::create("Stranger");
  EXPECT_EQ(RaisedMessage([&] { pool->Unspawn(ObjectTarget(stranger)); }),
            "Can not find target in object pool 'Zun.pooltest.TestObject.Pool', target type is "
            "'kiosa.SceneObject', target value is 'Stranger'.");
  EXPECT_EQ(RaisedMessage([&] { pool->Unspawn(ObjectTarget()); }), "Target is invalid.");
  // The cast chooses the overload for a wrapper pointer; the line above uses the one for a target.
  EXPECT_EQ(RaisedMessage([&] { pool->Unspawn(static_cast<const TestObject*>(nullptr)); }), "Object is invalid.");
  // Unspawning an object nobody holds raises before the object hears of it.
  EXPECT_EQ(RaisedMessage([&] { pool->Unspawn(registered); }), "Object 'a' spawn count is less than 0.");
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_EQ(pool->FindRecord(registered)->SpawnCount(), 0);
}

TEST_F(ObjectPoolTest, RegisterChecksBeforeChangingAnything) {
  auto pool = MakePool();
  ObjectTarget target = NewTarget();
  pool->Register(TestObject::Create("a", target), false);
  EXPECT_EQ(RaisedMessage([&] { pool->Register(TestObject::Create("b", target), true); }),
            "Target is already in object pool 'Zun.pooltest.TestObject.Pool'.");
  EXPECT_EQ(RaisedMessage([&] { pool->Register(nullptr, true); }), "Object is invalid.");
  EXPECT_EQ(pool->Count(), 1);
  // The refused name must not have reached the lookup by name either.
  EXPECT_EQ(pool->Spawn("b"), nullptr);
  EXPECT_EQ(pool->Spawn("a")->Target(), target);
  // The refused wrapper went back to the reference pool, cleared.
  EXPECT_EQ(ReferencePool::Info<TestObject>().UnusedReferenceCount, 1);
}

TEST_F(ObjectPoolTest, WrappersAndRecordsAreRecycled) {
  auto pool = MakePool();
  pool->SetCapacity(0);
  // Each registration makes the count 1 against a capacity of 0, so the unused object is released
  // at once and its wrapper is free again for the next Create.
  for (int i = 0; i < 3; ++i) pool->Register(TestObject::Create("a", NewTarget()), false);
  ReferenceCollectionInfo info = ReferencePool::Info<TestObject>();
  EXPECT_EQ(info.AddReferenceCount, 1);  // one wrapper made, then reused
  EXPECT_EQ(info.UnusedReferenceCount, 1);
}

TEST_F(ObjectPoolTest, ShutdownReleasesEveryObjectInUseOrNot) {
  auto pool = MakePool();
  pool->Register(TestObject::Create("used", NewTarget()), true);
  pool->Register(TestObject::Create("kept", NewTarget(), 0, false), false);
  RegisterUnused(*pool, {"free"});
  pool->Shutdown();
  // Objects go in registration order, and neither use nor the protected flag matters.
  // RegisterUnused has already dropped the "spawn used" line.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"shutdown used", "shutdown kept", "shutdown free"}));
  EXPECT_EQ(pool->Count(), 0);
  pool.reset();
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(ObjectPoolTest, AHugeExpireTimeNeverOverflowsTheThreshold) {
  auto pool = MakePool();
  // Subtracting this many seconds from now leaves the range of UtcTime. The threshold must stop at
  // the minimum; had it wrapped into the future, both objects would look expired.
  pool->SetExpireTime(3e30f);
  RegisterUnused(*pool, {"a", "b"});
  AdvanceSeconds(1e6);
  // Brings the pool to capacity, so that the expiry check really runs.
  pool->SetCapacity(2);
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_EQ(SubtractClamped(UtcTime(std::chrono::milliseconds(0)), 1e300), UtcTime::min());
}

TEST_F(ObjectPoolTest, AReleasedTargetThatDiedElsewhereIsStillDropped) {
  auto pool = MakePool();
  auto asset = std::make_unique<TestAsset>();
  ObjectTarget target(asset.get());
  pool->Register(TestObject::Create("a", target), true);
  asset.reset();
  EXPECT_FALSE(target.alive());
  // The record has to be found through a handle whose asset is gone, otherwise it would stay
  // behind in the pool.
  pool->UnspawnStrong(target);
  EXPECT_EQ(pool->Count(), 0);
}

TEST_F(ObjectPoolTest, InitializeRejectsAMissingTarget) {
  EXPECT_EQ(RaisedMessage([] { TestObject::Create("name", ObjectTarget()); }), "Target 'name' is invalid.");
}

TEST_F(ObjectPoolTest, NamesPrintWithTheObjectType) {
  EXPECT_EQ(MakePool()->FullName(), "Zun.pooltest.TestObject.Pool");
  EXPECT_EQ(Pool("", false, kNever, 10, kNever, 0).FullName(), "Zun.pooltest.TestObject");
}

class ObjectPoolManagerTest : public Testing::KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    registerKernelToolTypes(kiosa::rt::registry());
    Journal::Get().lines.clear();
  }
  IObjectPoolManager& Manager() { return *ModuleEntry::GetModule<IObjectPoolManager>(); }
  ObjectTarget NewTarget() { return ObjectTarget(assets_.emplace_back(std::make_unique<TestAsset>()).get()); }

  std::vector<std::unique_ptr<TestAsset>> assets_;
};

// A second wrapper type, for showing that pools with one name but different types stay apart.
class OtherObject final : public ObjectBase {
 public:
  void Release(bool) override {}
};

TEST_F(ObjectPoolManagerTest, IsAModuleOfPriorityFiveReadyAtOnce) {
  IObjectPoolManager& manager = Manager();
  auto* module = dynamic_cast<ModuleAbstract*>(&manager);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->iPriority(), 5);
  EXPECT_TRUE(module->bInitEnd);
  EXPECT_EQ(&Manager(), &manager);
}

TEST_F(ObjectPoolManagerTest, PoolsAreKeyedByObjectTypeAndName) {
  IObjectPoolManager& manager = Manager();
  IObjectPool<TestObject>* single = manager.CreateSingleSpawnObjectPool<TestObject>("Pool");
  IObjectPool<TestObject>* multi = manager.CreateMultiSpawnObjectPool<TestObject>("Other");
  IObjectPool<OtherObject>* sameName = manager.CreateSingleSpawnObjectPool<OtherObject>("Pool");
  EXPECT_EQ(manager.Count(), 3);
  EXPECT_FALSE(single->AllowMultiSpawn());
  EXPECT_TRUE(multi->AllowMultiSpawn());
  EXPECT_EQ(single->Capacity(), IObjectPoolManager::DefaultCapacity);
  EXPECT_EQ(single->ExpireTime(), IObjectPoolManager::DefaultExpireTime);
  EXPECT_EQ(manager.GetObjectPool<TestObject>("Pool"), single);
  EXPECT_EQ(manager.GetObjectPool<OtherObject>("Pool"), sameName);
  EXPECT_EQ(manager.GetObjectPool<TestObject>("Missing"), nullptr);
  EXPECT_TRUE(manager.HasObjectPool(&ObjectPoolType::Of<TestObject>(), "Other"));
  EXPECT_EQ(manager.GetObjectPool(&ObjectPoolType::Of<OtherObject>(), "Pool"), sameName);
  // The spawn mode is not part of the key, so a multi-spawn pool clashes with the single-spawn one
  // of that name.
  EXPECT_EQ(RaisedMessage([&] { manager.CreateMultiSpawnObjectPool<TestObject>("Pool"); }),
            "Already exist object pool 'Zun.pooltest.TestObject.Pool'.");
  EXPECT_NE(manager.CreateSingleSpawnObjectPool(&ObjectPoolType::Of<TestObject>(), ""), nullptr);
  EXPECT_TRUE(manager.HasObjectPool<TestObject>());
}

TEST_F(ObjectPoolManagerTest, RunTimeTypeFormsCheckTheType) {
  IObjectPoolManager& manager = Manager();
  EXPECT_EQ(RaisedMessage([&] { manager.HasObjectPool(nullptr, "x"); }), "Object type is invalid.");
  // An engine object that is not an ObjectBase is refused, just like int below, and the refusals
  // leave no pool behind.
  EXPECT_EQ(RaisedMessage([&] { manager.CreateSingleSpawnObjectPool(&ObjectPoolType::Of<TestAsset>(), "x"); }),
            "Object type 'Zun.pooltest.TestAsset' is invalid.");
  EXPECT_EQ(RaisedMessage([&] { manager.GetObjectPool(&ObjectPoolType::Of<int>(), "x"); }),
            "Object type 'int' is invalid.");
  EXPECT_EQ(manager.Count(), 0);
}

TEST_F(ObjectPoolManagerTest, TheModuleTickDrivesAutoRelease) {
  int64_t now = 1'700'000'000'000;
  player.wallClock().nowMs = [&] { return now; };
  IObjectPool<TestObject>* pool = Manager().CreateSingleSpawnObjectPool<TestObject>("Pool");
  pool->SetCapacity(1);
  pool->SetExpireTime(5);
  pool->SetAutoReleaseInterval(5);
  pool->Register(TestObject::Create("a", NewTarget()), false);
  // Idle for 6 s against an expire time of 5, with one object at capacity 1, so the timer is all
  // that still holds the release back.
  now += 6000;
  // The first argument, scaled time, stays 0. The timer stands at 4, short of 5; the next call
  // brings it to exactly 5, which is enough.
  ModuleEntry::Update(0, 4);
  EXPECT_EQ(pool->Count(), 1);
  ModuleEntry::Update(0, 1);  // unscaled time reaches the interval
  EXPECT_EQ(pool->Count(), 0);
  EXPECT_EQ(Journal::Get().lines, (std::vector<std::string>{"release a"}));
}

TEST_F(ObjectPoolManagerTest, DestroyObjectPoolReleasesObjectsInUse) {
  IObjectPoolManager& manager = Manager();
  IObjectPool<TestObject>* pool = manager.CreateSingleSpawnObjectPool<TestObject>("Pool");
  pool->Register(TestObject::Create("used", NewTarget()), true);
  Journal::Get().lines.clear();
  EXPECT_TRUE(manager.DestroyObjectPool(pool));
  EXPECT_EQ(Journal::Get().lines, (std::vector<std::string>{"shutdown used"}));
  EXPECT_FALSE(manager.HasObjectPool<TestObject>("Pool"));
  // Same type and name as the pool just destroyed, but not made by the manager, so the answer is
  // false rather than a raised message.
  ObjectPool<TestObject> stranger("Pool", false, kNever, 10, kNever, 0);
  EXPECT_FALSE(manager.DestroyObjectPool(&stranger));
  EXPECT_EQ(RaisedMessage([&] { manager.DestroyObjectPool(nullptr); }), "Object pool is invalid.");
}

TEST_F(ObjectPoolManagerTest, PassesOverAllPoolsGoByPoolPriority) {
  IObjectPoolManager& manager = Manager();
  IObjectPool<TestObject>* late = manager.CreateSingleSpawnObjectPool<TestObject>("late");
  IObjectPool<TestObject>* early = manager.CreateSingleSpawnObjectPool<TestObject>("early");
  // Priorities run against creation order, so a sorted list differs from an unsorted one.
  late->SetPriority(2);
  early->SetPriority(-1);
  std::vector<ObjectPoolBase*> pools;
  manager.GetAllObjectPools(true, pools);
  EXPECT_EQ(pools, (std::vector<ObjectPoolBase*>{early, late}));
  // The vector still holds two pools from the first call, so the result is right only if the
  // method replaces its contents.
  manager.GetAllObjectPools(false, pools);
  EXPECT_EQ(pools, (std::vector<ObjectPoolBase*>{late, early}));
  late->Register(TestObject::Create("l", NewTarget()), false);
  early->Register(TestObject::Create("e", NewTarget()), false);
  Journal::Get().lines.clear();
  manager.ReleaseAllUnused();
  EXPECT_EQ(Journal::Get().lines, (std::vector<std::string>{"release e", "release l"}));
}

TEST_F(ObjectPoolManagerTest, ShuttingTheModulesDownReleasesEveryPool) {
  Manager().CreateMultiSpawnObjectPool<TestObject>("Pool")->Register(TestObject::Create("a", NewTarget()), true);
  Journal::Get().lines.clear();
  ModuleEntry::Shutdown();
  // The object was still in use; the module shutdown reaches it through the manager and its pool.
  EXPECT_EQ(Journal::Get().lines, (std::vector<std::string>{"shutdown a"}));
}

}  // namespace Zun::pooltest
