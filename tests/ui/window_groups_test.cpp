// Window groups: sorting orders, the groups' canvas roots, a scene change against the persistent
// groups, and the instance pool (settings, capacity, expiry, destruction on hide).

#include "content/events/scene_event_args.h"
#include "engine/ui/canvas_scaler.h"
#include "tests/ui/window_fixture.h"
#include "ui/facade/t_adapter.h"

namespace Zun::Testing {
namespace {

// These tests call StartWindows themselves, because several first change the table, the editor
// flag or the log switch, which take effect while the module starts.
class WindowGroups : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    player.application().isEditor = false;
  }
};

// `oldestToNewest` holds the expected root orders in the order the windows were opened, not sorted
// by value.
struct SortingCase {
  const char* name;
  bool editor;
  std::vector<int> oldestToNewest;
};

class SceneSorting : public WindowGroups, public ::testing::WithParamInterface<SortingCase> {};

TEST_P(SceneSorting, ThreeSceneWindowsOfRowOrders10_20_10) {
  // Replaces the value from SetUp, and must do so before StartWindows makes the module. Both cases
  // read the same table with its repeated orders, but the flag and the warning are expected in the
  // editor alone.
  player.application().isEditor = GetParam().editor;
  StartWindows();
  const int a = ShowLoaded("MultiTen");
  const int b = ShowLoaded("Multi");
  const int c = ShowLoaded("MultiTen");
  // In the built player an order is 10000 plus the row's order, so the first and third windows tie
  // at 10010. With repeats flagged, 20, 40 and 60 come on top from oldest to newest: 10000 + 10 +
  // 20 = 10030, 10000 + 20 + 40 = 10060, 10000 + 10 + 60 = 10070.
  EXPECT_EQ((std::vector<int>{RootOrder(a), RootOrder(b), RootOrder(c)}), GetParam().oldestToNewest);
  EXPECT_EQ(WindowCommon::orderRepeat(), GetParam().editor);
  EXPECT_EQ(Logged(kiosa::LogType::Warning,
                   "[zun.warn] window表中MultiTen的order和Single的order重复 , 可能导致显示顺序问题请修复"),
            GetParam().editor);
}

INSTANTIATE_TEST_SUITE_P(WindowCommon, SceneSorting,
                         ::testing::Values(SortingCase{"Built", false, {10010, 10020, 10010}},
                                           SortingCase{"EditorWithRepeatedOrders", true, {10030, 10060, 10070}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(WindowGroups, NestedCanvasesKeepTheirOffsetAndOrdersDoNotDependOnPlaces) {
  StartWindows();
  const int nested = ShowLoaded("Nested");
  const int other = ShowLoaded("Fader");
  kiosa::SceneObject& root = Form(nested)->gameObject();
  auto* inner = root.child(0)->getComponent<kiosa::ui::Canvas>();
  // The group's 20000, the row's 100 and the authored 5 add up to 20105; the inner canvas,
  // authored at 7, stays 2 above the root.
  EXPECT_EQ(RootOrder(nested), 20105);
  EXPECT_EQ(inner->sortingOrder(), 20107) << "inactive canvases move too";
  EXPECT_EQ(RootOrder(other), 20000);
  dynamic_cast<WindowNotify*>(Form(other)->Logic())->bFadeAlpha = false;
  windows->HideWindow(other);
  EXPECT_EQ(RootOrder(nested), 20105);
  EXPECT_EQ(inner->sortingOrder(), 20107);
}

TEST_F(WindowGroups, GroupRootsAndTheBuiltInToast) {
  StartWindows();
  const int tip = ShowLoaded("TipHint", std::string("VideoNotReady"));
  const int top = ShowLoaded("Top");
  // Still inside the scene group's range, one below the 20000 where the persistent group starts,
  // so persistent windows sort above the toast.
  EXPECT_EQ(RootOrder(tip), 19999);
  EXPECT_EQ(RootOrder(top), 30000);
  EXPECT_EQ(windows->SceneGroupCanvas()->Canvas()->sortingOrder(), 10000);
  EXPECT_EQ(windows->PersistCanvas()->Canvas()->sortingOrder(), 20000);
  EXPECT_EQ(windows->TopPersistCanvas()->Canvas()->sortingOrder(), 30000);
  EXPECT_EQ(windows->PersistCanvas()->gameObject().name(), "PersistCanvas");
  EXPECT_EQ(windows->TopPersistCanvas()->gameObject().name(), "SimulationCanvas");
  EXPECT_EQ(windows->SceneGroupCanvas()->gameObject().name(), "UICanvas");
  EXPECT_EQ(&Form(tip)->gameObject().parent()->transform(), &windows->SceneGroupCanvas()->transform());
}

TEST_F(WindowGroups, TheBuiltInRowsAreAddedOnlyWhenTheTableLacksThem) {
  // Has to be written before StartWindows loads the tables. The row differs from the built-in
  // toast in order and type, so reading back 5 and 1 proves that the table's row won; DialogNotify
  // is absent and must come from the built-in rows.
  content.write("config/table/tbwindow.json", R"([
    {"id": "TipHint", "type": 1, "more": 1, "des": "", "customClassName": "TipHint", "order": 5,
     "path": "prefab/module/common/TipHint"}])");
  StartWindows();
  EXPECT_EQ(windows->GetWindowConfig("TipHint")->order, 5);
  EXPECT_EQ(windows->GetWindowConfig("TipHint")->type, 1);
  std::shared_ptr<const cfg::WindowTable> dialog = windows->GetWindowConfig("DialogNotify");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->order, 9998);
  EXPECT_EQ(dialog->more, 1);
  EXPECT_EQ(dialog->path, "prefab/module/common/DialogNotify");
  EXPECT_EQ(dialog->customClassName, "DialogNotify");
}

TEST_F(WindowGroups, ASceneChangeHidesOnlyTheSceneGroup) {
  StartWindows();
  const int scene = ShowLoaded("Single");
  const int persist = ShowLoaded("Nested");
  const int top = ShowLoaded("Top");
  // Leaves one idle instance in the pool next to the three open windows; the frame after it
  // completes the way back.
  windows->HideWindow(ShowLoaded("Multi"));
  Frames();
  ASSERT_EQ(PoolUnused(), 1);
  messages.clear();
  // The event is handled inside this call, so the checks below need no frame. Of four instances,
  // the idle Multi and the just hidden Single go, and Nested and Top remain.
  zun::events()->EventNow(SceneActiveChangedEventArgs::Create({}, {}));
  EXPECT_EQ(messages, (std::vector<std::string>{"C_Window_Close Single keep"}));
  EXPECT_EQ(windows->GetWindowForm(scene), nullptr);
  EXPECT_NE(windows->GetWindowForm(persist), nullptr);
  EXPECT_NE(windows->GetWindowForm(top), nullptr);
  EXPECT_EQ(PoolUnused(), 0) << "the unused instances, Single's included, are released at once";
  EXPECT_EQ(PoolCount(), 2);
}

struct PoolCase {
  const char* name;
  bool devLog;
  float expire;
  float interval;
  int capacity;
};

class PoolSettings : public WindowGroups, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(PoolSettings, ChosenWhenTheModuleIsMade) {
  // StartWindows turns the log switch off again before returning, so the values below also show
  // that the pool keeps what it was given when made.
  StartWindows(GetParam().devLog);
  IObjectPool<WindowInstanceObject>& pool = *windows->InstancePool();
  EXPECT_EQ(pool.Name(), "UI Instance Pool");
  EXPECT_FALSE(pool.AllowMultiSpawn());
  EXPECT_EQ(pool.ExpireTime(), GetParam().expire);
  EXPECT_EQ(pool.AutoReleaseInterval(), GetParam().interval);
  EXPECT_EQ(pool.Capacity(), GetParam().capacity);
  EXPECT_EQ(windows->winPool_Capacity(), GetParam().capacity);
}

INSTANTIATE_TEST_SUITE_P(WindowCommon, PoolSettings,
                         ::testing::Values(PoolCase{"Normal", false, 120, 120, 20}, PoolCase{"DevLog", true, 5, 5, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(WindowGroups, HiddenInstancesArePooledUpToTwentyAndExpireAfterTwoMinutes) {
  StartWindows();
  std::vector<int> serials;
  // One more than the capacity of 20. All are open together before the first hide, so none can
  // reuse another's instance.
  for (int i = 0; i < 21; ++i) serials.push_back(windows->ShowWindow("Multi"));
  FramesUntilLoaded();
  for (int serial : serials) windows->HideWindow(serial);
  Frames();
  EXPECT_EQ(PoolCount(), 20) << "the one over the capacity is released on its way back";
  EXPECT_EQ(PoolUnused(), 20);
  // 100 idle seconds are below the 120 second expiry and release nothing; 25 more make 125, past
  // both the expiry and the release interval.
  Seconds(100);
  EXPECT_EQ(PoolCount(), 20);
  Seconds(25);
  EXPECT_EQ(PoolCount(), 0) << "idle for 120 s and more";
}

TEST_F(WindowGroups, ARowWithDestroyReleasesItsInstanceAtTheNextTick) {
  StartWindows();
  const int serial = ShowLoaded("Boom");
  // The handle is taken while the window is open, because Form gives null after the hide; it can
  // then tell whether the object died without keeping a raw pointer.
  kiosa::Handle<kiosa::SceneObject> instance(&Form(serial)->gameObject());
  windows->HideWindow(serial);
  EXPECT_EQ(PoolCount(), 1);
  Frames();
  EXPECT_EQ(PoolCount(), 0);
  EXPECT_FALSE(instance.alive());
}

TEST_F(WindowGroups, HidingWithDestroyReleasesAtOnce) {
  StartWindows();
  const int serial = ShowLoaded("Single");
  kiosa::Handle<kiosa::SceneObject> instance(&Form(serial)->gameObject());
  // The last argument asks for destruction, so the pool is empty before a frame has run, unlike
  // the row setting, which waits for the tick. The object itself is checked only after a frame.
  windows->HideWindow(windows->GetWindowForm(serial), std::string(), true);
  EXPECT_EQ(PoolCount(), 0);
  EXPECT_EQ(messages.back(), "C_Window_Close Single destroy");
  Frames();
  EXPECT_FALSE(instance.alive());
}

TEST_F(WindowGroups, AWindowDestroyedBehindTheModulesBackIsDropped) {
  StartWindows();
  const int serial = ShowLoaded("Single");
  // Goes past HideWindow, so the module has to notice the loss in its own update. `[1]` in the
  // warning is the serial id, and showing the same single row again proves that no stale entry
  // blocks it.
  kiosa::destroy(&Form(serial)->gameObject());
  Frames(2);
  EXPECT_EQ(windows->GetWindowForm(serial), nullptr);
  EXPECT_TRUE(Logged(kiosa::LogType::Warning, "[zun.warn] Window form '[1]prefab/ui/Single' was destroyed without being hidden."));
  EXPECT_NE(ShowLoaded("Single"), 0);
  EXPECT_EQ(Exceptions(""), 0);
}

TEST_F(WindowGroups, AResolutionChangeGivesTheGroupRootsTheNewDesignSize) {
  StartWindows();
  ShowLoaded("Single");
  auto* scaler = windows->SceneGroupCanvas()->gameObject().getComponent<kiosa::ui::CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->referenceResolution(), (kiosa::Vec2{750, 1624}));
  EXPECT_EQ(scaler->screenMatchMode(), kiosa::ui::ScreenMatchMode::Expand);
  // Turning the screen from portrait to landscape swaps the design size from 750 x 1624 to 1624 x
  // 750. The size is set before ResolutionChange is called, and all three roots must follow,
  // though only the scene group has a window.
  player.screen().width = 1280;
  player.screen().height = 720;
  TAdapter::ResolutionChange();
  Frames(2);
  for (WindowWidGroup* root : {windows->SceneGroupCanvas(), windows->PersistCanvas(), windows->TopPersistCanvas()})
    EXPECT_EQ(root->gameObject().getComponent<kiosa::ui::CanvasScaler>()->referenceResolution(),
              (kiosa::Vec2{1624, 750}));
}

}  // namespace
}  // namespace Zun::Testing
