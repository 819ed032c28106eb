/*
 * Lists the local storage keys as toggle rows and lets the user view, edit, remove and copy
 * values. update notices a newly selected row and records its title, then ChangeValueData loads
 * the value into the display and the two inputs. The inputs feed sKeyToStore and sValueToStore,
 * which OnBtnConfirm writes to storage. Removing and confirming both end in
 * UpdateStorageDataNodes, which drops the selection and rebuilds the rows. Rows carry full keys,
 * while reading, writing or removing one entry takes the key without its prefix, so LocalKey
 * converts between them.
 */
#include "debugpanel/pages/debug_page_storage.h"

#include <memory>
#include <utility>

#include "debugpanel/pages/escape_decoding.h"
#include "debugpanel/pages/page_rows.h"
#include "debugpanel/pages/page_styles.h"
#include "debugpanel/shell/debug_panel_main_panel.h"
#include "debugpanel/ui/builder_names.h"
#include "debugpanel/ui/template_support.h"
#include "engine/core/player.h"
#include "engine/platform/player_clipboard.h"
#include "engine/rt/json_text.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "kernel/package/i_package_common.h"
#include "kernel/storage/local_storage_common.h"
#include "kernel/text/redact.h"
#include "ui/extensions/kiosa_extension.h"

namespace Zun {

using namespace BuilderNames;

namespace {

// Both paths start at the page's root and follow the node names in GetNode; ExOperation depends on
// them matching.
constexpr const char* kContent = "Layout_StorageContent/Layout_Left/scroller_keys/Viewport/Content";
constexpr const char* kValueText = "Layout_StorageContent/Layout_Right/scroller_values/Viewport/Content/text_valueData";

LocalStorageCommon* Storage() { return ModuleEntry::GetModuleInternal<LocalStorageCommon>(); }

// Empty without a package service, in which case LocalKey drops just one leading character.
std::string AppName() {
  IPackageCommon* package = zun::package();
  return package ? package->GetCurrentName() : std::string();
}

std::string TrimLeft(std::string text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

EleNodePtr DebugPageStorage::GetNode() {
  const kiosa::Handle<DebugPageStorage> self(this);
  // Turns a method into a button callback that tests the handle first, so a click after OnBtnClose
  // has destroyed the page does nothing.
  auto call = [self](void (DebugPageStorage::*action)()) {
    return [self, action] {
      if (DebugPageStorage* page = self.get()) (page->*action)();
    };
  };
  const auto& base = DebugPanelMainPanel::baseBtnStyle;
  auto title = MakeNode("LineLayout", {EleStyle::TitleLineLayout("缓存", 30, {0, 0, 0, 1}, {1, 1, 1, 1}, "TitleLineLayout"),
                                       EleStyle::ButtonLayout("关闭", call(&DebugPageStorage::OnBtnClose), "btn_close")});
  auto inputs = MakeNode(
      "LineLayout",
      {EleStyle::InputFieldLayout("Key: ", "",
                                  [self](const std::string& text) {
                                    // Typing changes only the pending key; storage is untouched
                                    // until OnBtnConfirm.
                                    if (DebugPageStorage* page = self.get()) page->sKeyToStore = text;
                                  },
                                  "InputFieldLayoutKey"),
       EleStyle::InputFieldLayout("Value: ", "",
                                  [self](const std::string& text) {
                                    if (DebugPageStorage* page = self.get()) page->sValueToStore = text;
                                  },
                                  "InputFieldLayoutValue")});
  auto buttons = MakeNode("LineLayout", {PreStyleHelp::ButtonLayout(base, "清空当前", call(&DebugPageStorage::OnBtnRemoveSelected), "ButtonLayout"),
                                         PreStyleHelp::ButtonLayout(base, "清空全部", call(&DebugPageStorage::OnBtnRemoveAll), "ButtonLayout"),
                                         PreStyleHelp::ButtonLayout(base, "确定修改", call(&DebugPageStorage::OnBtnConfirm), "ButtonLayout")});
  auto keys = PageStyles::ScrollViewNode("scroller_keys", {});
  auto values = PageStyles::ScrollViewNode("scroller_values", {MakeNode("text_valueData")});
  auto copy = MakeNode("BtnCopy", {EleStyle::ButtonLayout("拷贝", call(&DebugPageStorage::OnBtnCopy), "btn_copy")});
  auto content = MakeNode("Layout_StorageContent", {MakeNode("Layout_Left", {keys}), MakeNode("Layout_Right", {values, copy})});
  return MakeNode("Page_Storage", {title, inputs, buttons, content});
}

StyleDict DebugPageStorage::GetStyles() {
  const std::string body = "Page_Storage/Layout_StorageContent";
  auto page = FillStyle(Comps<Image, VerticalLayoutGroup>(), [](EleNode& node) {
    Utils::NodeComp<Image>(node).setColor({0, 0, 0, 1});
    PageStyles::PageColumn(Utils::NodeComp<VerticalLayoutGroup>(node));
  });
  page->styleEx = Placement({0, 0}, {1, 1}, {50, 50}, {-50, -50});
  auto line = NewStyle(Comps<HorizontalLayoutGroup, LayoutElement>(), [](EleNode& node) {
    Utils::NodeComp<HorizontalLayoutGroup>(node).setSpacing(2);
    Utils::NodeComp<LayoutElement>(node).setMinHeight(30);
  });
  line->size = {0, 30};
  line->pivot = {0, 1};
  auto storageContent = NewStyle(Comps<HorizontalLayoutGroup, LayoutElement>(), [](EleNode& node) {
    Utils::NodeComp<HorizontalLayoutGroup>(node).setChildForceExpandWidth(false);
    Utils::NodeComp<LayoutElement>(node).setFlexibleHeight(999);
  });
  storageContent->pivot = {0, 1};
  // The weights share out spare width: with 1 for keys and 2 for values, 900 spare units split
  // into 300 and 600. The parent group has forced expansion off, so the weights decide.
  auto column = [](float flexibleWidth) {
    auto style = NewStyle(Comps<LayoutElement>(),
                          [flexibleWidth](EleNode& node) { Utils::NodeComp<LayoutElement>(node).setFlexibleWidth(flexibleWidth); });
    style->pivot = {0, 1};
    return style;
  };
  // Taken out of automatic layout so that its own placement holds: a box 100 wide and 40 high in
  // the top right corner.
  auto copyBox = NewStyle(Comps<LayoutElement>(), [](EleNode& node) { Utils::NodeComp<LayoutElement>(node).setIgnoreLayout(true); });
  copyBox->pivot = {1, 1};
  copyBox->styleEx = Placement({1, 1}, {1, 1}, {-100, -40}, {0, 0});
  auto copyButton = FillStyle(Comps<Image, kiosa::ui::Button>(), {});
  // With switching off disallowed, clicking the selected row again does not deselect it, so the
  // value shown keeps its row.
  auto keyGroup = FillStyle(Comps<kiosa::ui::ToggleGroup>(),
                           [](EleNode& node) { Utils::NodeComp<kiosa::ui::ToggleGroup>(node).setAllowSwitchOff(false); });
  keyGroup->pivot = {0, 1};
  auto valueViewport = FillStyle(Comps<Image, kiosa::ui::Mask>(), [](EleNode& node) {
    Utils::NodeComp<kiosa::ui::Mask>(node).setShowMaskGraphic(true);
    Utils::NodeComp<Image>(node).setColor({0.8f, 0.8f, 0.8f, 0.2f});
  });
  auto valueContent = FillStyle(Comps<VerticalLayoutGroup>(),
                               [](EleNode& node) { Utils::NodeComp<VerticalLayoutGroup>(node).setChildControlHeight(true); });
  valueContent->pivot = {0, 1};
  auto valueText = FillStyle(Comps<Text>(), [](EleNode& node) {
    Utils::InitTextComp(Utils::NodeComp<Text>(node), kWhiteText, "", TextAnchor::UpperLeft, false, 18, false);
  });
  valueText->pivot = {0, 1};
  StyleDict styles = PageStyles::ScrollViewStyles("Scrollbar");
  // The keys spell out node paths from GetNode, so moving or renaming a node there means changing
  // its key here.
  const std::pair<std::string, std::shared_ptr<EleStyle>> own[] = {{"Page_Storage", page},
                 {"Page_Storage/LineLayout", line},
                 {"Page_Storage/LineLayout/btn_close", PageStyles::TopRightCloseButton()},
                 {body, storageContent},
                 {body + "/Layout_Left", column(1)},
                 {body + "/Layout_Right", column(2)},
                 {body + "/Layout_Right/BtnCopy", copyBox},
                 {body + "/Layout_Right/BtnCopy/btn_copy", copyButton},
                 {body + "/Layout_Left/scroller_keys/Viewport/Content", keyGroup},
                 {body + "/Layout_Right/scroller_values/Viewport", valueViewport},
                 {body + "/Layout_Right/scroller_values/Viewport/Content", valueContent},
                 {body + "/Layout_Right/scroller_values/Viewport/Content/text_valueData", valueText}};
  styles.insert(std::begin(own), std::end(own));
  return styles;
}

void DebugPageStorage::ExOperation() {
  kiosa::SceneObject& root = gameObject();
  toggleGroup = &Utils::FindComp<kiosa::ui::ToggleGroup>(root, kContent);
  text_valueData = &Utils::FindComp<Text>(root, kValueText);
  text_key = &Utils::FindComp<kiosa::ui::InputField>(root, "LineLayout/InputFieldLayoutKey/InputField");
  text_Value = &Utils::FindComp<kiosa::ui::InputField>(root, "LineLayout/InputFieldLayoutValue/InputField");
}

void DebugPageStorage::update() {
  kiosa::ui::ToggleGroup* group = toggleGroup.get();
  if (!group || !group->anyTogglesOn()) return;
  kiosa::ui::Toggle* first = KiosaExtension::GetActiveTogglesByZero(*group);
  // This runs every frame, so the remembered toggle limits the storage read to once per selection.
  // Without the test, text being typed into the inputs would be overwritten on the next frame.
  if (!first || first == toggle_selected.get()) return;
  toggle_selected = first;
  // The row title is the full storage key, as GenerateKeyItem passed it.
  sSelectedKey = RowTitle(first->gameObject());
  ChangeValueData();
}

void DebugPageStorage::UpdateStorageDataNodes() {
  // Clearing comes before the null checks, so a missing storage module leaves an empty list
  // instead of stale rows, and a rebuild does not duplicate rows.
  ClearStorageDataNodes();
  LocalStorageCommon* storage = Storage();
  kiosa::ui::ToggleGroup* group = toggleGroup.get();
  if (!storage || !group) return;
  for (const std::string& key : storage->lLocalStorageKeys()) GenerateKeyItem(key, *group);
}

void DebugPageStorage::ClearStorageDataNodes() {
  // The key is emptied before ChangeValueData so that the call takes its empty branch: the display
  // is blanked, while the inputs and the pending key and value stay as they were.
  sSelectedKey.clear();
  // Forgetting the toggle makes update treat the next active row as a new selection and load its
  // value.
  toggle_selected = nullptr;
  ChangeValueData();
  if (kiosa::ui::ToggleGroup* group = toggleGroup.get()) DestroyRows(group->gameObject());
}

kiosa::SceneObject& DebugPageStorage::GenerateKeyItem(const std::string& sTitle, kiosa::ui::ToggleGroup& group) {
  return PageStyles::GenerateToggleRow(sTitle, sTitle, group, 60);
}

std::string DebugPageStorage::LocalKey(const std::string& fullKey) {
  // The prefix is the app name plus one separator character. For an app named "demo" it is 5 long,
  // so "demo_score" becomes "score"; "demo" is shorter and comes back whole, and a key of exactly
  // 5 characters gives an empty string. Only the length is used, the prefix text is not compared.
  const size_t prefix = AppName().size() + 1;
  return fullKey.size() < prefix ? fullKey : fullKey.substr(prefix);
}

std::string DebugPageStorage::ReadableValue(const std::string& stored) {
  std::string text = stored;
  try {
    // Parsing and writing again adds the indentation, so {"a":1} is spread over several lines.
    text = TrimLeft(kiosa::rt::writeJson(kiosa::rt::parseJson(stored), kiosa::rt::JsonStyle::Formatted));
  } catch (const std::exception&) {
    text = stored;  // not JSON: shown as stored
  }
  // Escapes are decoded after formatting, since decoded text may no longer parse as JSON. The
  // result is therefore for display and not for writing back.
  return DecodeBackslashEscapes(text);
}

void DebugPageStorage::ChangeValueData() {
  Text* display = text_valueData.get();
  if (sSelectedKey.empty()) {
    if (display) display->setText("");
    return;
  }
  const std::string key = LocalKey(sSelectedKey);
  ILocalStorageCommon* storage = zun::localStorage();
  const std::string stored = storage ? storage->GetObject<std::string>(key, {}, true) : std::string();
  // Redaction runs last, so it works on the text in the form that will be shown.
  if (display) display->setText(RedactSecrets(ReadableValue(stored)));
  // The inputs take the text exactly as stored, so confirming writes back what was read.
  if (kiosa::ui::InputField* input = text_key.get()) input->setTextWithoutNotify(key);
  if (kiosa::ui::InputField* input = text_Value.get()) input->setTextWithoutNotify(stored);
  // Setting the inputs without notifying skips the listeners that normally fill these two fields,
  // so they are assigned here. Otherwise a confirm straight after selecting would use the previous
  // entry's key and value.
  sKeyToStore = key;
  sValueToStore = stored;
}

// With nothing selected no entry is removed, but the list is still reloaded from storage.
void DebugPageStorage::OnBtnRemoveSelected() {
  if (!sSelectedKey.empty())
    if (LocalStorageCommon* storage = Storage()) storage->Remove(LocalKey(sSelectedKey));
  UpdateStorageDataNodes();
}

void DebugPageStorage::OnBtnRemoveAll() {
  if (LocalStorageCommon* storage = Storage()) storage->RemoveAll();
  UpdateStorageDataNodes();
}

// An empty key is refused with a warning, while an empty value is accepted. Confirming under an
// edited key writes that key and leaves the entry it was loaded from in place, so it adds and does
// not rename.
void DebugPageStorage::OnBtnConfirm() {
  if (sKeyToStore.empty()) {
    zun::log()->Warning(kEmptyKeyWarning);
  } else if (ILocalStorageCommon* storage = zun::localStorage()) {
    storage->SetObject(sKeyToStore, kiosa::rt::Value(sValueToStore), true);
  }
  UpdateStorageDataNodes();
}

void DebugPageStorage::OnBtnCopy() {
  // Takes the text the value input holds now, including edits not yet confirmed, and not the
  // formatted display. If the input is gone, the clipboard receives an empty string.
  const kiosa::ui::InputField* input = text_Value.get();
  kiosa::Player::current().system<kiosa::PlayerClipboard>().clipboard().setText(input ? input->text() : std::string());
}

// Destroys the whole page object, not just hiding it; callbacks still held elsewhere then find
// their handle empty.
void DebugPageStorage::OnBtnClose() { kiosa::destroy(&gameObject()); }

}  // namespace Zun
