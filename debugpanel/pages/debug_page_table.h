#pragma once
// A tool page over the main window browsing the configuration tables: a column of table names
// (the thirteen tables, then "LoadConfig", the settings files under "config" read as JSON), the
// ids of the selected table in a virtualised list, and the selected row as indented JSON with
// "\u" escapes decoded and secret members written "***".

#include <memory>
#include <optional>
#include <string>

#include "debugpanel/list/scroll_view.h"
#include "debugpanel/pages/table_scroll_item.h"
#include "debugpanel/shell/debug_page_base.h"
#include "engine/rt/value.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace Zun {

namespace cfg {
class Tables;
}

class DebugPageTable : public DebugSubPageBase {
 public:
  static constexpr const char* kLoadConfig = "LoadConfig";

  kiosa::Handle<kiosa::ui::ToggleGroup> toggleGroup_tableName;
  kiosa::Handle<kiosa::ui::ToggleGroup> toggleGroup_tableId;
  kiosa::Handle<kiosa::ui::Text> text_valueData;
  /// The configuration module's own tables (not a copy).
  cfg::Tables* dTableDatas_name2Data = nullptr;
  kiosa::Handle<kiosa::ui::Toggle> toggle_selectedTable;
  std::string sSelectedTableName;
  kiosa::Handle<List::ScrollView> scrollHandle;
  std::shared_ptr<List::ScrollView::DataList> scrollDataHandle;
  int curSelectedTableIdIndex = -1;

  std::string sName() const override { return "表配置"; }
  int iOrder() const override { return 0; }
  WID::EleNodePtr GetNode() override;
  WID::StyleDict GetStyles() override;
  void ExOperation() override;
  void start() override;
  void update() override;

  kiosa::SceneObject& GenerateToggleNode(const std::string& sTitle, kiosa::ui::ToggleGroup& group);
  void OnBtnClose();
  void OnTableIdItemToggled(TableScrollItemNode& node, bool isOn);
  void ShowTableIdData();
  void UpdateTableNameNodes();
  void UpdateTableIdNodes(const std::string& sTableName);
  void ClearTableIdScrollItems();
  void ClearToggleNodes(kiosa::SceneObject& parent);
  /// The settings files read: each JSON object under its file's name in "LoadConfig".
  void OnConfigLoaded(const kiosa::rt::Value& assets);

  /// The table or entry of that name as JSON, members by row id; null when there is none.
  std::optional<kiosa::rt::Json> TableJson(const std::string& name) const;

 private:
  void OnUpdateNodeDataAndIndexCallBack(List::ScrollViewNodeBase& node, const List::ScrollView::Record& data);
  kiosa::ui::RectTransform& GenerateTableIdScrollItemNode();
};

}  // namespace Zun
