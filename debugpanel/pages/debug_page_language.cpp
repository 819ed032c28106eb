/*
 * Lays out a grid of language buttons under a title and a line showing the code in use. A click
 * passes its code to the language service, then rereads the service to update that line and
 * finally calls OnSwitchCustomLang, through which the opener follows the change. ExOperation must
 * run after the nodes are built, because it finds the text that the later updates write to.
 */
#include "debugpanel/pages/debug_page_language.h"

#include <memory>
#include <utility>

#include "content/language/i_language_common.h"
#include "debugpanel/shell/debug_panel_main_panel.h"
#include "debugpanel/ui/template_support.h"
#include "engine/ui/horizontal_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "kernel/manager/zun.h"

namespace Zun {

using namespace WID;
using namespace WID::detail;

namespace {

// Pairs of button label and the code given to SetCustomLanguage; each inner row becomes one line
// of three buttons. Keep the grid full or change its dimensions: an omitted entry would hold null
// pointers, from which no std::string may be built.
constexpr std::pair<const char*, const char*> kLanguages[4][3] = {
    {{"中文 CN", "CN"}, {"繁体 TW", "TW"}, {"英语 US", "US"}},
    {{"韩国 KR", "KR"}, {"日本 JP", "JP"}, {"意大利 IT", "IT"}},
    {{"法语 FR", "FR"}, {"德国 DE", "DE"}, {"西班牙 ES", "ES"}},
    {{"土耳其 TR", "TR"}, {"葡萄牙 BR", "BR"}, {"越南 VN", "VN"}},
};

}  // namespace

EleNodePtr DebugPageLanguage::GetNode() {
  const kiosa::Handle<DebugPageLanguage> self(this);
  EleNode::ChildList lines;
  lines.push_back(MakeNode("LineLayout", {EleStyle::TitleLineLayout("多语言", 30, {0, 0, 0, 1}, {1, 1, 1, 1}, "TitleLineLayout"),
                                          EleStyle::ButtonLayout(
                                              "关闭",
                                              [self] {
                                                if (DebugPageLanguage* page = self.get()) page->OnBtnClose();
                                              },
                                              "btn_close")}));
  // Built with the prefix alone; ExOperation adds the code once the node exists.
  lines.push_back(EleStyle::TitleLineLayout("当前：", 24, {1, 1, 1, 0.5f}, {1, 1, 1, 1}, "Title_CurLang"));
  for (const auto& row : kLanguages) {
    EleNode::ChildList buttons;
    for (const auto& [label, code] : row) {
      // Copied into a named string because lambdas cannot capture a structured binding before
      // C++20, and so that each button owns its code.
      const std::string lang = code;
      buttons.push_back(PreStyleHelp::ButtonLayout(
          DebugPanelMainPanel::baseBtnStyle, label,
          [self, lang] {
            if (DebugPageLanguage* page = self.get()) page->OnBtnSwitchLang(lang);
          },
          "ButtonLayout"));
    }
    lines.push_back(MakeNode("LineLayout", std::move(buttons)));
  }
  return MakeNode("Page_Language", std::move(lines));
}

StyleDict DebugPageLanguage::GetStyles() {
  // The group stacks the lines without stretching or setting their heights, so each line keeps the
  // height its own style gives it.
  auto page = FillStyle(Comps<kiosa::ui::Image, kiosa::ui::VerticalLayoutGroup>(), [](EleNode& node) {
    Utils::NodeComp<kiosa::ui::Image>(node).setColor({0, 0, 0, 1});
    auto& group = Utils::NodeComp<kiosa::ui::VerticalLayoutGroup>(node);
    group.setChildForceExpandHeight(false);
    group.setChildControlHeight(false);
    group.setChildScaleHeight(true);
    group.setPadding({2, 2, 2, 2});
    group.setSpacing(2);
  });
  // Stretches with the parent and leaves a margin of 50 on every side: in a parent of 800 by 600
  // the page is 700 by 500.
  page->styleEx = Placement({0, 0}, {1, 1}, {50, 50}, {-50, -50});
  auto line = NewStyle(Comps<kiosa::ui::HorizontalLayoutGroup>(),
                       [](EleNode& node) { Utils::NodeComp<kiosa::ui::HorizontalLayoutGroup>(node).setSpacing(2); });
  line->size = {0, 40};
  line->pivot = {0, 1};
  // Left out of the row's horizontal layout and pinned to its right end as a box of 100 by 40, the
  // full height of the line; otherwise it would share the width with the title.
  auto close = NewStyle(Comps<kiosa::ui::LayoutElement>(),
                        [](EleNode& node) { Utils::NodeComp<kiosa::ui::LayoutElement>(node).setIgnoreLayout(true); });
  close->pivot = {1, 1};
  close->styleEx = Placement({1, 1}, {1, 1}, {-100, -40}, {0, 0});
  return {{"Page_Language", page}, {"Page_Language/LineLayout", line}, {"Page_Language/LineLayout/btn_close", close}};
}

void DebugPageLanguage::ExOperation() {
  // Must come before the display call, which does nothing while this handle is empty. The path
  // depends on the node name set in GetNode.
  text_curLang = &Utils::FindComp<kiosa::ui::Text>(gameObject(), "Title_CurLang/img_bg/text_title");
  ShowCurrentLanguage();  // the code in use from the start, without the switch callback
}

// The refresh runs even without a language service, and shows what the service reports instead of
// echoing `lang`. Pressing the JP button sends "JP", then displays the result of
// GetCustomLanguage.
void DebugPageLanguage::OnBtnSwitchLang(const std::string& lang) {
  if (ILanguageCommon* language = zun::language()) language->SetCustomLanguage(lang);
  RefreshCurLanguage();
}

void DebugPageLanguage::RefreshCurLanguage() {
  ShowCurrentLanguage();
  // Calling an empty std::function throws, and the page may be opened with no callback set.
  if (OnSwitchCustomLang) OnSwitchCustomLang();
}

void DebugPageLanguage::ShowCurrentLanguage() {
  ILanguageCommon* language = zun::language();
  if (kiosa::ui::Text* t = text_curLang.get()) t->setText("当前：" + (language ? language->GetCustomLanguage() : std::string()));
}

// Destroys the whole object, not just this component; the opener's handle then reads empty, so its
// next opening has nothing to destroy.
void DebugPageLanguage::OnBtnClose() { kiosa::destroy(&gameObject()); }

}  // namespace Zun
