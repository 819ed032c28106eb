// Showing and hiding windows: serial ids at once, single-instance rows, shows and hides during
// a template load, hide and show in one frame, names that are bad, failures of loads and logic.

#include <algorithm>

#include "content/load/load_common.h"
#include "kernel/log/i_game_log.h"
#include "tests/ui/window_fixture.h"

namespace Zun::Testing {
namespace {

// The module is started in SetUp, so a test begins with no window open and serial id 1 still to be
// given out.
class WindowShow : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    player.application().isEditor = false;
    StartWindows();
  }
  // Counts the borrows of a template that have not been given back; the tests use it to see that a
  // cancelled or failed show leaves none behind.
  int Borrows(const std::string& path) const {
    return ModuleEntry::GetModuleInternal<LoadCommon>()->BorrowCount(path, kiosa::AssetKind::Template);
  }
};

TEST_F(WindowShow, SerialIdsComeAtOnceAlsoWhileTheTemplateLoads) {
  const int first = windows->ShowWindow("Multi", std::string("a"));
  const int second = windows->ShowWindow("Multi", std::string("b"));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_TRUE(windows->IsLoadingWindow(first));
  // This overload takes the asset path, not the row name.
  EXPECT_TRUE(windows->IsLoadingWindow("prefab/ui/Multi"));
  EXPECT_EQ(windows->GetWindowForm(first), nullptr);
  FramesUntilLoaded();
  ASSERT_NE(Form(first), nullptr);
  ASSERT_NE(Form(second), nullptr);
  EXPECT_NE(Form(first), Form(second));
  // Both instances have the same object name, so their lines share one list. It shows that the
  // first window finishes OnInit and OnShow before the second starts, in the order of the calls.
  EXPECT_EQ(JournalOf("Multi(Clone)"), (std::vector<std::string>{"OnInit a", "OnShow a", "OnInit b", "OnShow b"}));
  EXPECT_EQ(opened, (std::vector<int>{1, 2}));
  EXPECT_EQ(messages, (std::vector<std::string>{"C_Window_Open Multi", "C_Window_Open Multi"}));
}

TEST_F(WindowShow, ASecondShowOfASingleWindowDuringItsLoadGetsTheSameIdAndDropsItsData) {
  const int first = windows->ShowWindow("Single", std::string("first"));
  // The row has `more` 0 and its load is still pending, so this call joins that load instead of
  // starting one. Only `first` reaches the hooks; a caller cannot rely on its data arriving here.
  const int again = windows->ShowWindow("Single", std::string("second"));
  EXPECT_EQ(again, first);
  FramesUntilLoaded();
  EXPECT_EQ(JournalOf("Single(Clone)"), (std::vector<std::string>{"OnInit first", "OnShow first"}));
  EXPECT_EQ(PoolCount(), 1) << "one load, one instance";
  EXPECT_EQ(windows->ShowWindow("Multi"), first + 1) << "the second call consumed no id";
}

TEST_F(WindowShow, AnOpenSingleWindowIsReopenedWithTheNewDataOnly) {
  const int serial = ShowLoaded("Single", std::string("a"), std::string("x"));
  WindowJournal().clear();
  EXPECT_EQ(windows->ShowWindow("Single", std::string("b"), std::string("y")), serial);
  // No OnInit, and `b/x` mixes the new user data with the old other data. The open message and the
  // success event are not sent a second time either, so listeners do not learn of a reopen.
  EXPECT_EQ(JournalOf("Single(Clone)"), (std::vector<std::string>{"OnShow b/x"})) << "other data stays as it was";
  EXPECT_EQ(messages, (std::vector<std::string>{"C_Window_Open Single"}));
  EXPECT_EQ(opened, (std::vector<int>{serial}));
  EXPECT_EQ(windows->ShowWindow("Multi"), serial + 1);
}

TEST_F(WindowShow, ToastShownThreeTimesMakesThreeWindowsInTheSceneGroup) {
  const int a = windows->ShowWindow("TipHint", std::string("VideoNotReady"));
  const int b = windows->ShowWindow("TipHint", std::string("VideoNotReady"));
  const int c = windows->ShowWindow("TipHint", std::string("VideoNotReady"));
  EXPECT_EQ(b, a + 1);
  EXPECT_EQ(c, a + 2);
  FramesUntilLoaded();
  std::vector<IWindowForm*> scene = windows->GetAllLoadedWindowForms(false);
  // Stops the test on a wrong count, because the next line indexes the list.
  ASSERT_EQ(scene.size(), 3u);
  EXPECT_EQ(scene[0]->SerialId(), c) << "newest first";
}

TEST_F(WindowShow, HidingByIdWhileLoadingShowsNothingAndGivesTheTemplateBack) {
  const int serial = windows->ShowWindow("Single");
  // No frame has run since the show, so the load is certainly unfinished. The id stops counting as
  // loading at once, but the load itself may end later.
  windows->HideWindow(serial);
  EXPECT_FALSE(windows->IsLoadingWindow(serial));
  // Gives the cancelled load time to finish, so that a late arrival would show up as a hook, an
  // event or a borrow.
  Frames(10);
  EXPECT_EQ(windows->GetWindowForm(serial), nullptr);
  EXPECT_TRUE(WindowJournal().empty());
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Borrows("prefab/ui/Single"), 0);
  EXPECT_EQ(PoolCount(), 0);
}

TEST_F(WindowShow, HidingByNameCancelsOnlyTheFirstPendingLoadOfItsPath) {
  const int first = windows->ShowWindow("Multi", std::string("1"));
  const int second = windows->ShowWindow("Multi", std::string("2"));
  // Hiding by name cannot tell two loads of one path apart, so it takes the earlier one. The later
  // window opens as usual and holds the single borrow that is left.
  windows->HideWindow("Multi");
  FramesUntilLoaded();
  EXPECT_EQ(windows->GetWindowForm(first), nullptr);
  EXPECT_NE(windows->GetWindowForm(second), nullptr);
  EXPECT_EQ(Borrows("prefab/ui/Multi"), 1);
}

TEST_F(WindowShow, ClosingAllLoadingWindowsDropsEveryPendingLoad) {
  std::vector<float> progress;
  windows->AddOpenUIFormUpdate(EventHandler<ShowWindowUpdateEventArgs>::Keyed(
      this, "progress", [&](ShowWindowUpdateEventArgs& e) { progress.push_back(e.Progress()); }));
  const int single = windows->ShowWindow("Single");
  const int multi = windows->ShowWindow("Multi");
  // One frame lets the loads report progress without finishing; closing before it would leave
  // `progress` empty.
  Frames();
  windows->CloseAllLoadingWindowForms();
  EXPECT_FALSE(windows->IsLoadingWindow(single));
  EXPECT_FALSE(windows->IsLoadingWindow(multi));
  Frames(10);
  EXPECT_TRUE(windows->GetAllLoadedWindowForms().empty());
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(Borrows("prefab/ui/Single"), 0);
  EXPECT_EQ(Borrows("prefab/ui/Multi"), 0);
  EXPECT_FALSE(progress.empty()) << "the loads reported progress while they were pending";
}

TEST_F(WindowShow, HideAndShowInOneFrameLoadsANewInstance) {
  const int serial = ShowLoaded("Single");
  WindowForm* old = Form(serial);
  windows->HideWindow(serial);
  // A hidden instance returns to the pool only at the next tick, so this show finds nothing to
  // reuse and loads again. A frame in between would give the pooled case tested below.
  const int again = windows->ShowWindow("Single");
  EXPECT_TRUE(windows->IsLoadingWindow(again)) << "the hidden instance is not back in the pool yet";
  FramesUntilLoaded();
  EXPECT_NE(Form(again), old);
  // The new instance is in use and the old one is idle by now: two in all, one unused.
  EXPECT_EQ(PoolCount(), 2);
  EXPECT_EQ(PoolUnused(), 1);
  const std::vector<std::string> hooks = JournalOf("Single(Clone)");
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "OnInit"), 2);
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "OnRecycle"), 1);
}

TEST_F(WindowShow, APooledInstanceIsReusedWithoutOnInit) {
  windows->HideWindow(ShowLoaded("Single", std::string("a"), std::string("x")));
  Frames();
  WindowJournal().clear();
  const int serial = windows->ShowWindow("Single", std::string("b"), std::string("y"));
  ASSERT_NE(Form(serial), nullptr) << "shown at once from the pool";
  // A reused instance takes both new values, giving `b/y`, whereas reopening an open window keeps
  // the old other data.
  EXPECT_EQ(JournalOf("Single(Clone)"), (std::vector<std::string>{"OnShow b/y"}));
  // A reused object must come back at normal scale and active in the hierarchy, whatever hiding
  // did to it.
  EXPECT_FLOAT_EQ(Form(serial)->gameObject().transform().localScale().x, 1);
  EXPECT_TRUE(Form(serial)->gameObject().activeInHierarchy());
}

TEST_F(WindowShow, AWindowShownWithoutDataReadsDefaults) {
  // Starts at -1 so that the 0 read later can only come from UseData inside the hook, not from a
  // hook that never ran.
  int read = -1;
  ProbeWindow::OnShowAction() = [&](ProbeWindow& w) { read = w.UseData<int>(); };
  ShowLoaded("Single");
  EXPECT_EQ(read, 0);
}

struct BadName {
  const char* name;
  std::string expected;
};

class WindowNames : public WindowShow, public ::testing::WithParamInterface<BadName> {};

TEST_P(WindowNames, ShowRaisesTheExactText) {
  // The text is compared as well as the type, which EXPECT_THROW alone would not do; FAIL is
  // reached when nothing is raised.
  try {
    windows->ShowWindow(GetParam().name);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    WindowCommon, WindowNames,
    ::testing::Values(BadName{"", "Zun.window.ShowWindow param sWinName is null"},
                      BadName{"Nope", "Zun.WindowCommonShowWindow sWinName:Nope No Tableinfo"},
                      BadName{"BadGroup", "Window 'BadGroup' names no window group: type 5."}));

TEST_F(WindowShow, BadNamesWhenHiding) {
  // The three names behave differently: an empty one is logged and raises, an unknown one is only
  // logged, and a known one that is not open does nothing.
  EXPECT_THROW(windows->HideWindow(std::string()), Exception);
  EXPECT_TRUE(Logged(kiosa::LogType::Error, "[zun.error] Zun.window.ShowWindow param sWinName is null"));
  windows->HideWindow("Nope");
  EXPECT_TRUE(Logged(kiosa::LogType::Error, "[zun.error] Zun.WindowCommonHideWindow sWinName:Nope No Tableinfo"));
  windows->HideWindow("Single");  // neither open nor loading, outside the editor: nothing
  try {
    // An id that was not given out raises, unlike an unknown name.
    windows->HideWindow(42);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Can not find Window form '42'.");
  }
}

TEST_F(WindowShow, HidingAFormThatIsNoLongerOpenRaises) {
  const int serial = ShowLoaded("Single");
  IWindowForm* form = windows->GetWindowForm(serial);
  windows->HideWindow(form);
  try {
    // No frame runs between the two hides, so the form still has the serial id and path that the
    // exception text names.
    windows->HideWindow(form);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(),
                 "Can not find Window form info for serial id '1', Window form asset name is 'prefab/ui/Single'.");
  }
}

TEST_F(WindowShow, LoadFailureGoesToTheFailureEventWithItsText) {
  std::vector<std::string> failures;
  windows->AddOpenUIFormFailure(EventHandler<ShowWindowFailureEventArgs>::Keyed(
      this, "failed", [&](ShowWindowFailureEventArgs& e) {
        // The user data of the show travels with the failure, so a listener can tell which request
        // failed.
        failures.push_back(std::to_string(e.SerialId()) + " " + e.ErrorMessage() + " " + TextOf(e.UserData()));
      }));
  const int serial = windows->ShowWindow("Missing", std::string("data"));
  Frames(10);
  EXPECT_EQ(failures, (std::vector<std::string>{
                          std::to_string(serial) +
                          " Load Window form failure, asset name 'prefab/ui/Missing', status 'AssetError', error "
                          "message 'Can not load asset 'prefab/ui/Missing' from asset bundle which is not exist.'. data"}));
  EXPECT_FALSE(windows->IsLoadingWindow(serial));
}

TEST_F(WindowShow, LoadFailureWithoutSubscribersIsLoggedAndTheFrameGoesOn) {
  windows->ShowWindow("Missing");
  Frames(10);
  // With nobody listening the failure surfaces as a logged exception. It must not stop the module,
  // which the next show proves.
  EXPECT_GE(Exceptions("Load Window form failure, asset name 'prefab/ui/Missing'"), 1);
  EXPECT_NE(ShowLoaded("Multi"), 0);
}

TEST_F(WindowShow, AnUnknownLogicClassFailsTheShowAndLeavesNoWindow) {
  std::vector<std::string> failures;
  windows->AddOpenUIFormFailure(EventHandler<ShowWindowFailureEventArgs>::Keyed(
      this, "failed", [&](ShowWindowFailureEventArgs& e) { failures.push_back(e.ErrorMessage()); }));
  // The template loads, so the failure comes later, when the logic class is looked up. By then an
  // instance and a borrow exist, and both have to be given back.
  const int serial = ShowLoaded("NoClass");
  EXPECT_TRUE(Logged(kiosa::LogType::Error, "[zun.error] Window form Can not get Type by CustomClassName :NoSuchWindow."));
  EXPECT_EQ(failures, (std::vector<std::string>{"Window form'prefab/ui/Single' can not get Window formlogic."}));
  EXPECT_EQ(windows->GetWindowForm(serial), nullptr);
  EXPECT_TRUE(messages.empty());
  Frames();
  EXPECT_EQ(PoolCount(), 0) << "the instance was released";
  EXPECT_EQ(Borrows("prefab/ui/Single"), 0);
}

TEST_F(WindowShow, AThrowingOnShowIsLoggedAndTheWindowStaysOpen) {
  // The exception is caught around the hook and the show carries on: the window is visible and its
  // open message is still sent.
  ProbeWindow::OnShowAction() = [](ProbeWindow&) { throw std::runtime_error("boom"); };
  const int serial = ShowLoaded("Single");
  EXPECT_TRUE(Logged(kiosa::LogType::Error,
                     "[zun.error] Window form'[1]prefab/ui/Single' OnOpen with exception 'boom'."));
  ASSERT_NE(Form(serial), nullptr);
  EXPECT_TRUE(Form(serial)->Logic()->Visible());
  EXPECT_EQ(messages, (std::vector<std::string>{"C_Window_Open Single"}));
}

TEST_F(WindowShow, HideSendsItsMessageAndEventAndRecyclesAtTheNextTick) {
  std::vector<std::string> closed;
  windows->AddCloseUIFormComplete(EventHandler<HideWindowCompleteEventArgs>::Keyed(
      this, "closed", [&](HideWindowCompleteEventArgs& e) {
        closed.push_back(std::to_string(e.SerialId()) + " " + e.PathName() + " " + TextOf(e.UserData()));
      }));
  const int serial = ShowLoaded("Single");
  windows->HideWindow(serial, std::string("bye"));
  EXPECT_EQ(messages, (std::vector<std::string>{"C_Window_Open Single", "C_Window_Close Single keep"}));
  EXPECT_EQ(closed, (std::vector<std::string>{std::to_string(serial) + " Single bye"}));
  // Message and event go out inside HideWindow, but the instance turns idle only in the next
  // frame, so a listener must not count on the pool having it.
  EXPECT_EQ(PoolUnused(), 0) << "still on its way back";
  Frames();
  EXPECT_EQ(PoolUnused(), 1);
}

TEST_F(WindowShow, GetShowWindowSkipsWindowsUnderAnInactiveParent) {
  const int serial = ShowLoaded("Single");
  EXPECT_EQ(windows->GetShowWindow("Single"), Form(serial));
  // The window's own active flag is untouched; only its parent is switched off. GetShowWindow
  // therefore looks at the whole hierarchy, while GetWindowForm asks only whether the window is
  // open.
  windows->SceneGroupCanvas()->gameObject().setActive(false);
  EXPECT_EQ(windows->GetShowWindow("Single"), nullptr);
  EXPECT_EQ(windows->GetWindowForm(serial), Form(serial));
}

TEST_F(WindowShow, VisibleOnAHiddenWindowWarnsAndChangesNothing) {
  const int serial = ShowLoaded("Single");
  // Taken before the hide, since Form gives null afterwards. The pointer stays usable because the
  // instance is kept and not destroyed.
  WindowLogic* logic = Form(serial)->Logic();
  windows->HideWindow(serial);
  logic->SetVisible(true);
  EXPECT_TRUE(Logged(kiosa::LogType::Warning, "[zun.warn] Window form 'Single(Clone)' is not available."));
  EXPECT_FALSE(logic->gameObject().activeSelf());
}

TEST_F(WindowShow, CloseOtherWindowsKeepsTheReservedNames) {
  const int single = ShowLoaded("Single");
  const int multi = ShowLoaded("Multi");
  const int top = ShowLoaded("Top");
  // The arguments are the names to keep, across groups: Multi is in the scene group and Top in the
  // top one.
  windows->CloseOtherWindowFroms("Multi", "Top");
  EXPECT_EQ(windows->GetWindowForm(single), nullptr);
  EXPECT_NE(windows->GetWindowForm(multi), nullptr);
  EXPECT_NE(windows->GetWindowForm(top), nullptr);
}

TEST_F(WindowShow, WindowsHiddenDuringTheUpdateWalkDoNotBreakIt) {
  const int a = ShowLoaded("Multi", std::string("a"));
  const int b = ShowLoaded("Multi", std::string("b"));
  const int c = ShowLoaded("Multi", std::string("c"));
  auto* newest = dynamic_cast<ProbeWindow*>(Form(c)->Logic());
  auto* middle = dynamic_cast<ProbeWindow*>(Form(b)->Logic());
  auto* oldest = dynamic_cast<ProbeWindow*>(Form(a)->Logic());
  // The frames spent loading have already updated the earlier windows, so the counters start again
  // from zero here.
  newest->updates = middle->updates = oldest->updates = 0;
  // The newest window hides itself and the one that would come next, inside its own update.
  ProbeWindow::OnUpdateAction() = [&](ProbeWindow& w) {
    if (&w != newest) return;
    windows->HideWindow(c);
    windows->HideWindow(b);
  };
  // Windows update from newest to oldest: c, b, a. While c runs it removes itself and b, so the
  // walk must skip b, still reach a and not follow an entry that is gone; the counts become 1, 0
  // and 1.
  Frames();
  EXPECT_EQ(newest->updates, 1);
  EXPECT_EQ(middle->updates, 0);
  EXPECT_EQ(oldest->updates, 1);
}

TEST_F(WindowShow, ShutdownHidesEveryWindowWithItsMessageAndReleasesTheInstances) {
  ShowLoaded("Single");
  ShowLoaded("Top");
  messages.clear();
  // Set by hand, since no repeat is flagged outside the editor. The flag is static and would
  // outlive the module if Shutdown did not clear it.
  WindowCommon::orderRepeat() = true;
  windows->Shutdown();
  EXPECT_EQ(messages, (std::vector<std::string>{"C_Window_Close Top keep", "C_Window_Close Single keep"}));
  EXPECT_FALSE(WindowCommon::orderRepeat());
  // PoolCount and PoolUnused go through this pointer, so they cannot be called after Shutdown.
  EXPECT_EQ(windows->InstancePool(), nullptr);
  EXPECT_EQ(Borrows("prefab/ui/Single"), 0);
}

}  // namespace
}  // namespace Zun::Testing
