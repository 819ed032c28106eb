#pragma once
// Drags a rectangle (its own by default) with the pointer; with the screen-range limit the
// target is clamped inside the screen every frame, also after the screen changes size.
// Positions are the target's pivot in screen pixels (the debug canvas is an overlay).

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"

namespace Zun {

class DragableUI : public kiosa::Behaviour,
                   public kiosa::ui::IBeginDragHandler,
                   public kiosa::ui::IDragHandler,
                   public kiosa::ui::IEndDragHandler {
 public:
  int iLastScreenHeight = 0;
  int iLastScreenWidth = 0;
  kiosa::Handle<kiosa::ui::RectTransform> targetRect;
  bool bScreenRangeLimit = false;
  bool bOnDrag = false;
  kiosa::Vec3 offset;
  float minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0;
  kiosa::Vec3 pos;

  void start() override;
  void update() override;
  void onBeginDrag(kiosa::ui::PointerEventData& e) override;
  void onDrag(kiosa::ui::PointerEventData& e) override;
  void onEndDrag(kiosa::ui::PointerEventData& e) override;

  void InitConfig();
  void ResolutionDetect();
  void DragRangeLimit();
};

}  // namespace Zun
