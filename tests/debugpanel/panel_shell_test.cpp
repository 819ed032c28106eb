// The panel shell: the frame-rate counter, the build paths of panel components, dragging, and
// the mini panel's counts and frame rate.

#include <string>
#include <vector>

#include "debugpanel/shell/debug_comp_base.h"
#include "debugpanel/shell/debug_module.h"
#include "debugpanel/shell/debug_page_base.h"
#include "debugpanel/shell/debug_panel_main_panel.h"
#include "debugpanel/shell/debug_panel_mini_panel.h"
#include "debugpanel/shell/dragable_ui.h"
#include "debugpanel/shell/fps_counter.h"
#include "engine/rt/class_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/event_data.h"
#include "engine/ui/input_injector.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/text.h"
#include "kernel/base/exception.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "ui/reflection/t_node.h"
#include "kernel/register_kernel_types.h"
#include "kernel/register_runtime_types.h"
#include "services/register_service_types.h"
#include "tests/debugpanel/debugpanel_fixture.h"

namespace Zun::Testing {
namespace {

using kiosa::ui::Text;

/// A panel component whose layout is one label; counts its builds.
class Probe : public DebugComp_Base {
 public:
  std::string sName() const override { return "Probe"; }
  // One child is enough to tell a built layout from an empty object.
  WID::EleNodePtr GetNode() override { return WID::MakeNode("Probe", {WID::MakeNode("label")}); }
  WID::StyleDict GetStyles() override { return {}; }
  // Runs once in each build, which makes the counter a count of builds.
  void ExOperation() override { ++builds; }
  // Opens the base's clearing step to the tests.
  void ClearChildren() { onClearChild(); }
  int builds = 0;
};

class PanelShellTest : public DebugPanelTest {
 protected:
  void SetUp() override {
    DebugPanelTest::SetUp();
    // Init by class and the check of the base class both work on registered classes, so the probe
    // needs its entry first.
    kiosa::rt::registry().add<Probe>("Test.Probe").base<DebugComp_Base>().component();
  }
  /// Runs frames at a fixed real rate with the time scale given.
  void Run(int frames, float timeScale = 1) {
    // The scale stays in force until the next call, which sets it back to 1 unless told otherwise.
    player.time().timeScale = timeScale;
    Frames(frames);
  }
};

TEST_F(PanelShellTest, FpsCounterPublishesOncePerIntervalFromRealTime) {
  FpsCounter fps(0.5f);
  fps.Update(0, 1.0f / 60);  // the first update after a reset publishes at once
  EXPECT_NEAR(fps.CurrentFps(), 60, 0.01);
  // 59 frames of 1/30 s last almost two seconds, several intervals of 0.5 s. The reading is 30, so
  // the 1/60 s frame published before no longer weighs in.
  for (int i = 0; i < 59; ++i) fps.Update(0, 1.0f / 30);
  EXPECT_NEAR(fps.CurrentFps(), 30, 0.01);
  fps.Update(123, 0);  // scaled time is ignored; a zero-length frame still counts
  fps.Reset();
  EXPECT_EQ(fps.CurrentFps(), 0);

  // An interval of 0 is reported once, on construction. Each update then publishes its own rate: 1
  // / 0.25 gives 4 and 1 / 0.5 gives 2.
  FpsCounter bad(0);
  EXPECT_EQ(Count(kiosa::LogType::Error, "Update interval is invalid."), 1u);
  bad.Update(0, 0.25f);
  EXPECT_NEAR(bad.CurrentFps(), 4, 0.01);
  bad.Update(0, 0.5f);
  EXPECT_NEAR(bad.CurrentFps(), 2, 0.01);
  EXPECT_EQ(Count(kiosa::LogType::Error, "Update interval is invalid."), 1u);
}

TEST_F(PanelShellTest, ComponentsBuildAtOnceLaterOrOnTheNextEnableAfterClearing) {
  Probe& now = DebugComp_Base::Init<Probe>(Canvas());
  EXPECT_EQ(now.gameObject().name(), "Probe");
  EXPECT_EQ(now.builds, 1);
  // Building at once leaves the flag down; the delayed build through InitLayout further on raises
  // it.
  EXPECT_FALSE(now.bLayoutInitialized);
  EXPECT_NE(WID::Utils::Find(now.gameObject(), "label"), nullptr);

  // With false as the last argument the component exists but has no layout, and its object gets no
  // name until it is built.
  auto& later = static_cast<Probe&>(DebugComp_Base::Init(Canvas(), kiosa::rt::registry().get<Probe>(), false));
  EXPECT_EQ(later.builds, 0);
  EXPECT_EQ(later.gameObject().name(), "");
  DebugComp_Base::InitLayout(later);
  EXPECT_EQ(later.builds, 1);
  EXPECT_TRUE(later.bLayoutInitialized);

  later.gameObject().setActive(false);
  later.gameObject().setActive(true);
  EXPECT_EQ(later.builds, 1);  // enabled again without clearing: kept
  // Clearing marks the layout for a rebuild, but the children leave only with the next frame. The
  // object is switched off meanwhile, so that switching it on again is what triggers the second
  // build.
  later.ClearChildren();
  later.gameObject().setActive(false);
  Frames(1);
  EXPECT_EQ(later.gameObject().childCount(), 0);
  later.gameObject().setActive(true);
  EXPECT_EQ(later.builds, 2);
  EXPECT_NE(WID::Utils::Find(later.gameObject(), "label"), nullptr);

  // Compared after the failed call to show that the class is checked before any object is created.
  const size_t before = Canvas().children().size();
  try {
    DebugComp_Base::Init(Canvas(), kiosa::rt::registry().get("kiosa.ui.Image"), true);
    // Reached only when the wrong class was accepted.
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "type must inherit from KavDebugComp_Base");
  }
  EXPECT_EQ(Canvas().children().size(), before);  // nothing made
}

TEST_F(PanelShellTest, MiniPanelShowsTheCountsOncePerScaledSecondAndTheFrameRateEveryFrame) {
  // The panel refreshes only while the manager exists.
  kiosa::rt::Registry& r = kiosa::rt::registry();
  // Both sets of types have to be registered before Init, which starts the modules from them.
  registerServiceTypes(r);
  registerRuntimeTypes(r);
  zun::Init(nullptr);
  DebugModule& debug = *ModuleEntry::GetModuleInternal<DebugModule>();
  DebugPanelMiniPanel& mini = DebugComp_Base::Init<DebugPanelMiniPanel>(Canvas());
  // Reads the number shown in one row of the panel, such as "Text_Err".
  auto num = [&](const char* row) {
    return WID::Utils::FindComp<Text>(mini.gameObject(), std::string("ContentLayout/") + row + "/text_num").text();
  };
  EXPECT_EQ(WID::Utils::FindComp<Text>(mini.gameObject(), "ContentLayout/Text_Err/text_label").text(), "错误");
  debug.OnLogMessageReceived("e", "", kiosa::LogType::Error);
  debug.OnLogMessageReceived("w", "", kiosa::LogType::Warning);
  debug.OnLogMessageReceived("x", "", kiosa::LogType::Exception);
  Run(30);
  EXPECT_EQ(num("Text_Err"), "0");  // half a second: not yet
  EXPECT_EQ(num("Text_FPS"), "60.0");
  // Frames run at 60 per second, so 30 + 31 = 61 of them lie just past the first full second.
  Run(31);
  // The exception has its own row and does not raise the error count.
  EXPECT_EQ(num("Text_Err"), "1");
  EXPECT_EQ(num("Text_Warn"), "1");
  EXPECT_EQ(num("Text_Except"), "1");

  debug.OnLogMessageReceived("e", "", kiosa::LogType::Error);
  // Two real seconds pass while scaled time gains nothing, so the second error stays unseen.
  Run(120, 0);  // scaled time stands still: the counts too, the frame rate goes on
  EXPECT_EQ(num("Text_Err"), "1");
  EXPECT_EQ(num("Text_FPS"), "60.0");
  // The scale is back at 1, and 62 frames are enough to complete another scaled second.
  Run(62);
  EXPECT_EQ(num("Text_Err"), "2");
}

TEST_F(PanelShellTest, TheMiniPanelStaysOnScreenAlsoAfterAResize) {
  DebugPanelMiniPanel& mini = DebugComp_Base::Init<DebugPanelMiniPanel>(Canvas());
  auto& rect = static_cast<kiosa::ui::RectTransform&>(mini.transform());
  Frames(2);
  // Anchored at the right edge: pulled back so that its 100 x 130 box is inside the screen.
  EXPECT_FLOAT_EQ(rect.position().x, 400 - 100);
  EXPECT_FLOAT_EQ(rect.position().y, 150);
  // Far outside on both axes: x is raised from -50 to 0, and y is lowered from 1000 to 170, the
  // screen height of 300 less the box height of 130.
  rect.setPosition({-50, 1000, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(rect.position().x, 0);
  EXPECT_FLOAT_EQ(rect.position().y, 300 - 130);
  player.screen().width = 200;
  Frames(1);
  // The 100 wide box would reach 290 on a screen now 200 wide, so it is pulled back to 100.
  rect.setPosition({190, 0, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(rect.position().x, 200 - 100);
}

}  // namespace
}  // namespace Zun::Testing

namespace Zun::Testing {
namespace {

/// A page counting its builds.
template <int Order>
class OrderedPage : public DebugPageBase {
 public:
  std::string sName() const override { return "Page" + std::to_string(Order); }
  // The order is a template argument, so each value makes a class of its own that can be
  // registered separately.
  int iOrder() const override { return Order; }
  WID::EleNodePtr GetNode() override { return WID::MakeNode(sName(), {WID::MakeNode("body")}); }
  WID::StyleDict GetStyles() override { return {}; }
  void ExOperation() override { ++builds; }
  int builds = 0;
};
// Derives from the sub-page base, one step further from the page base. Were it listed as a page,
// the count of five in the test below would fail.
class SubPage : public DebugSubPageBase {
 public:
  std::string sName() const override { return "Sub"; }
  int iOrder() const override { return 1; }
  WID::EleNodePtr GetNode() override { return WID::MakeNode("Sub"); }
  WID::StyleDict GetStyles() override { return {}; }
};

class MainPanelTest : public PanelShellTest {
 protected:
  // Has to run before the main panel is built, because the panel gathers its pages from the
  // registry at that time.
  void RegisterPages() {
    kiosa::rt::Registry& r = kiosa::rt::registry();
    r.add<OrderedPage<5>>("Test.PageFive").base<DebugPageBase>().component();
    r.add<OrderedPage<-1>>("Test.PageFirst").base<DebugPageBase>().component();
    r.add<SubPage>("Test.SubPage").base<DebugSubPageBase>().component();
  }
  std::vector<std::string> TabTexts(DebugPanelMainPanel& main) {
    std::vector<std::string> out;
    kiosa::SceneObject& content = WID::Utils::FindChecked(main.gameObject(), "Layout/Layout_Top/Scroll View/Viewport/Content");
    for (const auto& tab : content.children()) out.push_back(WID::Utils::FindComp<Text>(*tab, "text_title").text());
    return out;
  }
  // Tabs stand in the same order as lPages, so one index serves for both.
  void ClickTab(DebugPanelMainPanel& main, size_t i) {
    kiosa::SceneObject& content = WID::Utils::FindChecked(main.gameObject(), "Layout/Layout_Top/Scroll View/Viewport/Content");
    content.children()[i]->getComponent<kiosa::ui::Button>()->onClick().invoke();
  }
};

TEST_F(MainPanelTest, PagesAreTheDirectSubclassesOfThePageBaseInOrderEachBuiltOnFirstShow) {
  RegisterPages();
  DebugPanelMainPanel& main = DebugComp_Base::Init<DebugPanelMainPanel>(Canvas());
  ASSERT_EQ(main.lPages.size(), 5u);  // the sub-page never
  // The built-in pages sort between -1 and 5, so the two test pages end up first and last.
  EXPECT_EQ(TabTexts(main), (std::vector<std::string>{"Page-1", "SDK", "Console", "Settings", "Page5"}));
  // These casts rely on the order just checked.
  auto& zero = static_cast<OrderedPage<-1>&>(*main.lPages[0]);
  auto& two = static_cast<OrderedPage<5>&>(*main.lPages[4]);
  EXPECT_TRUE(zero.gameObject().activeSelf());
  EXPECT_EQ(zero.builds, 1);
  EXPECT_EQ(two.builds, 0);
  ClickTab(main, 4);
  EXPECT_TRUE(two.gameObject().activeSelf());
  EXPECT_FALSE(zero.gameObject().activeSelf());
  // Goes away and comes back, so a page that rebuilt on each show would count two.
  ClickTab(main, 0);
  ClickTab(main, 4);
  EXPECT_EQ(two.builds, 1);  // shown again, not rebuilt
  EXPECT_EQ(zero.builds, 1);
}

TEST_F(MainPanelTest, TheBuiltInPagesAreSdkFirstConsoleSettingsAndAnEmptyListShowsNone) {
  DebugPanelMainPanel& main = DebugComp_Base::Init<DebugPanelMainPanel>(Canvas());
  EXPECT_EQ(TabTexts(main), (std::vector<std::string>{"SDK", "Console", "Settings"}));
  DebugPanelMainPanel::PageList none;
  DebugPanelMainPanel::SetActivePage(none, nullptr);  // no page class: nothing shown, no failure
  // The call worked on the list passed to it and left the panel's own pages alone.
  EXPECT_TRUE(main.lPages.front()->gameObject().activeSelf());
}

TEST_F(MainPanelTest, TogglingSwapsTheWindowsBuildsTheMainOneOnceAndATapDuringADragDoesNothing) {
  RegisterPages();
  DebugModule& debug = *ModuleEntry::GetModuleInternal<DebugModule>();
  debug.ActiveWindow(true);  // no host here to report debug mode
  debug.InitLayout();
  // The module keeps the window as its rect transform; the panel component is fetched from the
  // same object.
  DebugPanelMiniPanel* mini = debug.miniPanel->gameObject().getComponent<DebugPanelMiniPanel>();
  ASSERT_NE(mini, nullptr);
  Frames(1);
  kiosa::ui::PointerEventData click;
  // Set by hand to stand for a drag in progress, during which a click must not even create the
  // main window.
  mini->dragableUI->bOnDrag = true;
  mini->onPointerClick(click);
  EXPECT_FALSE(debug.mainPanel);
  mini->dragableUI->bOnDrag = false;
  mini->onPointerClick(click);
  ASSERT_TRUE(debug.mainPanel);
  EXPECT_FALSE(debug.miniPanel->gameObject().activeSelf());
  EXPECT_TRUE(debug.mainPanel->gameObject().activeSelf());
  // Kept to show by identity that the later toggle reuses this window and does not build a second
  // one.
  kiosa::ui::RectTransform* built = debug.mainPanel.get();
  // The close button goes through the same swap as the tap, in the other direction.
  WID::Utils::FindComp<kiosa::ui::Button>(built->gameObject(), "Layout/Layout_Top/CloseBtn/btn_close").onClick().invoke();
  EXPECT_TRUE(debug.miniPanel->gameObject().activeSelf());
  EXPECT_FALSE(debug.mainPanel->gameObject().activeSelf());
  debug.onTogglePanel();
  EXPECT_EQ(debug.mainPanel.get(), built);
  EXPECT_EQ(debug.mainPanel->gameObject().getComponent<DebugPanelMainPanel>()->lPages.size(), 5u);
}

}  // namespace
}  // namespace Zun::Testing

namespace Zun::Testing {
namespace {

TEST_F(MainPanelTest, ATapOnTheMiniPanelOpensTheMainWindowADragOnlyMovesIt) {
  DebugModule& debug = *ModuleEntry::GetModuleInternal<DebugModule>();
  debug.ActiveWindow(true);
  // Puts the debug canvas under the test canvas and gives it a canvas component of its own, so
  // that it is on screen for the pointer events sent below.
  debug.mainCanGo->setParent(&Canvas(), false);
  TNode::InternalCanvas(*debug.mainCanGo, DebugModule::kCanvasSortingOrder, true);
  debug.InitLayout();
  Frames(2);
  auto& mini = static_cast<kiosa::ui::RectTransform&>(*debug.miniPanel);
  // A copy, since the drag moves the panel.
  const kiosa::Vec3 at = mini.position();
  kiosa::ui::InputInjector input{player};
  // An offset of 50 and 60 lies well inside the 100 x 130 box.
  input.pointerDown({at.x + 50, at.y + 60});
  Frames(1);
  // Five steps of 10 to the left, a frame each, so the last position equals the point where the
  // pointer is released.
  for (int i = 1; i <= 5; ++i) {
    input.pointerMove({at.x + 50 - 10.0f * i, at.y + 60});
    Frames(1);
  }
  input.pointerUp({at.x, at.y + 60});
  Frames(1);
  EXPECT_FALSE(debug.mainPanel);  // dragged, not opened
  // The pointer went 50 to the left; the panel must have followed by more than 30.
  EXPECT_LT(mini.position().x, at.x - 30);

  // Read again, because the tap has to hit the panel where the drag left it.
  const kiosa::Vec3 now = mini.position();
  kiosa::ui::PointerInput& pointer = player.system<kiosa::ui::PointerInput>();
  // Move, press and release go in one per frame at the same point, which makes a click without a
  // drag. This time they are pushed straight into the pointer queue under the left mouse button's
  // id.
  for (auto kind : {kiosa::ui::InputEvent::Kind::PointerMove, kiosa::ui::InputEvent::Kind::PointerDown,
                    kiosa::ui::InputEvent::Kind::PointerUp}) {
    kiosa::ui::InputEvent e;
    e.kind = kind;
    e.pointerId = kiosa::ui::kMouseLeftId;
    e.position = {now.x + 50, now.y + 60};
    pointer.push(e);
    Frames(1);
  }
  Frames(1);
  ASSERT_TRUE(debug.mainPanel);
  EXPECT_TRUE(debug.mainPanel->gameObject().activeSelf());
  EXPECT_FALSE(mini.gameObject().activeSelf());
}

}  // namespace
}  // namespace Zun::Testing
