/*
 * Builds a configuration browser whose left column picks a table, whose middle list picks a row
 * and whose right side prints that row. GetNode and GetStyles describe the widget tree;
 * ExOperation then resolves the widgets by path and creates the recycled id list, so it needs the
 * built tree. start begins the settings load, and its completion fills the name column through
 * OnConfigLoaded. From there update notices a newly chosen name and refills the ids, while a
 * toggled id goes through OnTableIdItemToggled to ShowTableIdData. The selected name and the
 * selected list index are the shared state from which the value text is recomputed.
 */
#include "debugpanel/pages/debug_page_table.h"

#include <utility>

#include "content/config/i_config_common.h"
#include "content/config/tables.h"
#include "content/load/asset_array.h"
#include "content/load/load_callbacks.h"
#include "content/load/load_common.h"
#include "debugpanel/list/scroll_only_visible.h"
#include "debugpanel/pages/escape_decoding.h"
#include "debugpanel/pages/page_rows.h"
#include "debugpanel/pages/page_styles.h"
#include "debugpanel/ui/builder_names.h"
#include "debugpanel/ui/template_support.h"
#include "engine/resources/asset.h"
#include "engine/rt/json_text.h"
#include "engine/rt/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/scrollbar.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "kernel/text/redact.h"
#include "ui/extensions/kiosa_extension.h"

namespace Zun {

using namespace BuilderNames;
using kiosa::rt::Json;

namespace {

// Used twice: as the folder to load, and by its length in OnConfigLoaded to skip the "config/"
// prefix of an asset path.
constexpr std::string_view kConfigFolder = "config";
// These three paths start below the page's root object and must follow the node names in GetNode;
// renaming a node there means changing the path here and the style keys in GetStyles.
constexpr const char* kNameContent = "Layout_Body/Layout_Left/scroller_tableName/Viewport/Content";
constexpr const char* kIdScroller = "Layout_Body/Layout_Right/Layout_Left/scroller_tableId";
constexpr const char* kValueText = "Layout_Body/Layout_Right/Layout_Right/scroller_tableValue/Viewport/Content/text_tableValue";

// Text of nothing but white space gives an empty string; without that test substr(npos) would
// throw. "\n  {" becomes "{".
std::string TrimLeft(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  return first == std::string::npos ? std::string() : text.substr(first);
}

/// The value with the members that name a secret written "***".
Json Redacted(const Json& value) { return kiosa::rt::parseJson(RedactSecrets(kiosa::rt::writeJson(value))); }

// The width is captured by value because the style, with its lambda, outlives this call.
std::shared_ptr<EleStyle> MinWidth(float width) {
  return NewStyle(Comps<LayoutElement>(), [width](EleNode& node) { Utils::NodeComp<LayoutElement>(node).setMinWidth(width); });
}
std::shared_ptr<EleStyle> FlexibleWidth() {
  return NewStyle(Comps<LayoutElement>(), [](EleNode& node) { Utils::NodeComp<LayoutElement>(node).setFlexibleWidth(999); });
}

}  // namespace

// The close action holds a handle instead of a raw pointer and tests it on use, so a click
// arriving after the page is destroyed does nothing.
EleNodePtr DebugPageTable::GetNode() {
  const kiosa::Handle<DebugPageTable> self(this);
  auto title = MakeNode("Layout_PageTitle",
                        {EleStyle::TitleLineLayout(sName(), 30, {0, 0, 0, 1}, {1, 1, 1, 1}, "TitleLineLayout"),
                         EleStyle::ButtonLayout("关闭",
                                                [self] {
                                                  if (DebugPageTable* page = self.get()) page->OnBtnClose();
                                                },
                                                "btn_close")},
                        std::string("LineLayout"));
  // The header cells borrow the style names of the body columns, so both get the same widths: 160
  // for the names, 160 for the ids and the rest for the value. Changing a column's width through
  // those styles keeps the headings aligned.
  auto header = MakeNode("Layout_Titles",
                         {MakeNode("text_title_table", {}, std::string("Layout_Left")), MakeNode("text_title_id", {}, std::string("Layout_Left")),
                          MakeNode("text_title_value", {}, std::string("Layout_Right"))},
                         std::string("LineLayout"));
  auto values = PageStyles::ScrollViewNode("scroller_tableValue", {MakeNode("text_tableValue", {}, std::string("text_tableValue"))},
                                           "Scrollbar_Ver");
  // The horizontal bar is added by hand as a direct child of the value scroller. GetStyles looks
  // it up there as "Scrollbar Horizontal", and its handle as "Sliding Area/Handle", so these names
  // are part of the wiring.
  values->lChild.push_back(MakeNode("Scrollbar Horizontal",
                                    {MakeNode("Sliding Area", {MakeNode("Handle", {}, std::string("Handle"))}, std::string("Sliding Area"))},
                                    std::string("Scrollbar_Hor")));
  // Layout_Left and Layout_Right occur at two depths: the outer pair separates names from the
  // rest, the inner pair separates ids from the value. A bare key such as "Layout_Left" styles
  // both levels, while a full path singles one out.
  auto body = MakeNode(
      "Layout_Body",
      {MakeNode("Layout_Left", {PageStyles::ScrollViewNode("scroller_tableName", {}, "Scrollbar_Ver")}, std::string("Layout_Left")),
       MakeNode("Layout_Right",
                {MakeNode("Layout_Left", {PageStyles::ScrollViewNode("scroller_tableId", {}, "Scrollbar_Ver")}, std::string("Layout_Left")),
                 MakeNode("Layout_Right", {values}, std::string("Layout_Right"))},
                std::string("Layout_Right"))});
  return MakeNode("Page_Table", {title, header, body});
}

// Keys are either a plain style name shared by several nodes or a full path from Page_Table, with
// "*" standing for the children of a node. The scroll view styles come first and the page's own
// entries are added to them.
StyleDict DebugPageTable::GetStyles() {
  auto page = FillStyle(Comps<Image, VerticalLayoutGroup>(), [](EleNode& node) {
    Utils::NodeComp<Image>(node).setColor({0, 0, 0, 0.8f});
    PageStyles::PageColumn(Utils::NodeComp<VerticalLayoutGroup>(node));
  });
  // Stretches the page over its parent with a margin of 10 on all four sides.
  page->styleEx = Placement({0, 0}, {1, 1}, {10, 10}, {-10, -10});
  auto line = NewStyle(Comps<HorizontalLayoutGroup, LayoutElement>(), [](EleNode& node) {
    Utils::NodeComp<HorizontalLayoutGroup>(node).setSpacing(2);
    auto& element = Utils::NodeComp<LayoutElement>(node);
    element.setMinHeight(30);
    element.setPreferredHeight(30);
  });
  line->size = {0, 30};
  auto titles = NewStyle(Comps<Image, HorizontalLayoutGroup>(), [](EleNode& node) {
    Utils::NodeComp<Image>(node).setColor({0.8f, 0.8f, 0.8f, 0.5f});
    Utils::NodeComp<HorizontalLayoutGroup>(node).setSpacing(10);
  });
  titles->size = {0, 30};
  // One style serves the three headings and picks the label by node name; a heading whose name is
  // not in the table is drawn with empty text.
  auto headerText = NewStyle(Comps<Text>(), [](EleNode& node) {
    static const std::pair<const char*, const char*> labels[] = {
        {"text_title_table", "表名"}, {"text_title_id", "id"}, {"text_title_value", "值"}};
    std::string label;
    for (const auto& [name, text] : labels)
      if (node.sName == name) label = text;
    Utils::InitTextComp(Utils::NodeComp<Text>(node), kWhiteText, label, TextAnchor::MiddleCenter, true, 14, false);
  });
  // The large flexible height gives the body the space left under the title and heading lines,
  // which are 30 high.
  auto body = NewStyle(Comps<LayoutElement, HorizontalLayoutGroup>(), [](EleNode& node) {
    Utils::NodeComp<LayoutElement>(node).setFlexibleHeight(999);
    Utils::NodeComp<HorizontalLayoutGroup>(node).setSpacing(10);
  });
  auto right = NewStyle(Comps<HorizontalLayoutGroup>(), [](EleNode& node) { Utils::NodeComp<HorizontalLayoutGroup>(node).setSpacing(10); });
  auto idColumn = NewStyle(Comps<kiosa::ui::Canvas, kiosa::ui::GraphicRaycaster>(), {});
  auto nameGroup = FillStyle(Comps<kiosa::ui::ToggleGroup>(), {});
  nameGroup->pivot = {0, 1};
  auto idGroup = NewStyle(Comps<kiosa::ui::ToggleGroup>(), {});
  idGroup->bFillUp = true;
  idGroup->pivot = {0, 1};
  // The content takes its preferred width, so a long JSON line widens it beyond the viewport and
  // gives the horizontal bar something to scroll.
  auto valueContent = FillStyle(Comps<ContentSizeFitter, VerticalLayoutGroup>(), [](EleNode& node) {
    Utils::NodeComp<ContentSizeFitter>(node).setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    Utils::NodeComp<VerticalLayoutGroup>(node).setChildControlHeight(true);
  });
  valueContent->pivot = {0, 1};
  auto valueText = FillStyle(Comps<Text>(), [](EleNode& node) {
    Utils::InitTextComp(Utils::NodeComp<Text>(node), kWhiteText, "", TextAnchor::UpperLeft, false, 28, false);
  });
  valueText->pivot = {0, 1};
  // Connects the horizontal bar added in GetNode; it hides itself while the text fits and hands
  // its space back to the viewport.
  auto valueScroller = NewStyle({}, [](EleNode& node) {
    auto& area = Utils::NodeComp<kiosa::ui::ScrollRect>(node);
    area.setHorizontalScrollbar(&Utils::FindComp<kiosa::ui::Scrollbar>(Utils::NodeObject(node), "Scrollbar Horizontal"));
    area.setHorizontalScrollbarVisibility(kiosa::ui::ScrollbarVisibility::AutoHideAndExpandViewport);
  });
  valueScroller->bFillUp = true;
  valueScroller->pivot = {0, 1};
  auto hbar = NewStyle(Comps<kiosa::ui::Scrollbar>(), [](EleNode& node) {
    auto& scrollbar = Utils::NodeComp<kiosa::ui::Scrollbar>(node);
    scrollbar.setTransition(kiosa::ui::Transition::None);
    scrollbar.setHandleRect(&Utils::FindComp<RectTransform>(Utils::NodeObject(node), "Sliding Area/Handle"));
    scrollbar.setDirection(kiosa::ui::ScrollbarDirection::LeftToRight);
  });
  hbar->pivot = {0, 0};
  // Anchors the bar along the bottom edge of the scroller, full width and 20 high.
  hbar->styleEx = Placement({0, 0}, {1, 0}, {0, 0}, {0, 20});
  const std::string valuePath = "Page_Table/Layout_Body/Layout_Right/Layout_Right/scroller_tableValue";
  StyleDict styles = PageStyles::ScrollViewStyles("Scrollbar_Ver");
  const std::pair<std::string, std::shared_ptr<EleStyle>> own[] = {
      {"Page_Table", page},
      {"LineLayout", line},
      {"Page_Table/Layout_PageTitle/btn_close", PageStyles::TopRightCloseButton()},
      {"Page_Table/Layout_Titles", titles},
      {"Page_Table/Layout_Titles/*", headerText},
      {"Layout_Left", MinWidth(160)},
      {"Layout_Right", FlexibleWidth()},
      {"Page_Table/Layout_Body", body},
      {"Page_Table/Layout_Body/Layout_Right", right},
      {"Page_Table/Layout_Body/Layout_Right/Layout_Left", idColumn},
      {"Page_Table/Layout_Body/Layout_Left/scroller_tableName/Viewport/Content", nameGroup},
      {"Page_Table/Layout_Body/Layout_Right/Layout_Left/scroller_tableId/Viewport/Content", idGroup},
      {valuePath, valueScroller},
      {valuePath + "/Viewport/Content", valueContent},
      {"text_tableValue", valueText},
      {"Scrollbar_Hor", hbar}};
  styles.insert(std::begin(own), std::end(own));
  return styles;
}

// Order matters here: the id group must be stored before the list is created, because
// GenerateTableIdScrollItemNode dereferences it to build the row template.
void DebugPageTable::ExOperation() {
  kiosa::SceneObject& root = gameObject();
  toggleGroup_tableName = &Utils::FindComp<kiosa::ui::ToggleGroup>(root, kNameContent);
  toggleGroup_tableId = &Utils::FindComp<kiosa::ui::ToggleGroup>(root, std::string(kIdScroller) + "/Viewport/Content");
  // List rows are reused while scrolling, so the selected id may have no row on screen. Allowing
  // all toggles to be off keeps the group from insisting on a selected row that stands for another
  // id.
  toggleGroup_tableId->setAllowSwitchOff(true);
  text_valueData = &Utils::FindComp<Text>(root, kValueText);
  List::ScrollViewConfig config;
  config.stretchMode = List::StretchMode::StretchChildNodes;
  List::ScrollView& view = List::ScrollView::CreateScrollViewFromScrollRect(
      Utils::FindComp<kiosa::ui::ScrollRect>(root, kIdScroller), GenerateTableIdScrollItemNode(), config,
      {&kiosa::rt::registry().get<List::ScrollOnlyVisible>()});
  scrollHandle = &view;
  const kiosa::Handle<DebugPageTable> self(this);
  // The list calls this when a row is given a record; the handle test drops the call if the page
  // is already gone.
  view.UpdateNodeDataAndIndexCallBack = [self](List::ScrollViewNodeBase& node, const List::ScrollView::Record& data) {
    if (DebugPageTable* page = self.get()) page->OnUpdateNodeDataAndIndexCallBack(node, data);
  };
  // The page shares the list's own data object, so records added or cleared through this pointer
  // are the ones the list shows.
  scrollDataHandle = view.dataList;
}

// Makes the row the list uses as its template. The title stays empty because
// OnUpdateNodeDataAndIndexCallBack writes the id, and the TableScrollItemNode component must be
// present because that callback skips nodes of another type.
RectTransform& DebugPageTable::GenerateTableIdScrollItemNode() {
  kiosa::SceneObject& row = GenerateToggleNode("", *toggleGroup_tableId);
  KiosaExtension::GetOrAddComponent<TableScrollItemNode>(row);
  return static_cast<RectTransform&>(row.transform());
}

// For a name row the title doubles as the lookup key: update reads it back with RowTitle and
// searches the tables with it, so it must be the exact name.
kiosa::SceneObject& DebugPageTable::GenerateToggleNode(const std::string& sTitle, kiosa::ui::ToggleGroup& group) {
  return PageStyles::GenerateToggleRow(sTitle, sTitle, group, 60);
}

// The name column is filled when the load completes, not here. Without a configuration module the
// load still runs but no names are listed; without a load module the method ends and the column
// stays empty.
void DebugPageTable::start() {
  IConfigCommon* config = zun::config();
  dTableDatas_name2Data = config ? config->dData() : nullptr;
  LoadCommon* load = ModuleEntry::GetModuleInternal<LoadCommon>();
  if (!load) return;
  const kiosa::Handle<DebugPageTable> self(this);
  // The load may complete after the page is gone: the assets go back and nothing is stored.
  load->LoadAssetAllAsync<kiosa::TextAsset>(
      std::string(kConfigFolder), LoadCallbacks([self](const std::string&, const kiosa::rt::Value& assets, float, const kiosa::rt::Value&) {
        // The page reads the texts before the assets are released on the next line; swapping the
        // two would parse assets already handed back.
        if (DebugPageTable* page = self.get()) page->OnConfigLoaded(assets);
        // The loader is looked up again instead of captured, since the module may have gone away
        // by the time the load completes.
        if (LoadCommon* loader = ModuleEntry::GetModuleInternal<LoadCommon>()) loader->UnloadAsset(assets);
      }),
      true);
}

// Starts from an empty object, so a load that delivers something other than an asset array still
// replaces the "LoadConfig" entry, with no members, and the name column is still built.
void DebugPageTable::OnConfigLoaded(const kiosa::rt::Value& assets) {
  Json settings = Json::object();
  const AssetArray* array = assets.is<kiosa::Handle<AssetArray>>() ? assets.as<kiosa::Handle<AssetArray>>().get() : nullptr;
  if (array)
    for (const kiosa::Handle<kiosa::Asset>& item : array->Items()) {
      const auto* text = dynamic_cast<const kiosa::TextAsset*>(item.get());
      // The search starts after "config/", at position 7. "config/a.json" has no further slash and
      // is kept; "config/sub/a.json" has one at position 10 and is skipped, as is an asset that is
      // not text.
      if (!text || text->path().find('/', kConfigFolder.size() + 1) != std::string::npos) continue;  // directly under config/ only
      try {
        Json value = kiosa::rt::parseJson(text->text());
        // An array or plain value parses without error, so it is thrown here to reach the same
        // warning as broken JSON. The catch is inside the loop, so one bad file does not stop the
        // others.
        if (!value.is_object()) throw kiosa::rt::JsonError("not a JSON object");
        // Files sharing a name overwrite one another here, the later one staying.
        settings[text->name()] = std::move(value);
      } catch (const std::exception& e) {
        zun::log()->Warning("Page_Table: config/" + text->name() + " is not a JSON object, skipped (" + e.what() + ")");
      }
    }
  // The entry must be set before the names are rebuilt, because UpdateTableNameNodes lists the
  // entries it finds at that moment.
  if (dTableDatas_name2Data) dTableDatas_name2Data->SetJsonEntry(kLoadConfig, std::move(settings));
  UpdateTableNameNodes();
}

// Polls the group instead of listening to its toggles. Comparing with the remembered toggle makes
// the id list refill once per change of selection; with no toggle on, the last table stays shown.
void DebugPageTable::update() {
  kiosa::ui::ToggleGroup* group = toggleGroup_tableName.get();
  if (!group || !group->anyTogglesOn()) return;
  kiosa::ui::Toggle* first = KiosaExtension::GetActiveTogglesByZero(*group);
  if (!first || first == toggle_selectedTable.get()) return;
  toggle_selectedTable = first;
  sSelectedTableName = RowTitle(first->gameObject());
  UpdateTableIdNodes(sSelectedTableName);
}

// Old rows are removed before the configuration is tested, so a missing configuration leaves an
// empty column and not outdated names. Tables come first and JSON entries after them, the same
// precedence the lookups use.
void DebugPageTable::UpdateTableNameNodes() {
  kiosa::ui::ToggleGroup* group = toggleGroup_tableName.get();
  if (!group) return;
  ClearToggleNodes(group->gameObject());
  if (!dTableDatas_name2Data) return;
  for (const auto& entry : dTableDatas_name2Data->dTables()) GenerateToggleNode(entry.name, *group);
  for (const auto& [name, value] : dTableDatas_name2Data->JsonEntries()) GenerateToggleNode(name, *group);
}

// Redraws the value from the current selection before the rows go; the selected name and index
// themselves are left as they are.
void DebugPageTable::ClearToggleNodes(kiosa::SceneObject& parent) {
  ShowTableIdData();
  DestroyRows(parent);
}

// The index is a position in the list being emptied, so it goes back to -1; kept, it would select
// an unrelated row of the next table.
void DebugPageTable::ClearTableIdScrollItems() {
  if (scrollDataHandle) scrollDataHandle->ClearData(false);
  curSelectedTableIdIndex = -1;
  if (Text* t = text_valueData.get()) t->setText("");
}

// A table found by name counts when its class name is exactly that name; otherwise a JSON entry is
// tried, whose member names become the ids. For "LoadConfig" these are the names of the settings
// files. An entry that is no object gives no ids.
void DebugPageTable::UpdateTableIdNodes(const std::string& sTableName) {
  ClearTableIdScrollItems();
  List::ScrollView::DataList::ItemList records;
  if (dTableDatas_name2Data) {
    if (const cfg::TableBase* table = dTableDatas_name2Data->Find(sTableName); table && table->ClassName() == sTableName) {
      for (size_t i = 0; i < table->RowCount(); ++i) records.push_back(std::make_shared<TableScrollItemData>(table->RowKeyText(i)));
    } else if (const Json* entry = dTableDatas_name2Data->FindJsonEntry(sTableName); entry && entry->is_object()) {
      for (const auto& member : entry->items()) records.push_back(std::make_shared<TableScrollItemData>(member.key()));
    }
  }
  // Also when the name is gone: the list is redrawn empty rather than left showing old rows.
  if (scrollDataHandle) scrollDataHandle->AddItemDataToSourceEnd(records);
}

// Uses the same lookup order as UpdateTableIdNodes, so an id listed there is a member here. The
// whole table is converted on each call, and rows with equal key text collapse into one member
// holding the last row.
std::optional<Json> DebugPageTable::TableJson(const std::string& name) const {
  if (!dTableDatas_name2Data) return std::nullopt;
  if (const cfg::TableBase* table = dTableDatas_name2Data->Find(name); table && table->ClassName() == name) {
    Json rows = Json::object();
    for (size_t i = 0; i < table->RowCount(); ++i) rows[table->RowKeyText(i)] = table->RowAt(i).dicValue();
    return rows;
  }
  if (const Json* entry = dTableDatas_name2Data->FindJsonEntry(name)) return *entry;
  return std::nullopt;
}

// Runs again whenever a row object is reused, so text, toggle state and handler are all set anew.
void DebugPageTable::OnUpdateNodeDataAndIndexCallBack(List::ScrollViewNodeBase& node, const List::ScrollView::Record& data) {
  auto* row = dynamic_cast<TableScrollItemNode*>(&node);
  const auto* record = dynamic_cast<const TableScrollItemData*>(data.get());
  if (!row || !record) return;
  if (Text* t = row->text_content.get()) t->setText(record->sTableId);
  // The state follows the list index, not the row object. With index 5 selected, the row that
  // showed 5 is switched off when reused for 17, and whichever row later shows 5 is switched on.
  if (kiosa::ui::Toggle* t = row->toggle.get()) t->setIsOn(row->iCurListIndex == curSelectedTableIdIndex);
  const kiosa::Handle<DebugPageTable> self(this);
  row->OnToggled = [self](TableScrollItemNode& item, bool isOn) {
    if (DebugPageTable* page = self.get()) page->OnTableIdItemToggled(item, isOn);
  };
}

void DebugPageTable::OnTableIdItemToggled(TableScrollItemNode& node, bool isOn) {
  // Switching off is ignored because reusing a row also switches its toggle off, and scrolling
  // must not lose the selection.
  if (!isOn) return;
  curSelectedTableIdIndex = node.iCurListIndex;
  ShowTableIdData();
}

// Recomputes the text from the selected name and index. With no table, no selection or no matching
// row the text stays empty and is still written, which clears the old value.
void DebugPageTable::ShowTableIdData() {
  Text* display = text_valueData.get();
  if (!display) return;
  std::string text;
  const std::optional<Json> table = sSelectedTableName.empty() ? std::nullopt : TableJson(sSelectedTableName);
  // Guards the element access below: with three records the indices 0 to 2 pass, while -1 and 3 do
  // not.
  if (table && scrollDataHandle && curSelectedTableIdIndex >= 0 && curSelectedTableIdIndex < scrollDataHandle->iCurDataListCount()) {
    const auto* record = dynamic_cast<const TableScrollItemData*>(
        scrollDataHandle->lCurUsingData()[static_cast<size_t>(curSelectedTableIdIndex)].get());
    // The id is checked against the freshly read table, since at() would throw for a missing
    // member. Secrets are masked and the JSON is formatted first; escapes are decoded last,
    // because decoded text need no longer parse as JSON.
    if (record && table->is_object() && table->contains(record->sTableId))
      text = DecodeUnicodeEscapes(TrimLeft(kiosa::rt::writeJson(Redacted(table->at(record->sTableId)), kiosa::rt::JsonStyle::Formatted)));
  }
  display->setText(text);
}

// Destroys the whole page object; callbacks still pending find their handle empty and skip the
// page.
void DebugPageTable::OnBtnClose() { kiosa::destroy(&gameObject()); }

}  // namespace Zun
