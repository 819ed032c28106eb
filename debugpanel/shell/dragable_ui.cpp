/*
 * Moves a rectangle with the pointer and can keep it inside the screen. start() settles the target
 * and measures the allowed range. After that update() measures again when the screen size differs
 * from the remembered one, and only then clamps, so the clamp uses the current range. The drag
 * handlers share `offset`, taken when a drag begins and added to the pointer's position on each
 * drag event.
 */
#include "debugpanel/shell/dragable_ui.h"

#include <algorithm>

#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_data.h"
#include "engine/ui/screen_conversion.h"

namespace Zun {

void DragableUI::start() {
  if (!targetRect) targetRect = dynamic_cast<kiosa::ui::RectTransform*>(&transform());
  if (kiosa::ui::RectTransform* target = targetRect.get()) pos = target->position();
  InitConfig();
}

void DragableUI::InitConfig() {
  kiosa::ui::RectTransform* target = targetRect.get();
  if (!target) return;
  float s = 1;
  if (auto* scaler = gameObject().getComponentInParent<kiosa::ui::CanvasScaler>())
    s = scaler->transform().lossyScale().y;
  const kiosa::ScreenInfo& screen = kiosa::Player::current().screen();
  const kiosa::Rect r = target->rect();
  minWidth = 0;
  // Scaled size is subtracted because positions are in screen pixels: a 300-wide rectangle at
  // scale 2 on a 1920-wide screen may go up to x = 1320.
  maxWidth = static_cast<float>(screen.width) - s * r.width;
  minHeight = 0;
  maxHeight = static_cast<float>(screen.height) - s * r.height;
}

void DragableUI::ResolutionDetect() {
  const kiosa::ScreenInfo& screen = kiosa::Player::current().screen();
  if (screen.width == iLastScreenWidth && screen.height == iLastScreenHeight) return;
  iLastScreenWidth = screen.width;
  iLastScreenHeight = screen.height;
  InitConfig();
}

void DragableUI::DragRangeLimit() {
  kiosa::ui::RectTransform* target = targetRect.get();
  if (!target) return;
  const kiosa::Vec3 p = target->position();
  // An inverted range (a target wider than the screen) keeps it at the start edge.
  pos.x = std::max(minWidth, std::min(p.x, maxWidth));
  pos.y = std::max(minHeight, std::min(p.y, maxHeight));
  // The depth is the one start() stored in pos.z, not the z just read from the target.
  target->setPosition({pos.x, pos.y, pos.z});
}

void DragableUI::update() {
  ResolutionDetect();
  if (bScreenRangeLimit) DragRangeLimit();
}

void DragableUI::onBeginDrag(kiosa::ui::PointerEventData& e) {
  bOnDrag = true;
  kiosa::ui::RectTransform* target = targetRect.get();
  kiosa::Vec3 point;
  if (target && kiosa::ui::screenPointToWorldPointInRectangle(*target, e.position, nullptr, point)) {
    const kiosa::Vec3 p = target->position();
    // Keeps the grabbed point under the pointer: with the target at x 100 and the pointer at 130
    // the offset is -30, so moving the pointer to 200 puts the target at 170.
    offset = {p.x - point.x, p.y - point.y, p.z - point.z};
  }
}

void DragableUI::onDrag(kiosa::ui::PointerEventData& e) {
  kiosa::ui::RectTransform* target = targetRect.get();
  kiosa::Vec3 point;
  if (target && kiosa::ui::screenPointToWorldPointInRectangle(*target, e.position, nullptr, point))
    target->setPosition({point.x + offset.x, point.y + offset.y, point.z + offset.z});
}

void DragableUI::onEndDrag(kiosa::ui::PointerEventData&) { bOnDrag = false; }

}  // namespace Zun
