/*
 * Builds, tracks and removes full-screen masks that block clicks. DisableGlobalClick creates a
 * mask and records a handle to it; the countdown, a tap set up by AddClickHide, or a direct call
 * then ends in EnableGlobalClick, which drops the handle and destroys the object. The handle list
 * decides whether clicks are blocked, and entries whose mask died some other way are pruned when
 * that is asked.
 */
#include "ui/facade/t_click_mask.h"

#include <algorithm>
#include <array>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/settings/sdk_config.h"
#include "ui/extensions/kiosa_extension.h"

namespace Zun {
namespace {

using kiosa::SceneObject;
using kiosa::ui::RectTransform;

// One entry per phase of the countdown, which divides the duration by the size of this array.
constexpr std::array<const char*, 6> kWaitingDots = {"..", "...", "", ".", "..", "..."};

// Relies on the build order in DisableGlobalClick: the image is the mask's first child and the
// text the image's first child. Gives null for a mask without content.
kiosa::ui::Text* textOf(SceneObject& mask) {
  SceneObject* image = mask.child(0);
  SceneObject* text = image ? image->child(0) : nullptr;
  return text ? text->getComponent<kiosa::ui::Text>() : nullptr;
}

}  // namespace

TClickMask& TClickMask::Instance() {
  static TClickMask instance;
  return instance;
}

SceneObject* TClickMask::DisableGlobalClick(float duration, kiosa::Color color, std::optional<std::string> content,
                                            int iOrder, SceneObject* parent) {
  ZunManager* manager = zun::instance();
  SceneObject* mask = SceneObject::create<RectTransform>(sCanvasNodeName + std::to_string(iOrder),
                                                         manager ? &manager->gameObject() : nullptr);
  auto* raycaster = mask->addComponent<kiosa::ui::GraphicRaycaster>();
  auto* canvas = mask->addComponent<kiosa::ui::Canvas>();
  canvas->setRenderMode(kiosa::ui::RenderMode::ScreenSpaceOverlay);
  mask->addComponent<kiosa::ui::CanvasGroup>();
  canvas->setSortingLayerName(SDKConfig::instance().sUIGroup);
  canvas->setSortingOrder(iOrder + kSortingOrderBase);
  canvas->setOverrideSorting(true);

  kiosa::ui::Image& image = kiosa::ui::createDefaultPanel(mask, "Mask");
  image.setColor(color);

  if (content) {
    kiosa::ui::Text& text = kiosa::ui::createDefaultText(&image.gameObject(), *content, "text_content");
    kiosa::ui::stretchOverParent(text.gameObject());
    text.setAlignment(kiosa::ui::TextAnchor::MiddleCenter);
    text.setResizeTextForBestFit(true);
    // The text takes the inverse of the mask colour to stay readable: a black mask gets white
    // text. It is opaque whatever the mask's alpha, except that a fully transparent mask hides its
    // text too.
    text.setColor({1 - color.r, 1 - color.g, 1 - color.b, color.a == 0 ? 0.0f : 1.0f});
  }

  mask->setParent(parent, false);
  _lCanvasNode.emplace_back(mask);
  if (duration > 0) raycaster->startRoutine(CountDown(mask, duration));
  return mask;
}

kiosa::Routine TClickMask::CountDown(kiosa::Handle<SceneObject> mask, float duration) {
  kiosa::ui::Text* text = mask ? textOf(*mask) : nullptr;
  if (!text) {
    co_await kiosa::SecondsRealtime{duration};
  } else {
    // The original text is kept as the base, so the dots replace each other instead of piling up.
    // A duration of 3 gives six phases of 0.5 seconds: "Wait" shows as "Wait..", "Wait...",
    // "Wait", "Wait." and so on.
    const std::string waiting = text->text();
    const double phase = duration / static_cast<double>(kWaitingDots.size());
    for (const char* dots : kWaitingDots) {
      if (kiosa::ui::Text* label = textOf(*mask)) label->setText(waiting + dots);
      co_await kiosa::SecondsRealtime{phase};
    }
  }
  Instance().EnableGlobalClick(mask.get());
}

void TClickMask::EnableGlobalClick(SceneObject* go) {
  // The countdown and the tap listener pass whatever their handle still holds, which is null once
  // the mask is gone.
  if (!go) return;
  const kiosa::Handle<SceneObject> h(go);
  std::erase(_lCanvasNode, h);
  kiosa::destroy(go);
}

void TClickMask::EnableGlobalClickAll() {
  std::vector<kiosa::Handle<SceneObject>> open;
  // The list is emptied before anything is destroyed, so the loop does not depend on the member
  // while masks go away.
  open.swap(_lCanvasNode);
  for (const auto& mask : open) kiosa::destroy(mask.get());
}

void TClickMask::AddClickHide(SceneObject* go, std::function<void()> callBack) {
  if (!go || !go->child(0)) return;
  auto& button = KiosaExtension::GetOrAddComponent<kiosa::ui::Button>(*go->child(0));
  const kiosa::Handle<SceneObject> mask(go);
  // Holds a handle because the callback may remove the mask itself. Calling AddClickHide again
  // adds a further listener to the same button, and the earlier callbacks stay.
  button.onClick().addListener([mask, callBack] {
    if (callBack) callBack();
    Instance().EnableGlobalClick(mask.get());
  });
}

bool TClickMask::bIsGlobalClickEnable() {
  prune();
  return _lCanvasNode.empty();
}

void TClickMask::prune() {
  // An object whose destruction is requested can still have a live handle, so both conditions are
  // tested.
  std::erase_if(_lCanvasNode, [](const kiosa::Handle<SceneObject>& h) { return !h || h->destroyRequested(); });
}

}  // namespace Zun
