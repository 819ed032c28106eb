// The pooled argument classes of the template, scene and load events, the scene callback sets,
// and the module-level event that raises them.

#include <gtest/gtest.h>

#include "content/events/module_event.h"
#include "content/events/prefab_event_args.h"
#include "content/events/scene_callbacks.h"
#include "content/events/scene_event_args.h"
#include "content/load/load_event_args.h"
#include "engine/core/scene_object.h"
#include "tests/content/content_fixture.h"
#include "tests/kernel/raised_message.h"

namespace Zun::Testing {
namespace {

/// An entity as the template module sees it.
class TestEntity : public kiosa::Behaviour, public IEntity {
 public:
  int Id() const override { return 7; }
  const std::string& PrefabId() const override { return prefabId; }
  bool Visible() const override { return true; }
  void SetVisible(bool) override {}
  // The scene object the component sits on; the entity has no handle of its own.
  kiosa::SceneObject* Handle() const override { return &gameObject(); }
  void OnRecycle() override {}
  void OnShow(const Payload&) override {}
  void Hide(const Payload&) override {}
  void OnHide(const Payload&) override {}
  void OnAddChild(IEntity*, const Payload&) override {}
  void OnRemoveChild(IEntity*, const Payload&) override {}
  void OnAddParent(IEntity*, const Payload&) override {}
  void OnRemoveParent(IEntity*, const Payload&) override {}
  void OnUpdate(float, float) override {}
  std::string prefabId = "tip";
};

// Reads the five untyped slots through the base class, so one check serves each argument class
// whatever its typed properties are. It complements the Empty callbacks below, which look at the
// typed properties: a class that clears its fields but leaves a payload behind fails here.
bool PayloadsEmpty(const TEventArgs& e) {
  return e.GetOneData().empty() && e.GetTwoData().empty() && e.GetThreeData().empty() && e.GetFourData().empty() &&
         e.GetFiveData().empty();
}

class EventArgs : public ContentTest {
 protected:
  /// Creates, checks the filled arguments, releases, checks they read empty, creates again and
  /// expects the same object back from the pool.
  template <class T, class Make, class Filled, class Empty>
  void Recycles(const char* name, Make make, Filled filled, Empty empty) {
    // Make runs twice, so it must not use up what it captures. The first object is filled and
    // released, the second has to be the same object taken from the pool.
    std::unique_ptr<T> e = make();
    filled(*e);
    // Release takes the unique_ptr, so the plain pointer is the remaining way to look at the
    // object. Reading through it relies on the pool keeping released arguments alive; a pool that
    // deleted them would turn the next checks into reads of freed memory.
    T* raw = e.get();
    ReferencePool::Release(std::move(e));
    EXPECT_TRUE(empty(*raw)) << name;
    EXPECT_TRUE(PayloadsEmpty(*raw)) << name;
    std::unique_ptr<T> again = make();
    // Equal addresses show reuse instead of a fresh allocation. This holds while the object just
    // released is the one the pool hands out next, so nothing else may acquire the same class in
    // between.
    EXPECT_EQ(again.get(), raw) << name << " comes back from the next Create";
    // The second object is returned as well, leaving none of this class in use when the next block
    // starts.
    ReferencePool::Release(std::move(again));
  }
};

TEST_F(EventArgs, EachClassFillsPropertiesAndPayloadsAndRecyclesEmpty) {
  kiosa::SceneObject* node = kiosa::SceneObject::create("Tip");
  // The scene object owns the component. Both stay alive through the whole test, so a cleared
  // Entity() below comes from the release and not from a destroyed entity.
  TestEntity* entity = node->addComponent<TestEntity>();

  Recycles<ShowPrefabSuccessEventArgs>(
      "ShowPrefabSuccess", [&] { return ShowPrefabSuccessEventArgs::Create(entity, 0.5f, Payload("u")); },
      [&](ShowPrefabSuccessEventArgs& e) {
        EXPECT_EQ(e.Entity(), entity);
        // The slot holds a handle to the concrete class, so the type asked for must be TestEntity
        // and not the IEntity interface that Entity() answers with.
        EXPECT_EQ(e.GetOneData().as<kiosa::Handle<TestEntity>>().get(), entity);
        // The slots follow the order of Create's parameters: entity, duration, user data. The
        // fourth therefore stays empty here.
        EXPECT_EQ(e.TwoData<float>(), 0.5f);
        EXPECT_EQ(e.ThreeData<std::string>(), "u");
        EXPECT_TRUE(e.GetFourData().empty());
      },
      [](ShowPrefabSuccessEventArgs& e) { return !e.Entity() && e.Duration() == 0 && e.UserData().empty(); });
  Recycles<ShowPrefabFailureEventArgs>(
      "ShowPrefabFailure", [] { return ShowPrefabFailureEventArgs::Create(101, "prefab/Tip", "gone", Payload(1)); },
      [](ShowPrefabFailureEventArgs& e) {
        EXPECT_EQ(e.EntityId(), 101);
        EXPECT_EQ(e.TwoData<std::string>(), "prefab/Tip");
        EXPECT_EQ(e.ThreeData<std::string>(), "gone");
        // Id, path and message take the first three slots, which moves the user data to the
        // fourth. A handler that reads slots by number has to know the class it was given.
        EXPECT_EQ(e.FourData<int>(), 1);
      },
      [](ShowPrefabFailureEventArgs& e) {
        return e.EntityId() == 0 && e.PrefabPath().empty() && e.ErrorMessage().empty() && e.UserData().empty();
      });
  Recycles<ShowPrefabUpdateEventArgs>(
      "ShowPrefabUpdate", [] { return ShowPrefabUpdateEventArgs::Create(101, "prefab/Tip", 0.25f, {}); },
      [](ShowPrefabUpdateEventArgs& e) { EXPECT_EQ(e.ThreeData<float>(), 0.25f); },
      [](ShowPrefabUpdateEventArgs& e) { return e.EntityId() == 0 && e.PrefabPath().empty() && e.Progress() == 0; });
  Recycles<HidePrefabCompleteEventArgs>(
      "HidePrefabComplete", [] { return HidePrefabCompleteEventArgs::Create(102, "tip", {}); },
      [](HidePrefabCompleteEventArgs& e) { EXPECT_EQ(e.TwoData<std::string>(), "tip"); },
      [](HidePrefabCompleteEventArgs& e) { return e.EntityId() == 0 && e.PrefabId().empty(); });
  Recycles<LoadSceneSuccessEventArgs>(
      "LoadSceneSuccess", [] { return LoadSceneSuccessEventArgs::Create("Game", 1.5f, Payload(true)); },
      [](LoadSceneSuccessEventArgs& e) {
        EXPECT_EQ(e.OneData<std::string>(), "Game");
        EXPECT_EQ(e.TwoData<float>(), 1.5f);
        EXPECT_TRUE(e.ThreeData<bool>());
      },
      [](LoadSceneSuccessEventArgs& e) { return e.SceneAssetName().empty() && e.Duration() == 0; });
  Recycles<LoadSceneFailureEventArgs>(
      "LoadSceneFailure", [] { return LoadSceneFailureEventArgs::Create("Game", "broken", {}); },
      [](LoadSceneFailureEventArgs& e) { EXPECT_EQ(e.TwoData<std::string>(), "broken"); },
      [](LoadSceneFailureEventArgs& e) { return e.SceneAssetName().empty() && e.ErrorMessage().empty(); });
  Recycles<LoadSceneUpdateEventArgs>(
      "LoadSceneUpdate", [] { return LoadSceneUpdateEventArgs::Create("Game", 0.9f, {}); },
      [](LoadSceneUpdateEventArgs& e) { EXPECT_EQ(e.TwoData<float>(), 0.9f); },
      [](LoadSceneUpdateEventArgs& e) { return e.SceneAssetName().empty() && e.Progress() == 0; });
  Recycles<UnloadSceneSuccessEventArgs>(
      "UnloadSceneSuccess", [] { return UnloadSceneSuccessEventArgs::Create("Game", Payload(3)); },
      [](UnloadSceneSuccessEventArgs& e) { EXPECT_EQ(e.TwoData<int>(), 3); },
      [](UnloadSceneSuccessEventArgs& e) { return e.SceneAssetName().empty() && e.UserData().empty(); });
  Recycles<UnloadSceneFailureEventArgs>(
      "UnloadSceneFailure", [] { return UnloadSceneFailureEventArgs::Create("Game", {}); },
      [](UnloadSceneFailureEventArgs& e) { EXPECT_EQ(e.OneData<std::string>(), "Game"); },
      [](UnloadSceneFailureEventArgs& e) { return e.SceneAssetName().empty(); });
  Recycles<LoadErrorEventArgs>(
      "LoadError", [] { return LoadErrorEventArgs::Create(LoadStatus::AssetError, "bad"); },
      [](LoadErrorEventArgs& e) { EXPECT_EQ(e.OneData<LoadStatus>(), LoadStatus::AssetError); },
      [](LoadErrorEventArgs& e) { return e.Status() == LoadStatus::Success && e.ErrorMessage().empty(); });
  Recycles<LoadUpdateEventArgs>(
      "LoadUpdate", [] { return LoadUpdateEventArgs::Create(0.5f); },
      [](LoadUpdateEventArgs& e) { EXPECT_EQ(e.OneData<float>(), 0.5f); },
      [](LoadUpdateEventArgs& e) { return e.Progress() == 0; });
}

TEST_F(EventArgs, SceneActiveChangedAnswersItsIdAlsoAfterClear) {
  // The active scene is taken from the running scene manager, so the handle compared below is a
  // real one with its own name.
  const kiosa::SceneHandle active = scenes().activeScene();
  auto e = SceneActiveChangedEventArgs::Create(kiosa::SceneHandle{}, active);
  EXPECT_EQ(e->Id(), SceneActiveChangedEventArgs::EventId);
  // Scene handles travel in the slots as shared pointers, unlike ActiveScene(), which is compared
  // as a plain handle. A default-constructed handle has id 0 and stands for no scene.
  EXPECT_EQ(e->OneData<std::shared_ptr<kiosa::SceneHandle>>()->id, 0u) << "no previous scene: an empty handle";
  EXPECT_EQ(e->TwoData<std::shared_ptr<kiosa::SceneHandle>>()->name, active.name);
  EXPECT_EQ(e->ActiveScene(), active);
  SceneActiveChangedEventArgs* raw = e.get();
  ReferencePool::Release(std::move(e));
  // After the release the event id still answers, while the scene falls back to id 0 and the
  // payloads are gone.
  EXPECT_EQ(raw->Id(), SceneActiveChangedEventArgs::EventId);
  EXPECT_EQ(raw->ActiveScene().id, 0u);
  EXPECT_TRUE(PayloadsEmpty(*raw));
}

TEST_F(EventArgs, CallbackSetsKeepTheirSlotsAndNeedASuccessCallback) {
  auto success = [](const std::string&, float, const Payload&) {};
  auto update = [](const std::string&, float, const Payload&) {};
  auto failure = [](const std::string&, LoadStatus, const std::string&, const Payload&) {};
  // Success and update have the same signature, so their position tells them apart. Whether the
  // second argument counts as update or failure follows from its parameters: a float after the
  // name means update, a LoadStatus means failure.
  LoadSceneCallbacks withUpdate(success, update);
  EXPECT_TRUE(withUpdate.LoadSceneSuccessCallback());
  EXPECT_FALSE(withUpdate.LoadSceneFailureCallback());
  EXPECT_TRUE(withUpdate.LoadSceneUpdateCallback());
  LoadSceneCallbacks withFailure(success, failure);
  EXPECT_TRUE(withFailure.LoadSceneFailureCallback());
  EXPECT_FALSE(withFailure.LoadSceneUpdateCallback());

  // A default-constructed callback is empty, and the constructor raises instead of storing it. The
  // braces matter: with parentheses the statement would be parsed as a declaration and construct
  // nothing.
  EXPECT_EQ(RaisedMessage([] { LoadSceneCallbacks{LoadSceneSuccessCallback()}; }),
            "Load scene success callback is invalid.");
  EXPECT_EQ(RaisedMessage([] { UnloadSceneCallbacks{UnloadSceneSuccessCallback()}; }),
            "Unload scene success callback is invalid.");
  UnloadSceneCallbacks unload([](const std::string&, const Payload&) {});
  // The failure callback may be left out, so code that calls it has to test it first.
  EXPECT_FALSE(unload.UnloadSceneFailureCallback());
}

TEST_F(EventArgs, ModuleEventRaisesOnlyWithSubscribersInOrderAndAlwaysReleases) {
  ModuleEvent<UnloadSceneFailureEventArgs> event;
  // The pool's counters may already hold acquisitions from earlier work, so the check compares
  // with a starting value instead of zero.
  const auto before = ReferencePool::Info<UnloadSceneFailureEventArgs>().AcquireReferenceCount;
  event.Raise("Game", Payload());
  EXPECT_EQ(ReferencePool::Info<UnloadSceneFailureEventArgs>().AcquireReferenceCount, before)
      << "no arguments are made without a subscriber";

  std::vector<std::string> calls;
  // A keyed handler is identified by its owner and key, not by its function. That is what lets
  // another handler with the same owner and key remove this one later.
  auto first = EventHandler<UnloadSceneFailureEventArgs>::Keyed(this, "first", [&](UnloadSceneFailureEventArgs& e) {
    calls.push_back("first " + e.SceneAssetName());
  });
  auto second = EventHandler<UnloadSceneFailureEventArgs>::Keyed(this, "second", [&](UnloadSceneFailureEventArgs&) {
    calls.push_back("second");
    // The function is null because owner and key are enough to find the handler added above. The
    // removal happens while the event is still being raised, after "first" has already run, so
    // both calls appear in the list.
    event.Remove(EventHandler<UnloadSceneFailureEventArgs>::Keyed(this, "first", nullptr));
    throw std::runtime_error("handler broke");
  });
  event.Add(first);
  event.Add(second);
  // The exception leaves Raise and reaches the caller, yet the arguments must go back to the pool
  // on the way out. Without that, each throwing handler would leave one object counted as in use.
  EXPECT_EQ(RaisedMessage([&] { event.Raise("Game", Payload()); }), "handler broke");
  EXPECT_EQ(calls, (std::vector<std::string>{"first Game", "second"}));
  const auto info = ReferencePool::Info<UnloadSceneFailureEventArgs>();
  EXPECT_EQ(info.UsingReferenceCount, 0) << "the arguments went back although a handler threw";
  // Two handlers were added and one removed itself from the list through "second", which leaves 1.
  EXPECT_EQ(event.Count(), 1) << "the removal made during the raise holds";
}

}  // namespace
}  // namespace Zun::Testing
