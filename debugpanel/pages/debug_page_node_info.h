#pragma once
// A tool page listing the members of one scene object: its own and its placement's ("节点信息"),
// or those of every component, one component row each ("组件信息"). Each row is a member's name
// and value; a switch adds non-public members, a button copies the rows. The rows are a snapshot
// taken at start and at each switch.

#include <memory>
#include <string>

#include "debugpanel/list/scroll_view.h"
#include "debugpanel/pages/node_tree_view_item_data.h"
#include "debugpanel/shell/debug_page_base.h"
#include "engine/ui/toggle.h"

namespace Zun {

class NodeTreeViewItemNode;

class DebugPageNodeInfo : public DebugSubPageBase {
 public:
  static constexpr const char* kGoneTip = "该节点已不存在，请重新选择";

  kiosa::Handle<kiosa::ui::Toggle> toggle_nodeInfo, toggle_nodeCompInfo;
  bool bIncludeNonPublic = false;
  kiosa::Handle<kiosa::SceneObject> target;
  std::string sDepthHolder;
  NodeCollapseFilter filter;
  kiosa::Handle<kiosa::ui::RectTransform> contentNode;
  kiosa::Handle<List::ScrollView> scrollHandle;
  std::shared_ptr<List::ScrollView::DataList> scrollDataHandle;

  std::string sName() const override { return "节点详情"; }
  int iOrder() const override { return 0; }
  WID::EleNodePtr GetNode() override;
  WID::StyleDict GetStyles() override;
  void ExOperation() override;

  void UpdateTreeViewNodes();
  void ClearTreeViewNodes();
  void OnNodePointerClick(NodeTreeViewItemNode& node);
  void OnToggleShowNodeInfo(bool isOn) { OnViewSwitch(toggle_nodeInfo, toggle_nodeCompInfo, isOn); }
  void OnToggleShowNodeCompInfo(bool isOn) { OnViewSwitch(toggle_nodeCompInfo, toggle_nodeInfo, isOn); }
  void OnToggleShowNonPublic(bool isOn);
  /// Every record, hidden ones included: depth tabs, title and "\n" each.
  std::string CopyText() const;
  void OnBtnCopy();
  void OnBtnClose();

 protected:
  void start() override { UpdateTreeViewNodes(); }

 private:
  bool TargetAlive() const;
  void OnViewSwitch(kiosa::Handle<kiosa::ui::Toggle>& self, kiosa::Handle<kiosa::ui::Toggle>& other, bool isOn);
  /// Sets a switch while its handler stands aside, so that it keeps its look without re-entering.
  void SetQuietly(kiosa::ui::Toggle* toggle, bool isOn);
  void OnUpdateNodeDataAndIndexCallBack(List::ScrollViewNodeBase& node, const List::ScrollView::Record& data);

  bool bSwitching_ = false;
};

}  // namespace Zun
