// The list's wake, data notifications, row rectangles, ranges, rebuilds and pools.

#include "debugpanel/list/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "debugpanel/list/scroll_bar_handler.h"
#include "engine/core/log.h"
#include "engine/rt/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/scrollbar.h"
#include "kernel/base/exception.h"
#include "kernel/base/type_name.h"
#include "ui/extensions/kiosa_extension.h"

namespace Zun::List {

using kiosa::Vec2;
using kiosa::ui::RectTransform;

namespace {

void SetAsLastSibling(kiosa::SceneObject& go) {
  if (kiosa::SceneObject* parent = go.parent()) go.setSiblingIndex(parent->childCount() - 1);
}

/// The first index whose offset is at least `limit`, walking as the rows are laid out.
template <class Offset>
size_t FirstAtLeast(size_t count, float limit, bool ordered, Offset offset) {
  // With offsets in order a binary search finds the index: for 0, 20, 40 and a limit of 20 it is
  // 1. Otherwise a linear walk is needed to find the first match. Both give count when no offset
  // reaches the limit.
  if (ordered) {
    size_t lo = 0, hi = count;
    while (lo < hi) {
      const size_t mid = lo + (hi - lo) / 2;
      if (offset(mid) >= limit) hi = mid;
      else lo = mid + 1;
    }
    return lo;
  }
  for (size_t i = 0; i < count; ++i)
    if (offset(i) >= limit) return i;
  return count;
}

}  // namespace

// ---- creation -------------------------------------------------------------------------------

ScrollView& ScrollView::CreateScrollViewFromScrollRect(kiosa::ui::ScrollRect& scrollRect, RectTransform& templeteNodes,
                                                       ScrollViewConfig config, const ComponentTypes& lCompTypes) {
  config.lItemNodeSamples = {&templeteNodes};
  return CreateScrollerFromScrollRect(scrollRect, std::move(config), lCompTypes);
}

ScrollView& ScrollView::CreateScrollerFromScrollRect(kiosa::ui::ScrollRect& scrollRect, ScrollViewConfig config,
                                                     const ComponentTypes& lCompTypes) {
  kiosa::SceneObject& go = scrollRect.gameObject();
  // The object stays inactive until the config is in place, because waking runs Init, which throws
  // without a live row template.
  go.setActive(false);
  ScrollView* view = go.addComponent<ScrollView>();
  const kiosa::rt::ClassInfo* extension = kiosa::rt::registry().find<ScrollBase>();
  // Types that are null, not derived from ScrollBase or not addable are skipped without an error.
  for (const kiosa::rt::ClassInfo* type : lCompTypes)
    if (type && extension && type->derivesFrom(*extension) && type->isAddable()) type->addTo(go);
  view->config = std::move(config);
  go.setActive(true);  // wakes the new components
  return *view;
}

// ---- wake and lifecycle ---------------------------------------------------------------------

void ScrollView::ZunAwake() {
  // The order matters: Init resolves contentRect, which the pools take as parent and InitLayout
  // dereferences.
  Init();
  InitModules();
  InitItemPool();
  InitLayout();
}

void ScrollView::Init() {
  // The data list exists even when the list turns out unusable: pages can still call it.
  dataList->iMaxDataCount = std::min(config.iMaxDataCount, DataList::kMostRecords);
  const bool anyTemplate = std::any_of(config.lItemNodeSamples.begin(), config.lItemNodeSamples.end(),
                                       [](const kiosa::Handle<RectTransform>& t) { return t.alive(); });
  if (!anyTemplate) throw Exception(kNoTemplate);
  kiosa::ui::ScrollRect* area = getComponent<kiosa::ui::ScrollRect>();
  if (!area) throw Exception("a scroll list needs a scroll area on its object \"" + gameObject().name() + "\"");
  if (!area->content()) throw Exception("the scroll area \"" + gameObject().name() + "\" has no content");
  rect = dynamic_cast<RectTransform*>(&transform());
  scrollRect = area;
  viewportRect = area->viewRect();
  contentRect = area->content();
  bVertical = area->vertical();
  if (kiosa::ui::Scrollbar* bar = bVertical ? area->verticalScrollbar() : area->horizontalScrollbar())
    KiosaExtension::GetOrAddComponent<ScrollBarHandler>(bar->gameObject());
  fScrollValueCached = StartPosition();
}

void ScrollView::InitModules() {
  std::vector<ScrollBase*> extensions;
  gameObject().getComponents(extensions);
  lExpandComps.assign(extensions.begin(), extensions.end());
  for (ScrollBase* extension : extensions) extension->Init();
}

void ScrollView::InitItemPool() {
  // The callback holds a handle, not a bare pointer, so a notification arriving after the view is
  // destroyed does nothing.
  dataList->UpdateDataCallBack = [self = kiosa::Handle<ScrollView>(this)](bool redraw, const std::vector<int>& changed) {
    if (ScrollView* view = self.get()) view->OnUpdateDataCallBack(redraw, changed);
  };
  dItemNodePools.clear();
  dNodeRectInfo.clear();
  for (const auto& sample : config.lItemNodeSamples)
    if (RectTransform* t = sample.get()) CreatePool(*t, *contentRect);
}

void ScrollView::InitLayout() {
  kiosa::SceneObject& content = contentRect->gameObject();
  if (auto* group = content.getComponent<kiosa::ui::HorizontalOrVerticalLayoutGroup>()) {
    layoutGroup = group;
    // The rows are positioned from lNodeItemPos, so the group is switched off and only lends its
    // padding and spacing, which replace the configured values.
    group->setEnabled(false);
    config.padding = group->padding();
    config.iSpacing = group->spacing();
  }
  if (auto* fitter = content.getComponent<kiosa::ui::ContentSizeFitter>()) fitter->setEnabled(false);
  contentRect->setOffsetMin({0, 0});
  contentRect->setOffsetMax({0, 0});
  // Row positions count from the content's top-left corner, with y going negative downwards, and
  // equal anchors make sizeDelta the content's actual size.
  contentRect->setAnchorMin({0, 1});
  contentRect->setAnchorMax({0, 1});
}

void ScrollView::ZunOnEnable() {
  if (!scrollRect) return;
  kiosa::ui::Canvas::forceUpdateCanvases();
  SetNormalizedPosition(fScrollValueCached);
  valueToken_ = scrollRect->onValueChanged().addListener([self = kiosa::Handle<ScrollView>(this)](Vec2 value) {
    if (ScrollView* view = self.get()) view->OnScrollValueChanged(value);
  });
}

void ScrollView::ZunOnDisable() {
  kiosa::ui::ScrollRect* area = scrollRect.get();
  if (!area) return;
  // Saved here so that ZunOnEnable returns to the same place.
  fScrollValueCached = area->normalizedPosition();
  area->onValueChanged().removeListener(valueToken_);
  valueToken_ = 0;
}

void ScrollView::ZunOnDestroy() {
  dNodeRectInfo.clear();
  // Clear lowers the free flags and drops the handles; the row objects themselves are not
  // destroyed here.
  for (auto& [name, pool] : dItemNodePools) pool->Clear();
  dItemNodePools.clear();
}

// ---- pages ----------------------------------------------------------------------------------

void ScrollView::SetConfig(const ScrollViewConfig& newConfig, bool bNeedRebuild) {
  config = newConfig;
  UpdateView(!bNeedRebuild);
}

void ScrollView::SetConfig(const std::function<void(ScrollViewConfig&)>& setCall, bool bNeedRebuild) {
  if (setCall) setCall(config);
  UpdateView(!bNeedRebuild);
}

void ScrollView::UpdateView(bool quick) {
  // The quick path works with the rectangles of the last rebuild, so changed padding or spacing
  // reaches the rows' positions only through OnRebuild.
  if (quick) OnScrollValueChanged(NormalizedPosition());
  else OnRebuild();
}

Vec2 ScrollView::NormalizedPosition() const {
  const kiosa::ui::ScrollRect* area = scrollRect.get();
  return area ? area->normalizedPosition() : StartPosition();
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
  if (kiosa::ui::ScrollRect* area = scrollRect.get()) area->setNormalizedPosition(p);
}

// ---- scrolling and data -------------------------------------------------------------------------

void ScrollView::OnScrollValueChanged(Vec2 value) {
  if (!contentRect) return;
  // A locked list is put at its end position before the range is computed, so the range belongs to
  // the end even though the extensions still receive the original value.
  if (bLockScroll) SetNormalizedPosition(EndPosition());
  int S = 0, E = -1;
  calcNewStartAndEndIndex(S, E);
  bool defaultWork = true;
  // The call stands left of &&, so each initialised extension runs even after another returned
  // false; one false is enough to cancel the default work.
  for (const auto& handle : lExpandComps)
    if (ScrollBase* extension = handle.get(); extension && extension->bInited)
      defaultWork = extension->OnScrollValueChanged(value, S, E) && defaultWork;
  // By default lScrollItemNodeList holds an object per row, so the visible list is its slice from
  // S to E. An extension that returned false keeps the list it maintains itself.
  if (defaultWork) {
    lVisiableItemNodes.clear();
    for (int i = std::max(S, 0); i <= E && i < static_cast<int>(lScrollItemNodeList.size()); ++i)
      lVisiableItemNodes.push_back(lScrollItemNodeList[static_cast<size_t>(i)]);
  }
  doScaleEffect();
  doMagnetEffect();
  if (config.stretchMode == StretchMode::StretchChildNodes) stretchVisiableNodesCrossSize();
  else if (config.stretchMode == StretchMode::StretchContent) stretchContentRectCrossSize();
  crossSizeFit();
  // Updated last: during the pass ScrollOnlyVisible compares the incoming value with the previous
  // position to find the direction, so an earlier update would hide the movement.
  fScrollValueCached = NormalizedPosition();
}

void ScrollView::OnUpdateDataCallBack(bool bNeedRedraw, const std::vector<int>& lChangedIndex) {
  if (bNeedRedraw) {
    OnRebuild();
    return;
  }
  for (const auto& handle : lExpandComps)
    if (ScrollBase* extension = handle.get()) extension->OnDataChanged_ResetChangedNodes(lChangedIndex);
}

void ScrollView::OnRebuild() {
  if (!contentRect) return;
  // Old objects return to the pools first, so the rebuild can reuse them. The rectangles and
  // content size come next because the range calculation reads both.
  RecycleScrollItemNodeList();
  calcNodeItemsPosAndContentRectSize();
  // An empty list stops here at the start position; neither the extensions nor the default rebuild
  // run.
  if (dataList->iCurDataListCount() == 0) {
    fScrollValueCached = StartPosition();
    SetNormalizedPosition(StartPosition());
    return;
  }
  int S = 0, E = -1;
  calcNewStartAndEndIndex(S, E);
  bool defaultWork = true;
  for (const auto& handle : lExpandComps)
    if (ScrollBase* extension = handle.get()) defaultWork = extension->OnRebuild(S, E) && defaultWork;
  if (defaultWork) rebuild(S, E);
}

void ScrollView::rebuild(int, int) {
  // Every row gets an object, not only those in view.
  for (size_t i = 0; i < dataList->lCurUsingData().size() && i < lNodeItemPos.size(); ++i) {
    // The record is copied and the list read afresh at each turn, since the callback in
    // SetItemNodeAtIndex may change the data.
    const Record record = dataList->lCurUsingData()[i];
    ScrollViewNodeBase* node = GetItemNodeSampleFromPoolByData(record, static_cast<int>(i));
    if (!node) continue;
    static_cast<RectTransform&>(node->transform()).setAnchoredPosition({lNodeItemPos[i].x, lNodeItemPos[i].y});
    SetItemNodeAtIndex(*node, record, static_cast<int>(i));
    SetAsLastSibling(node->gameObject());
    lScrollItemNodeList.emplace_back(node);
  }
  if (gameObject().activeInHierarchy()) OnScrollValueChanged(NormalizedPosition());
}

float ScrollView::ViewportLength() const {
  const kiosa::Rect r = viewportRect ? viewportRect->rect() : kiosa::Rect{};
  return bVertical ? r.height : r.width;
}

float ScrollView::ContentLength() const {
  const kiosa::Rect r = contentRect ? contentRect->rect() : kiosa::Rect{};
  return bVertical ? r.height : r.width;
}

void ScrollView::calcNewStartAndEndIndex(int& newStartIndex, int& newEndIndex) const {
  // The rectangles may be older than the data, so only rows present in both are considered.
  const size_t rows = std::min(lNodeItemPos.size(), static_cast<size_t>(dataList->iCurDataListCount()));
  if (rows == 0) {
    newStartIndex = 0;
    newEndIndex = -1;
    return;
  }
  const Vec2 normalized = NormalizedPosition();
  const kiosa::Rect own = rect ? rect->rect() : kiosa::Rect{};
  float scrolled = 0, length = 0;
  if (bVertical) {
    // Normalised y is 1 at the top, so 1 - y is the scrolled share: content 200, viewport 60 and y
    // 0.5 give 140 * 0.5 = 70. The floor of 0 covers content shorter than the viewport.
    scrolled = std::max(0.0f, (ContentLength() - ViewportLength()) * (1 - normalized.y));
    length = own.height;
  } else {
    scrolled = std::max(0.0f, (ContentLength() - ViewportLength()) * std::clamp(normalized.x, 0.0f, 1.0f));
    length = own.width;
  }
  // The normalised position's round trip leaves a few ulps; a row exactly at the edge stays at it.
  scrolled = std::round(scrolled * 1024) / 1024;
  const auto offset = [&](size_t i) { return bVertical ? -lNodeItemPos[i].y : lNodeItemPos[i].x; };
  // Rows are laid out in order unless the spacing pulls them back over each other.
  const Vec2 size = TemplateSize();
  const bool ordered = (bVertical ? size.y : size.x) + config.iSpacing >= 0;
  // With ten rows of 20, scrolled 70 and length 60, the first offset of at least 70 is 80, so
  // first is 4; the first of at least 130 is 140, so past is 7.
  const size_t first = FirstAtLeast(rows, scrolled, ordered, offset);
  const size_t past = FirstAtLeast(rows, scrolled + length, ordered, offset);
  // S: the row before the first one at or below the scrolled edge; E: the row before the first
  // one at or below the far edge, else the last row.
  // The walk stops at the far edge or at the last row; S is set only if it got that far.
  const size_t stop = std::min(past, rows - 1);
  // Row first - 1 may still reach into view: with first 4 and past 7 the range is 3 to 6, covering
  // 60 to 140. At the top first is 0 and the resulting -1 is raised to 0 below.
  const int S = first <= stop ? static_cast<int>(first) - 1 : 0;
  // When past is the last row or beyond, the range runs through the last row: ten rows and past 9
  // give 9, not 8.
  const int E = past < rows - 1 ? static_cast<int>(past) - 1 : static_cast<int>(rows) - 1;
  newStartIndex = std::max(S, 0);
  newEndIndex = std::min(std::max(E, 0), static_cast<int>(rows) - 1);
}

Vec2 ScrollView::TemplateSize() const {
  // The layout gives every row the size of the first template; a missing one counts as zero by
  // zero.
  if (config.lItemNodeSamples.empty()) return {};
  const RectTransform* sample = config.lItemNodeSamples.front().get();
  return sample ? sample->rect().size() : Vec2{};
}

void ScrollView::calcNodeItemsPosAndContentRectSize() {
  lNodeItemPos.clear();
  preJustPadding();
  const Vec2 s = TemplateSize();
  const size_t count = dataList->lCurUsingData().size();
  lNodeItemPos.reserve(count);
  const kiosa::ui::RectOffset& pad = config.padding;
  Vec2 sizeDelta = contentRect->sizeDelta();
  if (bVertical) {
    // p is the distance from the top, stored negated. With top 5, height 20 and spacing 4, three
    // rows get y -5, -29 and -53.
    float p = static_cast<float>(pad.top);
    for (size_t i = 0; i < count; ++i) {
      lNodeItemPos.push_back({static_cast<float>(pad.left), -p, s.x, s.y});
      p += s.y + config.iSpacing;
    }
    const kiosa::Rect* last = count ? &lNodeItemPos.back() : nullptr;
    // The length ends at the last row's far edge plus padding, without trailing spacing: 53 + 20 +
    // bottom 5 = 78. No rows give 0.
    sizeDelta.y = last ? -last->y + last->height + static_cast<float>(pad.bottom) : 0;
  } else {
    float p = static_cast<float>(pad.left);
    for (size_t i = 0; i < count; ++i) {
      lNodeItemPos.push_back({p, -static_cast<float>(pad.top), s.x, s.y});
      p += s.x + config.iSpacing;
    }
    const kiosa::Rect* last = count ? &lNodeItemPos.back() : nullptr;
    sizeDelta.x = last ? last->x + last->width + static_cast<float>(pad.right) : 0;
  }
  contentRect->setSizeDelta(sizeDelta);
}

void ScrollView::RecycleScrollItemNodeList() {
  for (const auto& handle : lScrollItemNodeList)
    if (ScrollViewNodeBase* node = handle.get()) Take(*node);
  lScrollItemNodeList.clear();
  // In the default mode these objects were already returned above, and ScrollNodePool::Take
  // ignores the repeat; ScrollOnlyVisible keeps its objects only in this list, so they need this
  // second pass.
  for (const auto& handle : lVisiableItemNodes)
    if (ScrollViewNodeBase* node = handle.get()) Take(*node);
  lVisiableItemNodes.clear();
}

void ScrollView::SetItemNodeAtIndex(ScrollViewNodeBase& itemNode, const Record& itemData, int index) {
  // An object that already holds the record is left as it is: index, name and callback are skipped
  // too.
  if (itemNode.itemData() == itemData) return;
  itemNode.SetitemData(itemData);  // OnShow sees the old index
  itemNode.iCurListIndex = index;
  itemNode.gameObject().setName(std::to_string(index));
  if (UpdateNodeDataAndIndexCallBack) UpdateNodeDataAndIndexCallBack(itemNode, itemData);
}

void ScrollView::Take(ScrollViewNodeBase& node) {
  const auto it = dItemNodePools.find(node.sNodeName);
  if (it == dItemNodePools.end()) {
    const kiosa::rt::ClassInfo* cls = kiosa::rt::registry().classOf(node);
    std::string message = kNoPool;
    // The placeholder must be present in kNoPool: without it find gives npos and replace throws
    // std::out_of_range instead of the exception below.
    message.replace(message.find("{0}"), 3, cls ? cls->fullName() : ShortTypeName(FullTypeName(typeid(node))));
    throw Exception(message);
  }
  it->second->Take(&node);
}

const std::string& ScrollView::getNodeTypeByData(const Record&, int) const {
  const RectTransform* first = config.lItemNodeSamples.empty() ? nullptr : config.lItemNodeSamples.front().get();
  if (!first) {
    kiosa::Log::error(std::string(kNoTemplateType) + ScrollViewConfig::kTextForm);
    throw Exception(kNoTemplateType);
  }
  return first->gameObject().name();
}

void ScrollView::CreatePool(RectTransform& sourceObj, RectTransform& parent) {
  kiosa::SceneObject& go = sourceObj.gameObject();
  // Templates are never shown.
  if (go.activeSelf() && KiosaExtension::InScene(go)) go.setActive(false);
  const std::string& name = go.name();
  // Take finds the pool by name alone, so two pools may not share one. The first template
  // registered keeps the name.
  if (dItemNodePools.count(name)) {
    kiosa::Log::error("a second row template named \"" + name + "\" is refused: template names must differ");
    return;
  }
  dItemNodePools.emplace(name, std::make_unique<ScrollNodePool>(&sourceObj, &parent, 0));
  dNodeRectInfo.emplace(name, &sourceObj);
}

}  // namespace Zun::List
