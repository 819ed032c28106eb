#pragma once
// A scroll area turned into a list of rows showing the records of a ScrollDataList. The list
// computes every row's rectangle itself (from the first template's size, no layout group), takes
// row objects from per-template pools, and hands each row its record. Extensions (ScrollBase)
// change how rows are held. It also offers an animated scroll to a row, a lock pinning it to its
// end, a magnet snapping it to a row when a fling slows down, a scale effect, and stretching of
// rows or content across the scrolling axis.
//
// Row rectangles are in content coordinates with the content's top-left as origin: x grows to
// the right, y is negative downward (a row's y is the position of its top edge).

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/config/data_base.h"
#include "debugpanel/list/scroll_base.h"
#include "debugpanel/list/scroll_data_list.h"
#include "debugpanel/list/scroll_node_pool.h"
#include "debugpanel/list/scroll_view_config.h"
#include "debugpanel/list/scroll_view_node_base.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/rt/class_info.h"
#include "engine/ui/horizontal_vertical_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "ui/node/base_node.h"

namespace Zun::List {

class ScrollBarHandler;

class ScrollView : public BaseNode {
 public:
  using Record = std::shared_ptr<cfg::DataBase>;
  using DataList = ScrollDataList<cfg::DataBase>;
  using NodeList = std::vector<kiosa::Handle<ScrollViewNodeBase>>;
  using BindCallback = std::function<void(ScrollViewNodeBase&, const Record&)>;
  using ComponentTypes = std::vector<const kiosa::rt::ClassInfo*>;

  static constexpr const char* kNoTemplate = "item node sample can not be null in config.";
  static constexpr const char* kNoPool = "pool take item failed. the pool of type : {0} need to be created first";
  static constexpr const char* kNoTemplateType = "没有配置滚动节点模板类型！";

  kiosa::Handle<kiosa::ui::RectTransform> rect;
  kiosa::Handle<kiosa::ui::ScrollRect> scrollRect;
  kiosa::Handle<kiosa::ui::RectTransform> viewportRect;
  kiosa::Handle<kiosa::ui::RectTransform> contentRect;
  ScrollViewConfig config;
  bool bVertical = false;
  bool bLockScroll = false;
  std::vector<kiosa::Handle<ScrollBase>> lExpandComps;
  bool bDoingScrollTo = false;
  /// Row objects of the default rebuild, one per row in row order.
  NodeList lScrollItemNodeList;
  /// Row objects in view, in row order; shared with ScrollOnlyVisible.
  NodeList lVisiableItemNodes;
  std::shared_ptr<DataList> dataList = std::make_shared<DataList>(-1);
  /// The normalised position recorded at the end of the last scroll pass.
  kiosa::Vec2 fScrollValueCached;
  /// One rectangle per row of the view.
  std::vector<kiosa::Rect> lNodeItemPos;
  /// Called whenever a row object gets a new record.
  BindCallback UpdateNodeDataAndIndexCallBack;
  std::unordered_map<std::string, std::unique_ptr<ScrollNodePool>> dItemNodePools;
  std::unordered_map<std::string, kiosa::Handle<kiosa::ui::RectTransform>> dNodeRectInfo;
  kiosa::Handle<kiosa::ui::HorizontalOrVerticalLayoutGroup> layoutGroup;

  // ---- creation ----
  static ScrollView& CreateScrollViewFromScrollRect(kiosa::ui::ScrollRect& scrollRect,
                                                    kiosa::ui::RectTransform& templeteNodes, ScrollViewConfig config,
                                                    const ComponentTypes& lCompTypes);
  static ScrollView& CreateScrollerFromScrollRect(kiosa::ui::ScrollRect& scrollRect, ScrollViewConfig config,
                                                  const ComponentTypes& lCompTypes);

  // ---- for pages ----
  /// The content's target local position of an animated scroll.
  kiosa::Vec3 targetpos() const { return targetpos_; }
  /// Clamped to the scrollable range; (0,0,0) when every row has an object in view.
  void Settargetpos(kiosa::Vec3 value);
  void ScrollTo(int index, bool center);
  void SetLockScroll(bool state);
  ScrollViewConfig& GetConfig() { return config; }
  void SetConfig(const ScrollViewConfig& newConfig, bool bNeedRebuild);
  void SetConfig(const std::function<void(ScrollViewConfig&)>& setCall, bool bNeedRebuild);
  void UpdateView(bool quick);

  // ---- for extensions and the steps of the list ----
  void OnScrollValueChanged(kiosa::Vec2 value);
  void OnUpdateDataCallBack(bool bNeedRedraw, const std::vector<int>& lChangedIndex);
  void OnRebuild();
  void rebuild(int newStartIndex, int newEndIndex);
  void calcNewStartAndEndIndex(int& newStartIndex, int& newEndIndex) const;
  void calcNodeItemsPosAndContentRectSize();
  void preJustPadding();
  void RecycleScrollItemNodeList();
  void SetItemNodeAtIndex(ScrollViewNodeBase& itemNode, const Record& itemData, int index);
  template <class T = ScrollViewNodeBase>
  T* GetItemNodeSampleFromPoolByData(const Record& itemData, int index) {
    return Get<T>(getNodeTypeByData(itemData, index));
  }
  template <class T = ScrollViewNodeBase>
  T* Get(const std::string& name) {
    const auto it = dItemNodePools.find(name);
    return it == dItemNodePools.end() ? nullptr : it->second->Get<T>();
  }
  void Take(ScrollViewNodeBase& node);
  const std::string& getNodeTypeByData(const Record& itemData, int index) const;
  void CreatePool(kiosa::ui::RectTransform& sourceObj, kiosa::ui::RectTransform& parent);
  void doMagnetEffect();
  float getNearestNodeIndex(float forwardArea, float offset) const;
  void doScaleEffect();
  void stretchContentRectCrossSize();
  void stretchVisiableNodesCrossSize();
  void crossSizeFit();
  void OnScrollBarPointerUp(kiosa::ui::PointerEventData& eventData, ScrollBarHandler& scrollBarHandler);

  /// The normalised position of the scroll area.
  kiosa::Vec2 NormalizedPosition() const;
  /// The scroll area's position at the start (vertical: top) and at the end (bottom or right).
  kiosa::Vec2 StartPosition() const { return bVertical ? kiosa::Vec2{0, 1} : kiosa::Vec2{0, 0}; }
  kiosa::Vec2 EndPosition() const { return bVertical ? kiosa::Vec2{0, 0} : kiosa::Vec2{1, 0}; }

  void ZunAwake() override;
  void ZunOnEnable() override;
  void ZunOnDisable() override;
  void ZunOnDestroy() override;

 protected:
  bool bBindClassInstance() const override { return false; }
  void lateUpdate() override;

 private:
  void Init();
  void InitModules();
  void InitItemPool();
  void InitLayout();
  kiosa::Vec2 TemplateSize() const;
  float ViewportLength() const;
  float ContentLength() const;
  void SetNormalizedPosition(kiosa::Vec2 p);

  kiosa::Vec3 targetpos_;
  kiosa::ui::ListenerToken valueToken_ = 0;
};

}  // namespace Zun::List
