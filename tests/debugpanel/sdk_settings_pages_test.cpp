// The SDK page's sub-pages and the settings page acting on the main window.

#include <string>
#include <vector>

#include "content/audio/i_audio_common.h"
#include "content/audio/register_audio_types.h"
#include "debugpanel/pages/debug_page_reserve.h"
#include "debugpanel/pages/debug_page_sdk.h"
#include "debugpanel/pages/debug_page_settings.h"
#include "debugpanel/pages/debug_page_test.h"
#include "debugpanel/shell/debug_comp_base.h"
#include "debugpanel/shell/debug_module.h"
#include "debugpanel/shell/debug_panel_main_panel.h"
#include "engine/rt/class_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "tests/debugpanel/debugpanel_fixture.h"

namespace Zun::Testing {
namespace {

using kiosa::ui::RectTransform;

// A valid page in its own right, used to show that being a page is not enough to be listed as a
// sub-page.
class NotASubPage : public DebugPageBase {
 public:
  std::string sName() const override { return "NotSub"; }
  int iOrder() const override { return 9; }
  WID::EleNodePtr GetNode() override { return WID::MakeNode("NotSub"); }
  WID::StyleDict GetStyles() override { return {}; }
};

class SdkPageTest : public DebugPanelTest {
 protected:
  // Reads the titles in child order, the same order ClickSubTab counts in, so an index means the
  // same tab in both.
  std::vector<std::string> SubTabs(DebugPageSDK& sdk) {
    std::vector<std::string> out;
    for (const auto& tab : WID::Utils::FindChecked(sdk.gameObject(), "LayoutTop").children())
      out.push_back(WID::Utils::FindComp<kiosa::ui::Text>(*tab, "text_title").text());
    return out;
  }
  // The index is not checked, so it must be below the number of tabs that were really created, not
  // the number of type names.
  void ClickSubTab(DebugPageSDK& sdk, size_t i) {
    WID::Utils::FindChecked(sdk.gameObject(), "LayoutTop").children()[i]->getComponent<kiosa::ui::Button>()->onClick().invoke();
  }
};

TEST_F(SdkPageTest, SubPagesFollowTheTypeListLeavingOutTheMissingAndTheWrongOnesAndKeepTheirState) {
  kiosa::rt::Registry& r = kiosa::rt::registry();
  r.add<NotASubPage>("Tests.NotASubPage").base<DebugPageBase>().component();  // direct base is not the sub-page base
  // Passing false puts off the layout, which leaves time to replace the list of sub-page types
  // before InitLayout builds the tabs from it.
  auto& sdk = static_cast<DebugPageSDK&>(DebugComp_Base::Init(Canvas(), r.get<DebugPageSDK>(), false));
  sdk.lSubPageTypes = {"Tests.NotASubPage", "Tests.NotRegistered", "Zun.DebugPageReserve", "Zun.DebugPageTest"};
  DebugComp_Base::InitLayout(sdk);
  // Of four names two are skipped, and the other two keep their order from the list.
  EXPECT_EQ(SubTabs(sdk), (std::vector<std::string>{"预留", "Test"}));
  ASSERT_EQ(sdk.lSubPages.size(), 2u);
  auto& reserve = static_cast<DebugPageReserve&>(*sdk.lSubPages[0]);
  auto& test = static_cast<DebugPageTest&>(*sdk.lSubPages[1]);
  EXPECT_TRUE(reserve.gameObject().activeSelf());
  EXPECT_TRUE(reserve.bLayoutInitialized);
  EXPECT_FALSE(test.bLayoutInitialized);  // laid out on its first show
  // Kept for the last check: the same address after switching back and forth means the page was
  // hidden and shown, not built again.
  kiosa::ui::Text* music = reserve.text_bMusic.get();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->text(), "False");
  ClickSubTab(sdk, 1);
  EXPECT_FALSE(reserve.gameObject().activeSelf());
  EXPECT_TRUE(test.gameObject().activeSelf());
  ASSERT_TRUE(test.paramListContainer);
  // Gives the page state that a second layout would disturb: one parameter with its node, and a
  // class name. Both must be unchanged after leaving the tab and coming back.
  test.GenerateParamNode(test.paramListContainer->gameObject(), "int");
  test.sClsType = "Nothing";
  ClickSubTab(sdk, 0);
  ClickSubTab(sdk, 1);
  EXPECT_EQ(test.lParams.size(), 1u);  // neither cleared nor rebuilt
  EXPECT_EQ(test.paramListContainer->gameObject().children().size(), 1u);
  EXPECT_EQ(test.sClsType, "Nothing");
  ClickSubTab(sdk, 0);
  EXPECT_EQ(reserve.text_bMusic.get(), music);  // the same elements: not rebuilt
}

// The states read "False" until the page's first frame, then follow the audio module; the
// music button acts on the state shown.
TEST_F(SdkPageTest, ReserveShowsTheAudioStatesFromItsFirstFrame) {
  // The audio types go in before the framework starts, so that the audio module is there to be
  // fetched afterwards.
  registerAudioTypes(kiosa::rt::registry());
  InitFramework();
  IAudioCommon* audio = zun::audio();
  ASSERT_NE(audio, nullptr);
  // Music and sound get opposite states, so labels mixed up with each other would be noticed.
  audio->OpenMusic();
  audio->CloseSound();
  auto& page = DebugComp_Base::Init<DebugPageReserve>(Canvas());
  EXPECT_EQ(page.text_bMusic->text(), "False");
  Frames(1);
  EXPECT_EQ(page.text_bMusic->text(), "True");
  EXPECT_EQ(page.text_bSound->text(), "False");
  // The click acts on the module at once, but the label is only updated by the next frame, hence
  // the extra Frames call before it is read again.
  WID::Utils::FindChecked(page.gameObject(), "LineLayout/ButtonLayout").getComponent<kiosa::ui::Button>()->onClick().invoke();
  EXPECT_FALSE(audio->IsMusicOpen());  // "背景开关" closed the music shown open
  Frames(1);
  EXPECT_EQ(page.text_bMusic->text(), "False");
}

class SettingsPageTest : public DebugPanelTest {
 protected:
  void SetUp() override {
    DebugPanelTest::SetUp();
    // The screen size is set before the framework and the window are created, so the window is
    // built for 720 x 1280.
    player.screen().width = 720;
    player.screen().height = 1280;
    InitFramework();
    debug = ModuleEntry::GetModuleInternal<DebugModule>();
    debug->ActiveWindow(true);
    debug->InitLayout();
    debug->onTogglePanel();  // the main window, on its SDK page
    Frames(1);
    main = debug->mainPanel->gameObject().getComponent<DebugPanelMainPanel>();
    // The settings page is taken by position and cast without a check, so a change in page order
    // has to be followed here. Its tab is clicked first because the tests need its sliders to
    // exist.
    auto& page = *main->lPages[2];
    page.OnTabClick();
    settings = &static_cast<DebugPageSettings&>(page);
    Frames(1);
  }
  RectTransform& Window() { return *debug->mainPanel; }
  // The y returned is the top edge and the height is measured downwards from it. Corners from 100
  // at the bottom to 400 at the top give y 400 and height 300.
  kiosa::Rect Screen(RectTransform& rect) {
    const auto c = rect.worldCorners();  // bottom-left, top-left, top-right, bottom-right
    return {c[1].x, c[1].y, c[2].x - c[1].x, c[1].y - c[0].y};
  }

  DebugModule* debug = nullptr;
  DebugPanelMainPanel* main = nullptr;
  DebugPageSettings* settings = nullptr;
};

// The slider's lower end stands for half the built size, not zero: 0 gives 1/2, 0.5 gives 3/4 and
// 1 gives the full size. The ratios are taken from the size measured first, so going back to 1
// must restore it without drift.
TEST_F(SettingsPageTest, TheSlidersNarrowTheWindowTowardsItsTopLeftAndComeBackExactly) {
  const kiosa::Rect before = Screen(Window());
  settings->slider_w->setValue(0);
  kiosa::Rect now = Screen(Window());
  EXPECT_FLOAT_EQ(now.width, before.width / 2);
  EXPECT_FLOAT_EQ(now.x, before.x);
  settings->slider_w->setValue(1);
  EXPECT_FLOAT_EQ(Screen(Window()).width, before.width);

  settings->slider_h->setValue(0.5f);
  now = Screen(Window());
  EXPECT_FLOAT_EQ(now.height, before.height * 0.75f);
  EXPECT_FLOAT_EQ(now.y, before.y);  // the top stays, the bottom comes up
}

TEST_F(SettingsPageTest, ResetPutsTheWindowAt20From20WithItsBuildTimeSizeAndLeavesTheSliders) {
  const kiosa::Rect before = Screen(Window());
  // Size and position are both changed before the reset. Afterwards the window is full width again
  // while the slider still reads 0.2, so the two disagree until the slider is next moved.
  settings->slider_w->setValue(0.2f);
  Window().setAnchoredPosition(Window().anchoredPosition() + kiosa::Vec2{35, -60});  // a drag
  settings->ResetLayout();
  const kiosa::Rect now = Screen(Window());
  EXPECT_FLOAT_EQ(now.width, before.width);
  EXPECT_FLOAT_EQ(now.height, before.height);
  EXPECT_FLOAT_EQ(settings->slider_w->value(), 0.2f);
  EXPECT_FLOAT_EQ(Window().offsetMin().x, 20);
  // Offsets count upwards, so -20 puts the top edge 20 below the top anchor.
  EXPECT_FLOAT_EQ(Window().offsetMax().y, -20);
}

TEST_F(SettingsPageTest, TheVersionRowShowsTheFrameworkVersion) {
  // The bold tags are part of the raw text and have to match too. The version is a literal here,
  // so it must be changed along with the framework's.
  EXPECT_EQ(WID::Utils::FindComp<kiosa::ui::Text>(settings->gameObject(), "LineLayout/LabelLayout/text_title").text(),
            "<b>SDK Version:</b>1.0.0");
}

}  // namespace
}  // namespace Zun::Testing
