// The panel shell: the frame-rate counter, the build paths of panel components, dragging, and
// the mini panel's counts and frame rate.

#include <string>
#include <vector>

#include "debugpanel/shell/debug_comp_base.h"
#include "debugpanel/shell/debug_module.h"
#include "debugpanel/shell/debug_panel_mini_panel.h"
#include "debugpanel/shell/dragable_ui.h"
#include "debugpanel/shell/fps_counter.h"
#include "engine/rt/class_builder.h"
#include "engine/ui/text.h"
#include "kernel/base/exception.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "kernel/register_kernel_types.h"
#include "kernel/register_runtime_types.h"
#include "tests/debugpanel/debugpanel_fixture.h"

namespace Zun::Testing {
namespace {

using kiosa::ui::Text;

/// A panel component whose layout is one label; counts its builds.
class Probe : public DebugComp_Base {
 public:
  std::string sName() const override { return "Probe"; }
  WID::EleNodePtr GetNode() override { return WID::MakeNode("Probe", {WID::MakeNode("label")}); }
  WID::StyleDict GetStyles() override { return {}; }
  void ExOperation() override { ++builds; }
  void ClearChildren() { onClearChild(); }
  int builds = 0;
};

class PanelShellTest : public DebugPanelTest {
 protected:
  void SetUp() override {
    DebugPanelTest::SetUp();
    kiosa::rt::registry().add<Probe>("Test.Probe").base<DebugComp_Base>().component();
  }
  /// Runs frames at a fixed real rate with the time scale given.
  void Run(int frames, float timeScale = 1) {
    player.time().timeScale = timeScale;
    Frames(frames);
  }
};

TEST_F(PanelShellTest, FpsCounterPublishesOncePerIntervalFromRealTime) {
  FpsCounter fps(0.5f);
  fps.Update(0, 1.0f / 60);  // the first update after a reset publishes at once
  EXPECT_NEAR(fps.CurrentFps(), 60, 0.01);
  for (int i = 0; i < 59; ++i) fps.Update(0, 1.0f / 30);
  EXPECT_NEAR(fps.CurrentFps(), 30, 0.01);
  fps.Update(123, 0);  // scaled time is ignored; a zero-length frame still counts
  fps.Reset();
  EXPECT_EQ(fps.CurrentFps(), 0);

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
  EXPECT_FALSE(now.bLayoutInitialized);
  EXPECT_NE(WID::Utils::Find(now.gameObject(), "label"), nullptr);

  auto& later = static_cast<Probe&>(DebugComp_Base::Init(Canvas(), kiosa::rt::registry().get<Probe>(), false));
  EXPECT_EQ(later.builds, 0);
  EXPECT_EQ(later.gameObject().name(), "");
  DebugComp_Base::InitLayout(later);
  EXPECT_EQ(later.builds, 1);
  EXPECT_TRUE(later.bLayoutInitialized);

  later.gameObject().setActive(false);
  later.gameObject().setActive(true);
  EXPECT_EQ(later.builds, 1);  // enabled again without clearing: kept
  later.ClearChildren();
  later.gameObject().setActive(false);
  Frames(1);
  EXPECT_EQ(later.gameObject().childCount(), 0);
  later.gameObject().setActive(true);
  EXPECT_EQ(later.builds, 2);
  EXPECT_NE(WID::Utils::Find(later.gameObject(), "label"), nullptr);

  const size_t before = Canvas().children().size();
  try {
    DebugComp_Base::Init(Canvas(), kiosa::rt::registry().get("kiosa.ui.Image"), true);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "type must inherit from KavDebugComp_Base");
  }
  EXPECT_EQ(Canvas().children().size(), before);  // nothing made
}

TEST_F(PanelShellTest, MiniPanelShowsTheCountsOncePerScaledSecondAndTheFrameRateEveryFrame) {
  // The panel refreshes only while the manager exists.
  kiosa::rt::Registry& r = kiosa::rt::registry();
  registerServiceShellTypes(r);
  registerRuntimeTypes(r);
  zun::Init(nullptr);
  DebugModule& debug = *ModuleEntry::GetModuleInternal<DebugModule>();
  DebugPanelMiniPanel& mini = DebugComp_Base::Init<DebugPanelMiniPanel>(Canvas());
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
  Run(31);
  EXPECT_EQ(num("Text_Err"), "1");
  EXPECT_EQ(num("Text_Warn"), "1");
  EXPECT_EQ(num("Text_Except"), "1");

  debug.OnLogMessageReceived("e", "", kiosa::LogType::Error);
  Run(120, 0);  // scaled time stands still: the counts too, the frame rate goes on
  EXPECT_EQ(num("Text_Err"), "1");
  EXPECT_EQ(num("Text_FPS"), "60.0");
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
  rect.setPosition({-50, 1000, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(rect.position().x, 0);
  EXPECT_FLOAT_EQ(rect.position().y, 300 - 130);
  player.screen().width = 200;
  Frames(1);
  rect.setPosition({190, 0, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(rect.position().x, 200 - 100);
}

}  // namespace
}  // namespace Zun::Testing
