#pragma once
// The mini panel: the capture's exception, error and warning counts (refreshed once per scaled
// second) and the frame rate (every frame); draggable and kept on screen; a tap (not the end of
// a drag) opens the main window.

#include <string>

#include "debugpanel/shell/debug_comp_base.h"
#include "debugpanel/shell/fps_counter.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/text.h"

namespace Zun {

class DebugModule;
class DragableUI;

class DebugPanelMiniPanel : public DebugComp_Base, public kiosa::ui::IPointerClickHandler {
 public:
  kiosa::Handle<DragableUI> dragableUI;
  FpsCounter m_FpsCounter{0.5f};
  kiosa::Handle<kiosa::ui::Text> textErr, textExcept, textWarn, textFPS;
  float m_frameTime = 0;

  std::string sName() const override { return "MiniPanel"; }
  WID::EleNodePtr GetNode() override;
  WID::StyleDict GetStyles() override;
  void ExOperation() override;

  void awake() override;
  void update() override;
  void onPointerClick(kiosa::ui::PointerEventData& e) override;

 private:
  DebugModule* debug = nullptr;
};

}  // namespace Zun
