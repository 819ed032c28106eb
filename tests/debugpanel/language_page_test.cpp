// The language page: the current code from the start, a switch and its callback, closing.

#include <string>

#include "content/language/i_language_common.h"
#include "content/language/language_common.h"
#include "debugpanel/pages/debug_page_language.h"
#include "debugpanel/shell/debug_comp_base.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "tests/debugpanel/debugpanel_fixture.h"

namespace Zun::Testing {
namespace {

// Drives the language page through its own buttons and checks the label, the language module and
// the callback after each press. The framework has to be running before the module can be fetched,
// and the language is set before the page is made, since the page reads it while it is built.
class LanguagePageTest : public DebugPanelTest {
 protected:
  void SetUp() override {
    DebugPanelTest::SetUp();
    InitFramework();
    language = ModuleEntry::GetModuleInternal<LanguageCommon>();
  }
  // Looks two levels down, at the children of each line, and invokes each button whose title
  // equals the label. An unknown label presses nothing, so the mistake shows in the expectations
  // that follow.
  void Press(DebugPageLanguage& page, const std::string& label) {
    for (const auto& line : page.gameObject().children())
      for (const auto& button : line->children())
        if (kiosa::SceneObject* title = WID::Utils::Find(*button, "text_title"))
          if (title->getComponent<kiosa::ui::Text>()->text() == label) button->getComponent<kiosa::ui::Button>()->onClick().invoke();
  }
  ILanguageCommon* language = nullptr;
};

TEST_F(LanguagePageTest, TheLineShowsTheCurrentCodeASwitchRewritesItAndRunsTheCallback) {
  ASSERT_NE(language, nullptr);
  language->SetCustomLanguage("US");
  auto& page = DebugComp_Base::Init<DebugPageLanguage>(Canvas());
  EXPECT_EQ(page.text_curLang->text(), "当前：US");
  int callbacks = 0;
  page.OnSwitchCustomLang = [&] { ++callbacks; };
  Press(page, "日本 JP");
  EXPECT_EQ(page.text_curLang->text(), "当前：JP");
  EXPECT_EQ(language->GetCustomLanguage(), "JP");
  EXPECT_EQ(callbacks, 1);
  Press(page, "日本 JP");  // the current language again: switched again
  EXPECT_EQ(callbacks, 2);

  // The handle turns false once the page is destroyed, which the plain reference could not show.
  const kiosa::Handle<DebugPageLanguage> handle(&page);
  page.OnBtnClose();
  Frames(1);
  EXPECT_FALSE(handle);
  // The callback belonged to the old page and is gone, while JP is kept by the module.
  auto& again = DebugComp_Base::Init<DebugPageLanguage>(Canvas());
  EXPECT_FALSE(again.OnSwitchCustomLang);  // a fresh page
  EXPECT_EQ(again.text_curLang->text(), "当前：JP");
}

}  // namespace
}  // namespace Zun::Testing
