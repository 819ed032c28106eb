// The template module's shows and hides: hook order with the module events, the instance pool,
// rows that destroy or re-place instances, templates without a row, synchronous failures, ids,
// the raised checks and the pool settings.

#include <gtest/gtest.h>

#include "content/events/scene_event_args.h"
#include "content/load/load_common.h"
#include "engine/core/player.h"
#include "kernel/log/dev_log_switch.h"
#include "kernel/pool/i_object_pool_manager.h"
#include "tests/content/prefab_fixture.h"
#include "tests/kernel/raised_message.h"

namespace Zun::Testing {
namespace {

using kiosa::LogType;
using kiosa::Vec3;

class PrefabShow : public PrefabTest {
 protected:
  /// Writes the module's events into the journal beside the hooks.
  void JournalEvents() {
    prefab->AddShowPrefabEntitySuccess(EventHandler<ShowPrefabSuccessEventArgs>::Keyed(
        this, "success", [](ShowPrefabSuccessEventArgs& e) {
          // Writes "success 1" if the show took time, as when it waited for its template, and
          // "success 0" if it finished within the call.
          Journal().push_back(std::to_string(e.Entity()->Id()) + ":success " + std::to_string(e.Duration() > 0));
        }));
    prefab->AddHidePrefabEntityComplete(EventHandler<HidePrefabCompleteEventArgs>::Keyed(
        this, "hidden", [](HidePrefabCompleteEventArgs& e) {
          Journal().push_back(std::to_string(e.EntityId()) + ":hidden " + e.PrefabId());
        }));
  }
  // Subscribing changes how failures surface: an error that would be raised to the caller goes to
  // the failure event instead. A test that needs the raised message must check it before calling
  // this.
  void ListenFailures() {
    prefab->AddShowPrefabEntityFailure(EventHandler<ShowPrefabFailureEventArgs>::Keyed(
        this, "failure", [this](ShowPrefabFailureEventArgs& e) {
          failures.push_back(std::to_string(e.EntityId()) + " " + e.PrefabPath() + ": " + e.ErrorMessage());
        }));
  }
  LoadCommon& Load() { return *ModuleEntry::GetModuleInternal<LoadCommon>(); }
  std::vector<std::string> failures;
};

TEST_F(PrefabShow, AnAsynchronousShowRunsItsHooksInOrderAndRecyclesOnTheTickAfterItsHide) {
  StartPrefab();
  JournalEvents();
  const int id = prefab->ShowPrefab("block", Payload("u"));
  // Automatic ids start at 101 in a fresh module, and other tests here write that number into
  // their expected messages.
  EXPECT_EQ(id, 101);
  EXPECT_TRUE(prefab->IsLoading(id));
  EXPECT_FALSE(prefab->HasEntity(id)) << "the template never arrives inside the request";
  Frames(3);
  ASSERT_TRUE(prefab->HasEntity(id));
  EXPECT_EQ(prefab->StatusOf(id), EntityStatus::Showed);
  EXPECT_EQ(ProbeOf(id)->Handle()->name(), "Block(Clone)");

  prefab->HidePrefabEntity(id, Payload("bye"));
  EXPECT_FALSE(prefab->HasEntity(id)) << "a hidden record is no longer known by its id";
  // A hide removes the record at once but only queues the recycling, which the next tick carries
  // out.
  EXPECT_EQ(prefab->RecycleQueueCount(), 1);
  Frames();
  std::vector<std::string> hooks = HooksOf(id);
  // How many updates ran depends on the frame in which the template arrived, so they are taken out
  // before the order is compared.
  std::erase(hooks, "OnUpdate");
  // "success 1" because the show crossed frames. The hidden event is journaled after the close
  // hooks and before the recycling.
  EXPECT_EQ(hooks, (std::vector<std::string>{"OnInit block new u", "OnShow u", "success 1", "OnClose bye", "OnHide",
                                             "hidden block", "OnRecycle"}));
  EXPECT_EQ(prefab->RecycleQueueCount(), 0);
  EXPECT_EQ(prefab->InstanceCount(), 1) << "the instance waits in the pool";
}

TEST_F(PrefabShow, ShowHideShowReusesThePooledInstanceInsideTheCall) {
  StartPrefab();
  JournalEvents();
  const int first = prefab->ShowPrefab("block");
  Frames(3);
  kiosa::SceneObject* instance = ProbeOf(first)->Handle();
  prefab->HidePrefabEntity(first);
  // The hide only queued the instance; this frame recycles it into the pool the second show draws
  // from.
  Frames();
  EXPECT_FALSE(instance->activeSelf());
  EXPECT_EQ(instance->parent(), prefab->prefabOriginContent()) << "a hidden instance is parked";

  const int second = prefab->ShowPrefab("block");
  ASSERT_TRUE(prefab->HasEntity(second)) << "a pooled instance completes even the asynchronous form at once";
  EXPECT_EQ(ProbeOf(second)->Handle(), instance);
  EXPECT_TRUE(instance->activeSelf());
  EXPECT_EQ(HooksOf(second), (std::vector<std::string>{"OnInit block pooled", "OnShow", "success 0"}));
  // The single read covers both shows: the second one needed the instance, not the template file.
  EXPECT_EQ(resources().timesRead("prefab/Block"), 1);
}

TEST_F(PrefabShow, AHideBeforeTheTemplateArrivesCancelsTheShowAndGivesTheTemplateBack) {
  StartPrefab();
  const int id = prefab->ShowPrefab("block");
  prefab->HidePrefabEntity(id);
  EXPECT_FALSE(prefab->IsLoading(id));
  // Long enough for the template to arrive after the cancel. It must then be given back, which the
  // borrow count of zero shows, and must not start a show.
  Frames(3);
  EXPECT_TRUE(Journal().empty()) << "no hook runs for a cancelled show";
  EXPECT_FALSE(prefab->HasEntity(id));
  EXPECT_EQ(Load().BorrowCount("prefab/Block", kiosa::AssetKind::Template), 0);
  // An empty message means nothing was raised. Had the cancel left the id marked as loading, this
  // show would be refused.
  EXPECT_EQ(RaisedMessage([&] { prefab->ShowPrefab(id, "block"); }), "") << "the id may be shown again at once";
  Frames(3);
  EXPECT_TRUE(prefab->HasEntity(id));
}

TEST_F(PrefabShow, DestroyingRowsAndDestroyingHidesReleaseTheInstance) {
  struct Case {
    const char* name;
    const char* prefabId;
    bool destroyHide;
    bool recycledInTheCall;
  };
  // Both ways end in destruction but at different times: the row's flag leaves the recycling to
  // the next tick, while a hide with the destroy argument recycles inside the call.
  for (const Case& c : {Case{"a row with bDestroy", "boom", false, false},
                        Case{"a hide asking for destruction", "block", true, true}}) {
    SCOPED_TRACE(c.name);
    Journal().clear();
    // Started once; the second case goes on with the same module.
    if (!prefab) StartPrefab();
    const int id = prefab->ShowPrefab(c.prefabId);
    Frames(3);
    // A handle, because the instance is destroyed below and a raw pointer could not tell.
    kiosa::Handle<kiosa::SceneObject> instance(ProbeOf(id)->Handle());
    prefab->HidePrefabEntity(id, {}, c.destroyHide);
    EXPECT_EQ(HooksOf(id).back() == "OnRecycle", c.recycledInTheCall);
    Frames();
    EXPECT_EQ(HooksOf(id).back(), "OnRecycle");
    EXPECT_FALSE(instance.alive()) << "the instance is destroyed, not pooled";
    EXPECT_EQ(prefab->InstanceCount(), 0);
    const int again = prefab->ShowPrefab(c.prefabId);
    Frames(3);
    EXPECT_EQ(HooksOf(again).front().find("new") != std::string::npos, true) << "a show after that instantiates anew";
    // Destroys this instance as well, so the next case begins with an empty pool and its count of
    // zero holds.
    prefab->HidePrefabEntity(again, {}, true);
  }
}

TEST_F(PrefabShow, ATemplateIdWithoutARowIsItsOwnPathWithTheRowDefaults) {
  StartPrefab();
  IEntity* entity = prefab->ShowPrefabSync("prefab/Loose");
  ASSERT_NE(entity, nullptr);
  EXPECT_TRUE(Lines("zun.prefab ShowPrefab prefabId:prefab/Loose No Tableinfo").size() == 1);
  EXPECT_EQ(entity->PrefabId(), "prefab/Loose");
  // The template's own position is kept, unlike the "reset" row, whose bPosScaleDefault of false
  // moves its instance to zero.
  EXPECT_EQ(entity->Handle()->transform().localPosition(), (Vec3{7, 0, 0})) << "no reset of position or scale";
  EXPECT_EQ(dynamic_cast<CustomEntity*>(entity), nullptr) << "the plain entity";
}

TEST_F(PrefabShow, RowsChooseTheEntityClassAndThePlacement) {
  StartPrefab();
  kiosa::SceneObject* board = kiosa::SceneObject::create("Board");
  // The board is moved off the origin so that a local position of zero differs from a world
  // position of zero.
  board->transform().setLocalPosition({10, 0, 0});
  EXPECT_NE(dynamic_cast<CustomEntity*>(prefab->ShowPrefabSync("custom")), nullptr);
  IEntity* placed = prefab->ShowPrefabSync("reset", board);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->Handle()->parent(), board);
  // The template file has position 3, 4, 5 and scale 2; both are replaced by the defaults relative
  // to the new parent.
  EXPECT_EQ(placed->Handle()->transform().localPosition(), Vec3::zero());
  EXPECT_EQ(placed->Handle()->transform().localScale(), Vec3::one());

  // Nobody listens for failures yet, so the error is raised to the caller. This has to stay ahead
  // of ListenFailures.
  EXPECT_EQ(RaisedMessage([&] { prefab->ShowPrefabSync("broken"); }),
            "Can not create instance in InternalShowPrefab CreatePrefab CustomClassName:NoSuchEntity.");
  EXPECT_EQ(Lines("Can not get Type by CustomClassName :NoSuchEntity.").size(), 1u);
  ListenFailures();
  // No frame is run before the check. The failed synchronous show left an instance in the pool, so
  // even the asynchronous form gets as far as the missing class, and fails, inside the call. The
  // event's path here is the row's id, not the template's path.
  const int id = prefab->ShowPrefab("broken");
  EXPECT_EQ(failures, (std::vector<std::string>{
                          std::to_string(id) +
                          " broken: Can not create instance in InternalShowPrefab CreatePrefab CustomClassName:NoSuchEntity."}))
      << "with a failure subscriber the error becomes the failure event";
  const int reused = prefab->ShowPrefabSync("block")->Id();
  EXPECT_EQ(HooksOf(reused).front(), "OnInit block pooled") << "the failed show's instance went back to the pool";
}

TEST_F(PrefabShow, APooledInstanceKeepsItsEntityUntilThatComponentIsDestroyed) {
  struct Case {
    const char* name;
    bool flushed;  // the destruction done, or only asked for
  };
  for (const Case& c : {Case{"destroyed", true}, Case{"destruction queued", false}}) {
    SCOPED_TRACE(c.name);
    if (!prefab) StartPrefab();
    IEntity* first = prefab->ShowPrefabSync("custom");
    ASSERT_NE(dynamic_cast<CustomEntity*>(first), nullptr);
    kiosa::Handle<kiosa::SceneObject> instance(first->Handle());
    auto hideAndRecycle = [&](IEntity* e) {
      prefab->HidePrefabEntity(e);
      Frames();
    };
    hideAndRecycle(first);
    // The show gets a new id but the same component: the entity stays on its pooled instance and
    // is set up again by OnInit.
    IEntity* again = prefab->ShowPrefabSync("custom");
    EXPECT_EQ(again, first) << "the same component serves the next show";
    hideAndRecycle(again);

    auto* old = dynamic_cast<CustomEntity*>(again);
    // Taken before the destruction, so the check further down can ask whether the old component
    // lives without touching its memory.
    kiosa::Handle<CustomEntity> oldHandle(old);
    kiosa::destroy(old);
    // Only the first case carries out the destruction here. In the second it is still pending at
    // the next show, since no frame runs in between.
    if (c.flushed) kiosa::Player::current().flushDestroyed();
    IEntity* fresh = prefab->ShowPrefabSync("custom");
    ASSERT_NE(dynamic_cast<CustomEntity*>(fresh), nullptr);
    EXPECT_EQ(fresh->Handle(), instance.get()) << "the pooled instance is still the one shown";
    // Comparing addresses alone is not enough: once the old component is freed, the new one may be
    // placed at the same address. They must differ only while the old one is alive.
    EXPECT_TRUE(!oldHandle.alive() || fresh != old) << "a component being destroyed is not handed out";
    // Returns the instance to the pool for the next case, which starts with a pooled instance
    // instead of a new one.
    prefab->HidePrefabEntity(fresh);
    Frames();
  }
}

TEST_F(PrefabShow, AFailedSynchronousLoadGivesNullAndTheIdStaysLoadingUntilTheSceneChanges) {
  StartPrefab();
  EXPECT_EQ(prefab->ShowPrefabSync(500, "gone", nullptr), nullptr);
  EXPECT_EQ(Lines("zun.prefab ShowPrefabSync LoadFail prefabId:gone prefabPath:prefab/Missing").size(), 1u);
  // The failed call returns null without raising, yet its id stays taken: another show with 500 is
  // refused until the scene change clears the pending loads.
  EXPECT_TRUE(prefab->IsLoading(500));
  EXPECT_EQ(RaisedMessage([&] { prefab->ShowPrefab(500, "block"); }),
            "prefab 'block' instanceId '500' is already being loaded.");
  zun::events()->Event(SceneActiveChangedEventArgs::Create({}, {}));
  Frames();
  EXPECT_FALSE(prefab->IsLoading(500));
}

TEST_F(PrefabShow, AFailedAsynchronousLoadReachesTheFailureSubscribers) {
  StartPrefab();
  ListenFailures();
  const int id = prefab->ShowPrefab("gone", Payload("u"));
  Frames(3);
  ASSERT_EQ(failures.size(), 1u);
  // Only the start of the message is compared, as text from the load follows it. The path comes
  // from the table row, so it reads "prefab/Missing" and not "gone".
  EXPECT_NE(failures[0].find(std::to_string(id) + " prefab/Missing: Show prefab failure, prefab path 'prefab/Missing'"),
            std::string::npos)
      << failures[0];
  EXPECT_NE(failures[0].find("AssetError"), std::string::npos);
  EXPECT_FALSE(prefab->IsLoading(id));
}

TEST_F(PrefabShow, AutomaticIdsContinueAcrossEveryFormAndNegativeIdsCountDown) {
  StartPrefab();
  EXPECT_EQ(prefab->ShowPrefab("block"), 101);
  EXPECT_EQ(prefab->ShowPrefabSync("boom")->Id(), 102);
  // A number fetched by hand uses up its place in the sequence, so the next show gets 104 although
  // no entity has 103.
  EXPECT_EQ(prefab->CreateSerialId(), 103);
  EXPECT_EQ(prefab->ShowPrefab("block", kiosa::SceneObject::create("Parent")), 104);
  // Negative ids have a counter of their own, which the shows above did not move.
  EXPECT_EQ(prefab->CreateCutSerialId(), -101);
  EXPECT_EQ(prefab->CreateCutSerialId(), -102);
}

TEST_F(PrefabShow, BadRequestsRaiseTheirMessages) {
  StartPrefab();
  const int shown = prefab->ShowPrefabSync("block")->Id();
  // The order of these two shows fixes the ids 101 and 102 in the messages below. With the only
  // instance in use and no frame run in this test, the second one stays loading through all the
  // cases.
  const int loading = prefab->ShowPrefab("block");
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* message;
  };
  for (const Case& c : {
           Case{"an empty template id", [&] { prefab->ShowPrefab(""); }, "prefab id is invalid."},
           Case{"an id in use", [&] { prefab->ShowPrefab(shown, "boom"); }, "prefab id 'boom' instanceId '101' is already exist."},
           Case{"an id loading", [&] { prefab->ShowPrefab(loading, "boom"); },
                "prefab 'boom' instanceId '102' is already being loaded."},
           Case{"a hide of an unknown id", [&] { prefab->HidePrefabEntity(999); }, "Can not find Prefab '999'."},
           Case{"a hide of no entity", [&] { prefab->HidePrefabEntity(static_cast<IEntity*>(nullptr)); },
                "Entity is invalid."},
           Case{"a lookup by an empty name", [&] { prefab->GetEntity(std::string()); }, "Entity asset name is invalid."},
       }) {
    EXPECT_EQ(RaisedMessage(c.call), c.message) << c.name;
  }
  prefab->HidePrefabEntity(shown);
  EXPECT_EQ(RaisedMessage([&] { prefab->HidePrefabEntity(shown); }), "Can not find Prefab '101'.")
      << "the record left with the first hide";
}

TEST_F(PrefabShow, ThePoolSettingsFollowTheDevLogAtConstruction) {
  struct Case {
    bool devLog;
    int capacity;
    float interval;
  };
  StartPrefab();
  // The settings are chosen when the module is built, so the running one is shut down first, and
  // each case sets the switch before it fetches a new module.
  ModuleEntry::ShutdownModule<PrefabCommon>();
  for (const Case& c : {Case{false, 140, 60}, Case{true, 5, 5}}) {
    SCOPED_TRACE(c.devLog ? "Dev log on" : "Dev log off");
    DevLogSwitch::Set(c.devLog);
    prefab = ModuleEntry::GetModuleInternal<PrefabCommon>();
    EXPECT_EQ(prefab->insPool_Capacity(), c.capacity);
    EXPECT_EQ(prefab->insPool_AutoReleaseInterval(), c.interval);
    // The pool is looked up by name to check what the module does not repeat itself: the expiry
    // time equals the release interval in both cases, and one instance can't be handed out twice
    // at the same time.
    auto* pool = ModuleEntry::GetModule<IObjectPoolManager>()->GetObjectPool<EntityInstanceObject>(
        PrefabCommon::kInstancePoolName);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->ExpireTime(), c.interval);
    EXPECT_FALSE(pool->AllowMultiSpawn());
    ModuleEntry::ShutdownModule<PrefabCommon>();
  }
}

}  // namespace
}  // namespace Zun::Testing
