// The SDK page's "详情" and "调试" sub-pages acting on the service modules: the tool pages they
// open, the switch that hides the panel, the language label, the wallet and the banner switch.

#include <string>

#include "content/language/i_language_common.h"
#include "debugpanel/pages/debug_page_info.h"
#include "debugpanel/pages/debug_page_interface.h"
#include "debugpanel/pages/debug_page_language.h"
#include "debugpanel/pages/debug_page_mob_click.h"
#include "engine/core/object.h"
#include "kernel/settings/sdk_config.h"
#include "services/pay/i_pay_common.h"
#include "tests/debugpanel/panel_services_fixture.h"

namespace Zun::Testing {
namespace {

class InfoInterfaceTest : public PanelServicesTest {
 protected:
  /// The analytics pages on the debug canvas that are not on their way out.
  int AnalyticsPages() {
    int n = 0;
    for (const auto& child : debug->mainCanGo->children())
      n += child->getComponent<DebugPageMobClick>() != nullptr && !child->destroyRequested();
    return n;
  }
  std::string& Slots() { return SDKConfig::instance().sShowBanner; }
};

TEST_F(InfoInterfaceTest, AToolPageOpenedTwiceIsReplacedAndStaysWhenTheMainWindowGoes) {
  auto& info = SubPage<DebugPageInfo>(0);
  Press(info.gameObject(), "查看统计");
  const kiosa::Handle<DebugSubPageBase> first = info.page_MobClick;
  ASSERT_TRUE(first);
  Press(info.gameObject(), "查看统计");
  Frames(1, kFrame);
  EXPECT_FALSE(first) << "the first page is destroyed";
  ASSERT_TRUE(info.page_MobClick);
  EXPECT_EQ(AnalyticsPages(), 1);

  debug->onTogglePanel();  // back to the mini panel: the Info page clears itself, the tool page stays
  Frames(1, kFrame);
  EXPECT_FALSE(debug->mainPanel->gameObject().activeSelf());
  ASSERT_TRUE(info.page_MobClick);
  EXPECT_TRUE(info.page_MobClick->gameObject().activeInHierarchy());

  debug->onTogglePanel();  // the rebuilt Info page still knows its page and replaces it
  Frames(1, kFrame);
  const kiosa::Handle<DebugSubPageBase> second = info.page_MobClick;
  Press(info.gameObject(), "查看统计");
  Frames(1, kFrame);
  EXPECT_FALSE(second);
  EXPECT_EQ(AnalyticsPages(), 1);
}

TEST_F(InfoInterfaceTest, ClosingTheDebugEntryHidesTheCanvasBannerSlotOneAndTheSimulation) {
  ads().ShowBanner(1);
  ads().ShowBanner(3);
  ASSERT_EQ(Slots(), "1,3,");
  auto& info = SubPage<DebugPageInfo>(0);
  Press(info.gameObject(), "查看统计");
  Press(info.gameObject(), DebugPageInfo::kCloseEntryText);
  Frames(1, kFrame);
  EXPECT_FALSE(debug->ActiveWindow());
  EXPECT_FALSE(debug->mainCanGo->activeSelf());
  ASSERT_TRUE(info.page_MobClick);
  EXPECT_FALSE(info.page_MobClick->gameObject().activeInHierarchy()) << "the tool page goes with the canvas";
  EXPECT_EQ(Slots(), "3,");
  EXPECT_TRUE(SDKConfig::instance().bNoShowSimulation);
}

TEST_F(InfoInterfaceTest, TheLanguageLabelFollowsTheLanguagePageAtOnceAndOtherChangesAtTheNextShow) {
  auto& info = SubPage<DebugPageInfo>(0);
  Press(info.gameObject(), "切换");
  auto* language = dynamic_cast<DebugPageLanguage*>(info.page_language.get());
  ASSERT_NE(language, nullptr);
  Frames(1, kFrame);
  Press(language->gameObject(), "日本 JP");
  ASSERT_TRUE(info.text_curLanguage);
  EXPECT_EQ(info.text_curLanguage->text(), "当前语言:JP");

  zun::language()->SetCustomLanguage("KR");
  EXPECT_EQ(info.text_curLanguage->text(), "当前语言:JP");
  SubPage<DebugPageInterface>(1);
  SubPage<DebugPageInfo>(0);
  EXPECT_EQ(info.text_curLanguage->text(), "当前语言:KR");
  EXPECT_NE(FindText(info.gameObject(), "当前语言:KR"), nullptr);
}

TEST_F(InfoInterfaceTest, ReducingMoreGoldThanHeldChangesNothingAndSaysNothing) {
  IPayCommon& pay = *zun::pay();
  pay.SetGold(5'000'000);
  auto& page = SubPage<DebugPageInterface>(1);
  Press(page.gameObject(), "减金币1000万");
  Frames(5, kFrame);
  EXPECT_EQ(pay.GetGold(), 5'000'000);
  EXPECT_TRUE(Toasts().empty());
  Press(page.gameObject(), "减金币1万");
  EXPECT_EQ(pay.GetGold(), 4'990'000);
}

TEST_F(InfoInterfaceTest, TheBannerSwitchReadsOnForAnyShownSlotOffHidesAllOnShowsSlotOne) {
  ads().ShowBanner(3);
  auto& page = SubPage<DebugPageInterface>(1);
  kiosa::ui::Toggle& banner = Switch(page.gameObject(), "横幅已开");
  EXPECT_TRUE(banner.isOn());
  ads().ShowBanner(2);
  banner.setIsOn(false);
  EXPECT_EQ(Slots(), "");
  EXPECT_NE(FindText(page.gameObject(), "横幅已关"), nullptr);
  banner.setIsOn(true);
  EXPECT_EQ(Slots(), "1,");

  ads().HideAllBanner();  // read again at the next show
  SubPage<DebugPageInfo>(0);
  SubPage<DebugPageInterface>(1);
  EXPECT_FALSE(Switch(page.gameObject(), "横幅已关").isOn());
}

}  // namespace
}  // namespace Zun::Testing
