// The list's animated scroll, lock, magnet, scale effect and cross-axis stretching.

#include <algorithm>
#include <cmath>
#include <limits>

#include "debugpanel/list/scroll_bar_handler.h"
#include "debugpanel/list/scroll_view.h"
#include "engine/core/player.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/pointer_input.h"

namespace Zun::List {

using kiosa::Vec2;
using kiosa::Vec3;
using kiosa::ui::RectTransform;

namespace {

RectTransform& RectOf(ScrollViewNodeBase& node) { return static_cast<RectTransform&>(node.transform()); }

float Distance(Vec3 a, Vec3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A missing input system counts as not held, so it does not block the magnet.
bool PrimaryPointerHeld() {
  kiosa::ui::PointerInput* input = kiosa::Player::current().findSystem<kiosa::ui::PointerInput>();
  return input && input->getMouseButton(0);
}

// True only with the button and at least one touch together, so a mouse drag without touches does
// not pause lateUpdate.
bool PointerAndTouchDown() {
  kiosa::ui::PointerInput* input = kiosa::Player::current().findSystem<kiosa::ui::PointerInput>();
  return input && input->getMouseButton(0) && input->touchCount() > 0;
}

}  // namespace

// Stands back while a touch is down, so a drag is not pulled toward the old target. bDoingScrollTo
// survives the pause: once the touch ends, an unfinished scroll goes on from where the drag left
// the content.
void ScrollView::lateUpdate() {
  RectTransform* content = contentRect.get();
  kiosa::ui::ScrollRect* area = scrollRect.get();
  if (!content || !area || PointerAndTouchDown()) return;
  if (bDoingScrollTo) {
    // Covers a share of the remaining distance per frame: at a delta of 0.02 s, t is 0.2, so 100
    // units left become 80, then 64. From 0.1 s up, t is clamped to 1, which lands on the target
    // instead of overshooting.
    const float t = std::clamp(kiosa::Player::current().time().deltaTime * 10, 0.0f, 1.0f);
    const Vec3 p = content->localPosition();
    Vec3 next{p.x + (targetpos_.x - p.x) * t, p.y + (targetpos_.y - p.y) * t, p.z + (targetpos_.z - p.z) * t};
    // The shrinking steps alone would not arrive, so within one unit the content is set exactly on
    // the target. Clearing the flag also lets the magnet run again.
    if (Distance(next, targetpos_) <= 1) {
      next = targetpos_;
      bDoingScrollTo = false;
    }
    content->setLocalPosition(next);
  }
  const Vec2 velocity = area->velocity();
  const bool moving = velocity.x != 0 || velocity.y != 0;
  // The distance test keeps content already within 2 units of the last target from being snapped
  // again.
  if (config.magnetEffect && !bDoingScrollTo && Distance(content->localPosition(), targetpos_) > 2 && moving)
    doMagnetEffect();
  // At rest, content pulled away from its start edge is put back: below the top (y under 0) or
  // right of the left edge (x over 0).
  if (!moving) {
    Vec3 p = content->localPosition();
    if (bVertical && p.y < 0) {
      p.y = 0;
      content->setLocalPosition(p);
    } else if (!bVertical && p.x > 0) {
      p.x = 0;
      content->setLocalPosition(p);
    }
  }
}

// Moving the content up uncovers later rows, so y runs from 0 to content minus viewport;
// horizontally x runs from minus that range to 0. With 1000 of content in a 300 viewport, y = 900
// becomes 700 and x = -900 becomes -700.
void ScrollView::Settargetpos(Vec3 value) {
  if (lVisiableItemNodes.size() == static_cast<size_t>(dataList->iCurDataListCount())) {
    targetpos_ = {0, 0, 0};
    return;
  }
  const float range = ContentLength() - ViewportLength();
  if (bVertical) {
    if (value.y > range) value.y = range;
    else if (value.y < 0) value.y = 0;
  } else {
    if (value.x < -range) value.x = -range;
    else if (value.x > 0) value.x = 0;
  }
  targetpos_ = value;
}

// Only sets the target; lateUpdate does the moving. A row at y = -500, 40 high, centred in a 300
// viewport, gives a shift of 130 and a target of 370: the row's middle at 520 is then 150 below
// the viewport's top. An index outside the rows changes nothing.
void ScrollView::ScrollTo(int index, bool center) {
  if (index < 0 || index >= static_cast<int>(lNodeItemPos.size()) || !contentRect) return;
  bDoingScrollTo = true;
  const kiosa::Rect& row = lNodeItemPos[static_cast<size_t>(index)];
  const Vec2 anchored = contentRect->anchoredPosition();
  const kiosa::Rect viewport = viewportRect ? viewportRect->rect() : kiosa::Rect{};
  if (bVertical) {
    const float shift = center ? (viewport.height - row.height) * 0.5f : 0;
    Settargetpos({anchored.x, -row.y - shift, 0});
  } else {
    const float shift = center ? (viewport.width - row.width) * 0.5f : 0;
    Settargetpos({shift - row.x, anchored.y, 0});
  }
}

void ScrollView::SetLockScroll(bool state) {
  bLockScroll = state;
  kiosa::ui::ScrollRect* area = scrollRect.get();
  if (!area) return;
  if (state) {
    SetNormalizedPosition(EndPosition());
    area->setHorizontal(false);
    area->setVertical(false);
  } else if (!area->horizontal() && !area->vertical()) {
    area->setVertical(bVertical);
    area->setHorizontal(!bVertical);
  }
}

// The flag is cleared first because doMagnetEffect returns while an animated scroll is running.
void ScrollView::OnScrollBarPointerUp(kiosa::ui::PointerEventData&, ScrollBarHandler&) {
  bDoingScrollTo = false;
  doMagnetEffect();
}

// Picks a row once the fling is slow enough and hands its position to the animation in lateUpdate.
// Two row objects are needed, since the choice without centring is between the first and the
// second in view.
void ScrollView::doMagnetEffect() {
  kiosa::ui::ScrollRect* area = scrollRect.get();
  RectTransform* content = contentRect.get();
  if (!config.magnetEffect || !area || !content || PrimaryPointerHeld() || bDoingScrollTo ||
      lVisiableItemNodes.size() < 2)
    return;
  const Vec2 velocity = area->velocity();
  if (std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y) > config.magnetStartSpeed) return;
  ScrollViewNodeBase* first = lVisiableItemNodes[0].get();
  ScrollViewNodeBase* second = lVisiableItemNodes[1].get();
  if (!first || !second) return;
  // Leftover fling speed would otherwise move the content against the animation.
  area->stopMovement();
  const Vec3 local = content->localPosition();
  const kiosa::Rect viewport = viewportRect ? viewportRect->rect() : kiosa::Rect{};
  Vec3 target;
  if (bVertical) {
    const float d = std::fabs(local.y);
    float y = 0;
    if (config.bMagnetToCenter) {
      y = getNearestNodeIndex(d, viewport.height * 0.5f);
    } else {
      RectTransform& f = RectOf(*first);
      // Compares the scrolled distance with the first row's middle. For a first row at y = -100,
      // 40 high, the middle is 120: a distance of 110 picks it and gives 100, while 130 picks the
      // second row.
      ScrollViewNodeBase* pick = d <= f.rect().height * 0.5f - f.anchoredPosition().y ? first : second;
      y = std::fabs(RectOf(*pick).anchoredPosition().y);
    }
    target = {local.x, y, 0};
  } else {
    const float d = std::fabs(local.x);
    float a = 0;
    if (config.bMagnetToCenter) {
      a = getNearestNodeIndex(d, viewport.width * 0.5f);
    } else {
      RectTransform& f = RectOf(*first);
      ScrollViewNodeBase* pick = d <= f.anchoredPosition().x + f.rect().width * 0.5f ? first : second;
      a = RectOf(*pick).anchoredPosition().x;
    }
    target = {-a, local.y, 0};
  }
  Settargetpos(target);
  bDoingScrollTo = true;
}

// Returns a scroll distance, not an index: the one that puts the nearest row's middle at `offset`
// inside the viewport. With a distance of 100 and an offset of 150 the centre is 250; among row
// middles 210, 255 and 300 the nearest is 255, so the result is 105.
float ScrollView::getNearestNodeIndex(float forwardArea, float offset) const {
  if (lVisiableItemNodes.empty()) return 0;
  const float c = std::fabs(forwardArea + offset);
  const auto along = [&](const kiosa::Rect& r) {
    return bVertical ? std::fabs(r.y) + r.height * 0.5f : std::fabs(r.x) + r.width * 0.5f;
  };
  float best = std::numeric_limits<float>::infinity();
  const kiosa::Rect* bestRect = nullptr;
  for (const auto& handle : lVisiableItemNodes) {
    const ScrollViewNodeBase* node = handle.get();
    if (!node || node->iCurListIndex < 0 || node->iCurListIndex >= static_cast<int>(lNodeItemPos.size())) continue;
    const kiosa::Rect& r = lNodeItemPos[static_cast<size_t>(node->iCurListIndex)];
    const float distance = std::fabs(along(r) - c);
    // Rows are in order, so distances fall and then rise; the first rise ends the search. This
    // relies on lVisiableItemNodes staying sorted.
    if (distance > best) break;
    if (distance < best) {
      best = distance;
      bestRect = &r;
    }
  }
  return bestRect ? along(*bestRect) - offset : 0;
}

void ScrollView::doScaleEffect() {
  const ScaleEffect_Config& scale = config.scaleEffect;
  if (scale.scaleAmount == 1 || lVisiableItemNodes.empty() || !viewportRect) return;
  const Vec2 normalized = NormalizedPosition();
  const kiosa::Rect viewport = viewportRect->rect();
  const float viewLength = bVertical ? viewport.height : viewport.width;
  // The content coordinate of the point where scaling peaks. The vertical normalised position is 1
  // at the top, hence the 1 - y.
  const float ref = bVertical
                        ? (1 - normalized.y) * (ContentLength() - viewLength) + viewLength * scale.scaleStartPos
                        : normalized.x * (ContentLength() - viewLength) + viewLength * scale.scaleStartPos;
  for (const auto& handle : lVisiableItemNodes) {
    ScrollViewNodeBase* node = handle.get();
    if (!node || node->iCurListIndex < 0 || node->iCurListIndex >= static_cast<int>(lNodeItemPos.size())) continue;
    const kiosa::Rect& r = lNodeItemPos[static_cast<size_t>(node->iCurListIndex)];
    RectTransform& rt = RectOf(*node);
    const float centre = bVertical ? std::fabs(r.y) + r.height * 0.5f : r.x + r.width * 0.5f;
    // Falls linearly from scaleAmount at the reference point to 1 one viewport length away. With
    // an amount of 1.5, a row half a viewport away gets 1.25.
    const float k = (scale.scaleAmount - 1) * (1 - std::fabs(centre - ref) / viewLength) + 1;
    // Sizes start from the stored rectangle, not the row's current size, so repeated passes do not
    // compound the scale.
    rt.setSizeDelta({k * r.width, k * r.height});
    if (bVertical) {
      // Half of the growth goes to each side: y points up, so adding it raises the top edge and
      // the row grows around its middle.
      const float half = r.height * (k - 1) * 0.5f;
      config.padding.top = config.padding.bottom = static_cast<int>(half);
      const float width = k * r.width;
      // The slack across the axis that scaleCrossOffset shares out. A 200 wide row at k = 1.25
      // with an amount of 1.5 has 300 - 250 = 50, so an offset of 0.5 shifts it by 25.
      const float cross = scale.scaleAmount > 1 ? r.width * scale.scaleAmount - width : std::fabs(width - r.width);
      rt.setAnchoredPosition({r.x + scale.scaleCrossOffset * cross, r.y + half});
    } else {
      const float half = r.width * (k - 1) * 0.5f;
      config.padding.left = config.padding.right = static_cast<int>(half);
      const float height = k * r.height;
      const float cross = scale.scaleAmount > 1 ? r.height * scale.scaleAmount - height : std::fabs(height - r.height);
      rt.setAnchoredPosition({r.x - half, r.y - scale.scaleCrossOffset * cross});
    }
  }
}

// Rows are measured after pending canvas work and a forced layout of each one, because their sizes
// could otherwise be stale. A widest row of 320 with side paddings of 10 sets a width delta of
// 340.
void ScrollView::stretchContentRectCrossSize() {
  RectTransform* content = contentRect.get();
  if (lVisiableItemNodes.empty() || !content) return;
  kiosa::ui::Canvas::forceUpdateCanvases();
  float widest = 0;
  for (const auto& handle : lVisiableItemNodes) {
    ScrollViewNodeBase* node = handle.get();
    if (!node) continue;
    RectTransform& rt = RectOf(*node);
    kiosa::ui::LayoutRebuilder::forceRebuildLayoutImmediate(rt);
    const kiosa::Rect r = rt.rect();
    widest = std::max(widest, bVertical ? r.width : r.height);
  }
  const kiosa::Rect current = content->rect();
  if ((bVertical ? current.width : current.height) == widest) return;
  Vec2 sizeDelta = content->sizeDelta();
  const kiosa::ui::RectOffset& pad = config.padding;
  if (bVertical) sizeDelta.x = widest + static_cast<float>(pad.left + pad.right);
  else sizeDelta.y = widest + static_cast<float>(pad.top + pad.bottom);
  content->setSizeDelta(sizeDelta);
}

void ScrollView::stretchVisiableNodesCrossSize() {
  if (!viewportRect) return;
  const kiosa::Rect viewport = viewportRect->rect();
  for (const auto& handle : lVisiableItemNodes) {
    ScrollViewNodeBase* node = handle.get();
    if (!node) continue;
    RectTransform& rt = RectOf(*node);
    Vec2 sizeDelta = rt.sizeDelta();
    if (bVertical) sizeDelta.x = viewport.width;
    else sizeDelta.y = viewport.height;
    rt.setSizeDelta(sizeDelta);
  }
}

// In this scrollbar mode the viewport spans the full cross size while the bar is hidden and is
// narrower while it shows. A mismatch with the rows in view means the layout is out of date, for
// example a 380 viewport in a 400 area with every row in view.
void ScrollView::crossSizeFit() {
  kiosa::ui::ScrollRect* area = scrollRect.get();
  if (!area || !viewportRect || !rect) return;
  const auto visibility = bVertical ? area->verticalScrollbarVisibility() : area->horizontalScrollbarVisibility();
  if (visibility != kiosa::ui::ScrollbarVisibility::AutoHideAndExpandViewport) return;
  const bool everyRowInView = lVisiableItemNodes.size() == static_cast<size_t>(dataList->iCurDataListCount());
  const kiosa::Rect viewport = viewportRect->rect(), own = rect->rect();
  const float viewCross = bVertical ? viewport.width : viewport.height;
  const float ownCross = bVertical ? own.width : own.height;
  if ((everyRowInView && viewCross != ownCross) || (!everyRowInView && viewCross == ownCross))
    kiosa::ui::LayoutRebuilder::forceRebuildLayoutImmediate(*rect);
}

// Overwrites the configured padding on the scrolling axis, rounding up to whole units. A 300
// viewport, a 40 high template and an amount of 1 give ceil(150 - 10) = 140 on both ends.
void ScrollView::preJustPadding() {
  if (!config.bAutoPaddingToCenterFirstAndLast || dataList->iCurDataListCount() == 0 || !viewportRect) return;
  const kiosa::Rect viewport = viewportRect->rect();
  const Vec2 s = TemplateSize();
  const float amount = config.scaleEffect.scaleAmount;
  if (bVertical) {
    config.padding.top = static_cast<int>(std::ceil(viewport.height * 0.5f - s.y * amount * 0.25f));
    config.padding.bottom = static_cast<int>(std::ceil(viewport.height * 0.5f - s.y * amount * 0.25f));
  } else {
    config.padding.left = static_cast<int>(std::ceil(viewport.width * 0.5f - s.x * amount * 0.25f));
    config.padding.right = static_cast<int>(std::ceil(viewport.width * 0.5f - s.x * amount * 0.25f));
  }
}

}  // namespace Zun::List
