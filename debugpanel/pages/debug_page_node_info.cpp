/*
 * Reads one scene object through the reflection registry and shows the result as a collapsible
 * list. ExOperation builds the scroll view and connects it to the page; start() and the switches
 * then call UpdateTreeViewNodes, which turns the target into records and appends them to
 * scrollDataHandle. The scroll view passes each record through FilterFunc to decide whether it is
 * shown, and calls back to fill a row. The opener has to set target before start() runs, otherwise
 * the list stays empty. `filter` carries state through a pass over the records, so each pass is
 * enclosed by calls to Reset.
 */
#include "debugpanel/pages/debug_page_node_info.h"

#include <utility>

#include "debugpanel/pages/node_member_rows.h"
#include "debugpanel/pages/node_page_layout.h"
#include "debugpanel/pages/node_tree_view_item_node.h"
#include "debugpanel/pages/node_tree_view_scroll.h"
#include "debugpanel/shell/debug_panel_main_panel.h"
#include "debugpanel/ui/template_support.h"
#include "engine/core/player.h"
#include "engine/core/transform.h"
#include "engine/platform/player_clipboard.h"
#include "engine/rt/registry.h"
#include "engine/rt/value_text.h"
#include "engine/ui/horizontal_vertical_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/scroll_rect.h"
#include "ui/facade/zun_ui.h"

namespace Zun {

using namespace WID;
using namespace WID::detail;

// The two view switches get no toggle group; OnViewSwitch keeps them exclusive. Their starting
// states, on and off, make the node view the one that start() lists.
EleNodePtr DebugPageNodeInfo::GetNode() {
  // Callbacks go through this handle, so one that fires after the page is gone does nothing.
  const kiosa::Handle<DebugPageNodeInfo> self(this);
  auto on = [self](void (DebugPageNodeInfo::*action)()) {
    return [self, action] {
      if (DebugPageNodeInfo* page = self.get()) (page->*action)();
    };
  };
  auto onSwitch = [self](void (DebugPageNodeInfo::*handler)(bool)) {
    return [self, handler](bool isOn) {
      if (DebugPageNodeInfo* page = self.get()) (page->*handler)(isOn);
    };
  };
  auto copy = PreStyleHelp::ButtonLayout(DebugPanelMainPanel::baseBtnStyle, "复制", on(&DebugPageNodeInfo::OnBtnCopy), "btn_copy");
  return MakeNode(
      "Page_NodeInfo",
      {NodePageLayout::TitleLine(sName(), on(&DebugPageNodeInfo::OnBtnClose)),
       NodePageLayout::Line(
           "Layout_BtnBar",
           {EleStyle::ToggleLayout("节点信息", "", true, true, onSwitch(&DebugPageNodeInfo::OnToggleShowNodeInfo), nullptr,
                                   "toggle_nodeInfo", 18),
            EleStyle::ToggleLayout("组件信息", "", false, true, onSwitch(&DebugPageNodeInfo::OnToggleShowNodeCompInfo),
                                   nullptr, "toggle_nodeCompInfo", 18),
            EleStyle::ToggleLayout("包括私有信息", "", bIncludeNonPublic, true,
                                   onSwitch(&DebugPageNodeInfo::OnToggleShowNonPublic), nullptr, "ToggleLayout", 18)}),
       MakeNode("ScrollLayout", {NodePageLayout::ScrollArea("ScrollRect", {copy})})});
}

// Starts from the styles shared with the tree page and adds the two nodes that only this page has.
StyleDict DebugPageNodeInfo::GetStyles() {
  StyleDict styles = NodePageLayout::Styles("Page_NodeInfo", {0, 0, 0, 0.8f});
  auto scroll = FillStyle(Comps<kiosa::ui::LayoutElement>(),
                          [](EleNode& node) { Utils::NodeComp<kiosa::ui::LayoutElement>(node).setFlexibleHeight(999); });
  // The copy button sits in the viewport beside the content, so it stays in place while the rows
  // scroll. Ignoring the layout lets its anchors hold it in the top right corner, 120 wide and 60
  // high.
  auto copy = NewStyle(Comps<kiosa::ui::LayoutElement, kiosa::ui::HorizontalLayoutGroup>(), [](EleNode& node) {
    Utils::NodeComp<kiosa::ui::LayoutElement>(node).setIgnoreLayout(true);
    Utils::NodeComp<kiosa::ui::HorizontalLayoutGroup>(node).setChildForceExpandWidth(true);
  });
  copy->pivot = {1, 1};
  copy->styleEx = Placement({1, 1}, {1, 1}, {-120, -60}, {0, 0});
  styles["Page_NodeInfo/ScrollLayout"] = scroll;
  styles["Page_NodeInfo/ScrollLayout/ScrollRect/Viewport/btn_copy"] = copy;
  return styles;
}

void DebugPageNodeInfo::ExOperation() {
  kiosa::SceneObject& root = gameObject();
  toggle_nodeInfo = &Utils::FindComp<kiosa::ui::Toggle>(root, "Layout_BtnBar/toggle_nodeInfo");
  toggle_nodeCompInfo = &Utils::FindComp<kiosa::ui::Toggle>(root, "Layout_BtnBar/toggle_nodeCompInfo");
  contentNode = &Utils::FindComp<kiosa::ui::RectTransform>(root, "ScrollLayout/ScrollRect/Viewport/Content");
  // The row template has to exist before the scroll view, which is created from it.
  // NodeTreeViewScroll is looked up in the registry by type.
  kiosa::ui::RectTransform& row = NodePageLayout::GenerateRowTemplate(contentNode->gameObject(), false);
  List::ScrollView& view = List::ScrollView::CreateScrollViewFromScrollRect(
      Utils::FindComp<kiosa::ui::ScrollRect>(root, "ScrollLayout/ScrollRect"), row, List::ScrollViewConfig{},
      {&kiosa::rt::registry().get<NodeTreeViewScroll>()});
  scrollHandle = &view;
  const kiosa::Handle<DebugPageNodeInfo> self(this);
  view.UpdateNodeDataAndIndexCallBack = [self](List::ScrollViewNodeBase& node, const List::ScrollView::Record& data) {
    if (DebugPageNodeInfo* page = self.get()) page->OnUpdateNodeDataAndIndexCallBack(node, data);
  };
  scrollDataHandle = view.dataList;
  // Gives true for a record of another type, and for all records once the page is gone, without
  // asking the filter. Other records are judged by `filter`, whose answer can depend on records it
  // saw before, so they must come in list order.
  scrollDataHandle->FilterFunc = [self](List::ScrollView::DataList&, const List::ScrollView::Record& data) {
    DebugPageNodeInfo* page = self.get();
    const auto* record = dynamic_cast<const NodeTreeViewItemData*>(data.get());
    return !page || !record || page->filter(*record);
  };
}

// An object whose destruction has been requested can still be reached through its handle, so the
// request is tested as well.
bool DebugPageNodeInfo::TargetAlive() const {
  const kiosa::SceneObject* go = target.get();
  return go && !go->destroyRequested();
}

void DebugPageNodeInfo::ClearTreeViewNodes() {
  filter.Reset();
  if (scrollDataHandle) scrollDataHandle->ClearData(true);
}

// Clears first, so a target that has gone leaves an empty list and not the old rows. Records are
// gathered in a local list and added in one call, which needs one filter pass instead of one per
// record.
void DebugPageNodeInfo::UpdateTreeViewNodes() {
  ClearTreeViewNodes();
  kiosa::SceneObject* go = target.get();
  if (!scrollDataHandle || !TargetAlive()) return;
  const kiosa::rt::Registry& r = kiosa::rt::registry();
  const kiosa::ui::Toggle* nodeView = toggle_nodeInfo.get();
  const kiosa::ui::Toggle* compView = toggle_nodeCompInfo.get();
  List::ScrollView::DataList::ItemList records;
  if (nodeView && nodeView->isOn()) {
    // The object's members and its transform's follow one another at depth 0 with no parent row,
    // so neither set can be folded away.
    AppendMemberRows(r.ref(go), bIncludeNonPublic, 0, nullptr, records, go->activeSelf());
    AppendMemberRows(r.ref(&go->transform()), bIncludeNonPublic, 0, nullptr, records, go->activeSelf());
  } else if (compView && compView->isOn()) {
    const auto& components = go->components();
    for (size_t i = 0; i < components.size(); ++i) {
      kiosa::Component* component = components[i].get();
      const auto* behaviour = dynamic_cast<const kiosa::Behaviour*>(component);
      // Only a Behaviour has an enabled switch; other components count as active.
      const bool active = !behaviour || behaviour->enabled();
      std::string title = kiosa::rt::valueText(kiosa::rt::Value(kiosa::Handle<kiosa::Component>(component)), r);
      auto row = std::make_shared<NodeTreeViewItemData>(nullptr, static_cast<int32_t>(i), 0, 0, std::move(title), active, false);
      // The component row goes in ahead of its members, which get depth 1 and this row as parent.
      // For a component with two members the depths read 0, 1, 1.
      records.push_back(row);
      AppendMemberRows(r.ref(component), bIncludeNonPublic, 1, row, records, active);
    }
  }
  // Reset before the pass so that it starts clean, and after it so that nothing is carried into a
  // pass begun elsewhere.
  filter.Reset();
  scrollDataHandle->AddItemDataToSourceEnd(records);
  filter.Reset();
}

// Sets the text and the click handler each time a row is given a record, so the row does not keep
// those of an earlier one.
void DebugPageNodeInfo::OnUpdateNodeDataAndIndexCallBack(List::ScrollViewNodeBase& node,
                                                         const List::ScrollView::Record& data) {
  auto* row = dynamic_cast<NodeTreeViewItemNode*>(&node);
  const auto* record = dynamic_cast<const NodeTreeViewItemData*>(data.get());
  if (!row || !record) return;
  if (kiosa::ui::Text* text = row->text_Title.get()) text->setText(InspectorRowText(*record, sDepthHolder));
  const kiosa::Handle<DebugPageNodeInfo> self(this);
  row->OnNodePointerClick = [self](NodeTreeViewItemNode& clicked, kiosa::ui::PointerEventData&) {
    if (DebugPageNodeInfo* page = self.get()) page->OnNodePointerClick(clicked);
  };
}

void DebugPageNodeInfo::OnNodePointerClick(NodeTreeViewItemNode& node) {
  if (!scrollDataHandle) return;
  const auto& view = scrollDataHandle->lCurUsingData();
  // iCurListIndex counts within the filtered view, not within all records, so it is checked
  // against lCurUsingData. The test for negatives comes before the conversion to size_t, which
  // would turn -1 into a huge index.
  if (node.iCurListIndex < 0 || node.iCurListIndex >= static_cast<int>(view.size())) return;
  auto* record = dynamic_cast<NodeTreeViewItemData*>(view[static_cast<size_t>(node.iCurListIndex)].get());
  if (!record) return;
  record->bExpand = !record->bExpand;
  // A row without children has nothing to hide or show, so the filter pass is skipped.
  if (record->iChildCount < 1) return;
  filter.Reset();
  scrollDataHandle->ApplyFilterFunc();
  filter.Reset();
}

// setIsOn can call the toggle's handler before it returns, so the flag has to be up around that
// call. Putting back the former value instead of false keeps an outer quiet section quiet when
// calls nest.
void DebugPageNodeInfo::SetQuietly(kiosa::ui::Toggle* toggle, bool isOn) {
  if (!toggle) return;
  const bool was = bSwitching_;
  bSwitching_ = true;
  toggle->setIsOn(isOn);
  bSwitching_ = was;
}

// `self` is the switch that changed and `other` its partner. Switching one on turns the other off
// and rebuilds the list. Pressing the only active switch arrives as isOn false with the other off;
// it is put back on and the rows stay, so a view remains chosen.
void DebugPageNodeInfo::OnViewSwitch(kiosa::Handle<kiosa::ui::Toggle>& self, kiosa::Handle<kiosa::ui::Toggle>& other,
                                     bool isOn) {
  if (bSwitching_) return;
  if (!TargetAlive()) {
    ui::Tip(kGoneTip);
    // With the target gone there is nothing to list, so the switch does not stay on.
    SetQuietly(self.get(), false);
    return;
  }
  const kiosa::ui::Toggle* otherToggle = other.get();
  if (isOn || (otherToggle && otherToggle->isOn())) {
    SetQuietly(other.get(), false);
    UpdateTreeViewNodes();
  } else {
    SetQuietly(self.get(), true);
  }
}

void DebugPageNodeInfo::OnToggleShowNonPublic(bool isOn) {
  // Stored before the target is tested, so the flag agrees with the switch even when the tip is
  // shown. The list is rebuilt and not just filtered, because non-public members are left out when
  // the records are made.
  bIncludeNonPublic = isOn;
  if (!TargetAlive()) {
    ui::Tip(kGoneTip);
    return;
  }
  UpdateTreeViewNodes();
}

std::string DebugPageNodeInfo::CopyText() const {
  std::string out;
  if (!scrollDataHandle) return out;
  for (const auto& item : scrollDataHandle->lAllItemData()) {
    const auto* record = dynamic_cast<const NodeTreeViewItemData*>(item.get());
    if (!record) continue;
    // A record at depth 1 titled "x = 3" becomes a tab, "x = 3" and a line break. A negative depth
    // is taken as 0, since converted to size_t it would ask for an enormous number of tabs.
    out.append(static_cast<size_t>(record->iDepth > 0 ? record->iDepth : 0), '\t');
    out += record->sTitle;
    out += '\n';
  }
  return out;
}

// Replaces the clipboard's text even when there are no rows; it is then empty.
void DebugPageNodeInfo::OnBtnCopy() {
  kiosa::Player::current().system<kiosa::PlayerClipboard>().clipboard().setText(CopyText());
}

void DebugPageNodeInfo::OnBtnClose() { kiosa::destroy(&gameObject()); }

}  // namespace Zun
