/*
 * Fits root canvases to the screen, orders canvases for drawing and passes rectangle changes to
 * the layout rebuilder. Each Layout phase refreshes the canvases first and then rebuilds the dirty
 * layouts, so layout works from rectangles that already match the screen. A canvas is also fitted
 * as soon as it is added. The fit is remembered on the canvas itself, which lets later frames skip
 * it while nothing has moved.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/hierarchy_order.h"
#include "engine/ui/rect_transform.h"

namespace kiosa::ui {

UiSystem::UiSystem(Player& player) : player_(player) {
  layoutHook_ = player_.addHook(FramePhase::Layout, [this] { layoutPhase(); });
}

// The hook captures this, so it must not outlive the system.
UiSystem::~UiSystem() { player_.removeHook(layoutHook_); }

UiSystem& UiSystem::get() { return Player::current().system<UiSystem>(); }

UiSystem* UiSystem::find() {
  Player* p = Player::currentOrNull();
  return p ? p->findSystem<UiSystem>() : nullptr;
}

Vec2 UiSystem::screenSize() const {
  const ScreenInfo& s = player_.screen();
  // Clamped to at least 1 x 1, so a window without area still gives the fit a positive size.
  return {static_cast<float>(std::max(s.width, 1)), static_cast<float>(std::max(s.height, 1))};
}

void UiSystem::addCanvas(Canvas& canvas) {
  canvases_.emplace_back(&canvas);
  refreshCanvas(canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
  Handle<Canvas> h(&canvas);
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), h), canvases_.end());
}

namespace {

// The local state a screen fit writes; a fit that leaves it as it was is settled.
struct FitState {
  Vec3 position, scale;
  Quat rotation;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta;
  bool operator==(const FitState&) const = default;
};

FitState fitStateOf(const RectTransform& rt) {
  return {rt.localPosition(), rt.localScale(), rt.localRotation(), rt.anchorMin(), rt.anchorMax(), rt.pivot(), rt.sizeDelta()};
}

}  // namespace

void UiSystem::refreshCanvas(Canvas& canvas) {
  RectTransform* rt = canvas.rectTransform();
  // A disabled or nested canvas is not fitted. Clearing the flag forces a full fit when it next
  // qualifies as an active root.
  if (!rt || !canvas.isActiveAndEnabled() || !canvas.isRootCanvas()) {
    canvas.fitSettled_ = false;
    return;
  }
  const Vec2 screen = screenSize();
  const CanvasScaler* scaler = canvas.getComponent<CanvasScaler>();
  float scale = scaler && scaler->isActiveAndEnabled() ? scaler->scaleFor(screen) : canvas.ownScaleFactor_;
  // Written as a negation so that NaN, like zero and negative scales, falls back to 1; the screen
  // size is divided by it below.
  if (!(scale > 0)) scale = 1;
  canvas.appliedScaleFactor_ = scale;

  // The fit depends on the screen, the scale, the placement of the canvas and its parents and the
  // parent's rectangle; when none moved since a fit that changed nothing, there is nothing to do.
  const Rect parentRect = rt->parentRectangle();
  const Canvas::ScreenFit& last = canvas.settledFit_;
  if (canvas.fitSettled_ && last.placementStamp == rt->placementStamp() && last.screen == screen && last.scale == scale &&
      last.parentRect == parentRect && last.sizeDelta == rt->sizeDelta() && last.anchorMin == rt->anchorMin() &&
      last.anchorMax == rt->anchorMax() && last.pivot == rt->pivot())
    return;

  const FitState before = fitStateOf(*rt);
  Transform& t = *rt;
  const Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3::one();
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
  t.setRotation(Quat::identity());
  // Dividing by the parent's scale makes the world scale come out as wanted: for a scale of 2
  // under a parent scaled 0.5, the local scale is 4. A zero parent scale leaves the value
  // undivided.
  t.setLocalScale({safeDiv(scale, parentScale.x), safeDiv(scale, parentScale.y), safeDiv(1, parentScale.z)});
  t.setPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
  rt->sync();
  // The size is in canvas units: a 1920 x 1080 screen at scale 2 gives 960 x 540, which the scale
  // brings back to the full screen. The pivot is the middle, matching the position set above.
  rt->setPlacement({0, 0}, {0, 0}, {0.5f, 0.5f}, screen / scale, rt->anchoredPosition());

  // A fit counts as settled just when it changed nothing, so one that moved the canvas is run
  // again on the next refresh and recorded then.
  canvas.fitSettled_ = fitStateOf(*rt) == before && rt->parentRectangle() == parentRect;
  if (canvas.fitSettled_)
    canvas.settledFit_ = {rt->placementStamp(), screen, scale, parentRect, rt->sizeDelta(), rt->anchorMin(), rt->anchorMax(), rt->pivot()};
}

void UiSystem::refreshCanvases() {
  // Indexing and reading the size at each step keep the loop valid if the list changes during a
  // refresh.
  for (size_t i = 0; i < canvases_.size(); ++i)
    if (Canvas* c = canvases_[i].get()) refreshCanvas(*c);
}

void UiSystem::sortingCanvases(std::vector<Canvas*>& out) const {
  out.clear();
  for (const Handle<Canvas>& h : canvases_) {
    Canvas* c = h.get();
    if (c && c->isActiveAndEnabled() && &c->sortingCanvas() == c) out.push_back(c);
  }
  const World& world = player_.world();
  // Overlay roots rank last, so they are drawn over canvases of the other modes whatever their
  // layer or order.
  auto modeRank = [](const Canvas& c) { return c.renderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0; };
  std::sort(out.begin(), out.end(), [&](const Canvas* a, const Canvas* b) {
    const Canvas& ra = *a->rootCanvas();
    const Canvas& rb = *b->rootCanvas();
    if (modeRank(ra) != modeRank(rb)) return modeRank(ra) < modeRank(rb);
    const int la = sortingLayers_.rank(a->sortingLayerName()), lb = sortingLayers_.rank(b->sortingLayerName());
    if (la != lb) return la < lb;
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    // Equal layer and order fall back to the hierarchy; std::sort is not stable, so ties need a
    // rule of their own.
    return comesBefore(world, a->gameObject(), b->gameObject());
  });
}

void UiSystem::rectChanged(RectTransform& rect) { layout_.markForRebuild(rect); }
void UiSystem::layoutInputChanged(RectTransform& rect) { layout_.markForRebuild(rect); }

void UiSystem::forceUpdateCanvases() {
  refreshCanvases();
  layout_.rebuildDirty();
}

void UiSystem::layoutPhase() { forceUpdateCanvases(); }

}  // namespace kiosa::ui
