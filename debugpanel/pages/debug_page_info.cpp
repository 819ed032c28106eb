/*
 * Builds the page as a tree of named nodes whose switches and buttons act on whichever services
 * are present. The service lookups go through OptionalService and are tested for null, both while
 * the tree is built and again inside the click actions, so a missing service gives an empty text
 * or an off switch and a click that does nothing. GetNode must run before ExOperation, which finds
 * the language label by its node path and keeps a handle to it. Choosing a language on the page
 * opened from here comes back through a callback that rewrites that label.
 */
#include "debugpanel/pages/debug_page_info.h"

#include <functional>
#include <utility>

#include "content/audio/i_audio_common.h"
#include "content/language/i_language_common.h"
#include "debugpanel/pages/debug_page_language.h"
#include "debugpanel/pages/sub_page_layout.h"
#include "debugpanel/shell/debug_page_opener.h"
#include "debugpanel/shell/debug_panel_main_panel.h"
#include "debugpanel/ui/template_support.h"
#include "engine/core/engine_version.h"
#include "engine/ui/layout_element.h"
#include "debugpanel/pages/optional_service.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/package/i_package_common.h"
#include "kernel/settings/sdk_config.h"
#include "kernel/shells/service_interfaces.h"

namespace Zun {

using namespace WID;
using namespace WID::detail;

namespace {

// The getter arrives as a member pointer so that one null test serves both the name and the SDK
// version; without a package the label shows its prefix alone.
std::string PackageText(std::string (IPackageCommon::*read)()) {
  IPackageCommon* package = OptionalService(&zun::package);
  return package ? (package->*read)() : std::string();
}

EleNodePtr Line(EleNode::ChildList children) { return MakeNode("LineLayout", std::move(children)); }

EleNodePtr Label(const std::string& text, const std::string& nodeName = "LabelLayout") {
  return EleStyle::LabelLayout(text, nodeName, 20);
}

EleNodePtr Switch(bool on, std::function<void(bool)> onChange) {
  return EleStyle::ToggleLayout("已关", "已开", on, true, std::move(onChange), nullptr, "ToggleLayout", 18);
}

EleNodePtr Button(const std::string& text, std::function<void()> action, const std::string& nodeName) {
  return PreStyleHelp::ButtonLayout(DebugPanelMainPanel::baseBtnStyle, text, std::move(action), nodeName);
}

// Shared by the first build and the later refresh, so the label keeps one wording.
std::string CurrentLanguageText() {
  ILanguageCommon* language = OptionalService(&zun::language);
  return "当前语言:" + (language ? language->GetCustomLanguage() : std::string());
}

}  // namespace

EleNodePtr DebugPageInfo::GetNode() {
  const kiosa::Handle<DebugPageInfo> self(this);
  // Turns a member function into a click action that holds a handle instead of `this`; once the
  // page is destroyed the handle reads empty and the click is ignored.
  auto on = [self](void (DebugPageInfo::*action)()) {
    return [self, action] {
      if (DebugPageInfo* page = self.get()) (page->*action)();
    };
  };
  // These two pointers serve the initial switch states alone. The change handlers look the service
  // up again, since it may have gone between the build and the click.
  IAudioCommon* audio = OptionalService(&zun::audio);
  IPackageCommon* package = OptionalService(&zun::package);
  return MakeNode(
      "SubPage_AD",
      {Line({Label("插件名:" + PackageText(&IPackageCommon::GetCurrentName))}),
       Line({Label(std::string("引擎版本:") + kiosa::kEngineVersion)}),
       Line({Label("组件SDK版本:" + PackageText(&IPackageCommon::GetSdkVer))}),
       EleStyle::TitleLineLayout("设置", 24, {1, 1, 1, 0.5f}, {1, 1, 1, 1}, "Title_CurLang"),
       Line({Label("声音开关:"), Switch(audio && audio->IsSoundAndMusicOpen(), [](bool isOn) {
               if (IAudioCommon* a = OptionalService(&zun::audio)) isOn ? a->OpenSoundAndMusicOpen() : a->CloseSoundAndMusic();
             })}),
       Line({Label("震动开关:"), Switch(package && package->IsVibrate(), [](bool isOn) {
               if (IPackageCommon* p = OptionalService(&zun::package)) p->SetIsVibrate(isOn);
             })}),
       Line({Label(CurrentLanguageText(), "Label_CurLanguage"),
             Button("切换", on(&DebugPageInfo::OnBtnSwitchLanguage), "ButtonLayoutPos")}),
       Line({Label("开发模式:"), Switch(ZunManager::bDevLog(), [](bool isOn) { ZunManager::SetbDevLog(isOn); })}),
       Line({Button("查看本地", on(&DebugPageInfo::OnBtnShowPluginStoragePage), "ButtonLayoutRate"),
             Button("查看统计", on(&DebugPageInfo::OnBtnShowPluginMobClick), "ButtonLayoutRate"),
             Button("查看表格", on(&DebugPageInfo::OnBtnShowTablePage), "ButtonLayoutRate")}),
       Line({Button("查看节点", on(&DebugPageInfo::OnBtnShowNodeTreeView), "ButtonLayoutRate"),
             Button(kCloseEntryText, &DebugPageInfo::OnBtnCloseDebugEntry, "ButtonLayoutRate")})});
}

StyleDict DebugPageInfo::GetStyles() {
  StyleDict styles = SubPageLayout::Styles("SubPage_AD");
  // Taken out of the row's layout and anchored to its top right corner: offsets from (-120, -30)
  // to (0, 0) give a box 120 wide and 30 high, whatever the label beside it measures.
  auto corner = NewStyle(Comps<kiosa::ui::LayoutElement>(),
                         [](EleNode& node) { Utils::NodeComp<kiosa::ui::LayoutElement>(node).setIgnoreLayout(true); });
  corner->pivot = {1, 1};
  corner->styleEx = Placement({1, 1}, {1, 1}, {-120, -30}, {0, 0});
  auto rate = NewStyle(Comps<kiosa::ui::LayoutElement>(),
                       [](EleNode& node) { Utils::NodeComp<kiosa::ui::LayoutElement>(node).setPreferredWidth(100); });
  // The keys are node paths, so they must follow the names given in GetNode; a renamed node would
  // lose its style. The three switches and the language button share one style object.
  styles["SubPage_AD/LineLayout/ToggleLayout"] = corner;
  styles["SubPage_AD/LineLayout/ButtonLayoutPos"] = corner;
  styles["SubPage_AD/LineLayout/ButtonLayoutRate"] = rate;
  return styles;
}

void DebugPageInfo::ExOperation() {
  text_curLanguage = &Utils::FindComp<kiosa::ui::Text>(gameObject(), "LineLayout/Label_CurLanguage/text_title");
  UpdateShowCustomLang();
}

// Does nothing while the handle is empty, so a late callback from the language page is harmless.
void DebugPageInfo::UpdateShowCustomLang() {
  if (kiosa::ui::Text* text = text_curLanguage.get()) text->setText(CurrentLanguageText());
}

void DebugPageInfo::OnBtnSwitchLanguage() {
  ReopenPage(page_language, "Zun.DebugPageLanguage");
  // The callback belongs to the page just opened, so it has to be set after every reopening. The
  // cast yields null if no such page was opened. The language page can outlive this one, hence the
  // handle in the callback.
  if (auto* language = dynamic_cast<DebugPageLanguage*>(page_language.get())) {
    const kiosa::Handle<DebugPageInfo> self(this);
    language->OnSwitchCustomLang = [self] {
      if (DebugPageInfo* page = self.get()) page->UpdateShowCustomLang();
    };
  }
}

void DebugPageInfo::OnBtnCloseDebugEntry() {
  // Each service is tested separately, so the lack of one does not stop the other steps, and the
  // simulation flag is set in any case.
  if (IDebugModule* debug = OptionalService(&zun::debug)) debug->ActiveWindow(false);
  if (IAdsCommon* ad = OptionalService(&zun::ad)) ad->HideBanner(1);
  SDKConfig::instance().bNoShowSimulation = true;
}

void DebugPageInfo::ReopenPage(kiosa::Handle<DebugSubPageBase>& field, std::string_view className) {
  // Pressing the same button twice therefore replaces the page instead of stacking a second copy;
  // a page already closed reads empty and is skipped.
  if (DebugSubPageBase* old = field.get()) kiosa::destroy(&old->gameObject());
  field = OpenDebugSubPage(className);
}

}  // namespace Zun
