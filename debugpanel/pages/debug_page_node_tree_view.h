#pragma once
// A tool page over the main window listing the running scene's objects as a collapsible tree:
// one row per scene and per object, indented by depth, with a fold mark, a child count and grey
// rows for inactive objects. A row click folds or unfolds it; every row's "详情" button opens the
// node inspector on its object. The tree is a snapshot taken at start and at each "刷新".

#include <memory>
#include <string>

#include "debugpanel/list/scroll_view.h"
#include "debugpanel/pages/node_tree_view_item_data.h"
#include "debugpanel/shell/debug_page_base.h"

namespace Zun {

class DebugPageNodeInfo;
class NodeTreeViewItemNode;

class DebugPageNodeTreeView : public DebugSubPageBase {
 public:
  static constexpr const char* kNoMapperTip = "没有找到LitJson 该功能不能支持";
  static constexpr const char* kGoneTip = "该节点已不存在，请刷新列表";
  static constexpr const char* kMapperClass = "LitJson.JsonMapper";
  using ItemList = List::ScrollView::DataList::ItemList;

  kiosa::Handle<kiosa::ui::RectTransform> contentNode;
  bool bIncludePersistentScene = false;
  kiosa::Handle<List::ScrollView> scrollHandle;
  std::shared_ptr<List::ScrollView::DataList> scrollDataHandle;
  std::string sDepthHolder;
  NodeCollapseFilter filter;
  kiosa::Handle<DebugPageNodeInfo> page_nodeInfo;

  std::string sName() const override { return "节点树"; }
  int iOrder() const override { return 0; }
  WID::EleNodePtr GetNode() override;
  WID::StyleDict GetStyles() override;
  void ExOperation() override;

  void UpdateTreeViewNodes();
  void ClearTreeViewNodes();
  /// Appends the rows of `rootGo`'s subtree in pre-order; a negative depth limit is none.
  static void GetNodeTreeViewArr(kiosa::SceneObject& rootGo, const std::shared_ptr<NodeTreeViewItemData>& parentData,
                                 int depth, int iSiblingIndex, ItemList& result, const std::string& sPath,
                                 int iMaxSearchDepth);
  void OnNodePointerClick(NodeTreeViewItemNode& node, kiosa::ui::PointerEventData& eventData);
  void OnNodeImgPointerClick(const NodeTreeViewItemData& data);
  void OnBtnExpandAll() { SetAllExpanded(true); }
  void OnBtnUnExpandAll() { SetAllExpanded(false); }
  void OnBtnClose();

 protected:
  void start() override { UpdateTreeViewNodes(); }

 private:
  void OnUpdateNodeDataAndIndexCallBack(List::ScrollViewNodeBase& node, const List::ScrollView::Record& data);
  void SetAllExpanded(bool expand);
};

}  // namespace Zun
