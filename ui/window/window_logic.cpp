/*
 * Prepares a window's root canvas and then controls its visibility, show data and sorting order.
 * WindowForm drives it: OnInit caches the components, OnOpen and OnClose bracket each show, and
 * OnDepthChanged moves the canvases. Hide only sends a request to the window module; the closing
 * work itself is in OnClose. The available flag marks the time between opening and closing, and
 * SetVisible refuses to act outside it.
 */
#include "ui/window/window_logic.h"

#include "kernel/module/live_module.h"
#include "content/prefab/i_prefab_common.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "ui/extensions/kiosa_extension.h"
#include "ui/window/i_window_common.h"
#include "ui/window/window_common.h"
#include "ui/window/window_form.h"
#include "ui/window/window_wid_group.h"

namespace Zun {
namespace {

/// Texture coordinates 1 to 3.
constexpr int kExtraShaderChannels = 7;

}  // namespace

void WindowLogic::OnInit(const Payload& userData) {
  _userData = userData;
  kiosa::SceneObject& node = gameObject();
  _windowForm = node.getComponent<WindowForm>();
  kiosa::ui::Canvas& canvas = KiosaExtension::GetOrAddComponent<kiosa::ui::Canvas>(node);
  canvas.setAdditionalShaderChannels(kExtraShaderChannels);
  canvas.setOverrideSorting(true);
  _canvasCache = canvas;
  // Must be read before OnDepthChanged first overwrites the order, as every later target is built
  // on this value.
  _originalDepth = canvas.sortingOrder();
  _canvasGroup = KiosaExtension::GetOrAddComponent<kiosa::ui::CanvasGroup>(node);
  if (auto* rect = dynamic_cast<kiosa::ui::RectTransform*>(&transform())) rect->stretchToParent();
  KiosaExtension::GetOrAddComponent<kiosa::ui::GraphicRaycaster>(node);
}

void WindowLogic::OnOpen(const Payload& userData) {
  _userData = userData;
  // Set before SetVisible, which would otherwise warn and leave the node inactive.
  _bAvailable = true;
  SetVisible(true);
  OnShow(userData);
}

void WindowLogic::Hide(const Payload& userData, bool bDestroy) {
  stopAllRoutines();
  zun::window()->HideWindow(Form(), userData, bDestroy);
}

void WindowLogic::OnClose(bool, const Payload& userData) {
  // The hook runs while the window is still visible and its data in place. SetVisible must follow
  // before the flag is cleared, or it would refuse to hide the node.
  OnHide(userData);
  SetVisible(false);
  _bAvailable = false;
  _userData = Payload();
  _otherData = Payload();
}

void WindowLogic::SetVisible(bool visible) {
  if (!_bAvailable) {
    zun::log()->Warning("Window form '{0}' is not available.", gameObject().name());
    return;
  }
  // Compares with the last value set here, not with the scene object's real active state.
  if (visible == _bVisible) return;
  _bVisible = visible;
  InternalSetVisible(visible);
}

void WindowLogic::InternalSetVisible(bool visible) { gameObject().setActive(visible); }

WindowForm* WindowLogic::Form() const { return _windowForm.get(); }

kiosa::ui::CanvasGroup* WindowLogic::canvasGroup() const { return _canvasGroup.get(); }

int WindowLogic::Depth() const { return _canvasCache ? _canvasCache->sortingOrder() : 0; }

void WindowLogic::OnDepthChanged(int groupDepth, int depthInGroup) {
  if (!_canvasCache) return;
  const cfg::WindowTable* row = _windowForm ? _windowForm->TableData() : nullptr;
  // Group depth 2, original order 5, row order 3 and place 2 give 20000 + 5 + 3 = 20008, or 20048
  // while orderRepeat adds 20 x 2.
  const int target = WindowWidGroup::DepthFactor * groupDepth + _originalDepth + (row ? row->order : 0) +
                     (WindowCommon::orderRepeat() ? DepthFactor * depthInGroup : 0);
  // Moving all canvases by one difference keeps their distances: if the root goes from 10005 to
  // 20008, a child at 10007 goes to 20010. A repeated call shifts by 0.
  const int shift = target - _canvasCache->sortingOrder();
  gameObject().getComponentsInChildren<kiosa::ui::Canvas>(_canvasCacheContainer, true);
  for (kiosa::ui::Canvas* canvas : _canvasCacheContainer) canvas->setSortingOrder(canvas->sortingOrder() + shift);
  // Emptied at once because the pointers are raw and a canvas may be gone by the next call; the
  // vector keeps its capacity.
  _canvasCacheContainer.clear();
}

void WindowLogic::zun_OnDestroy() {
  BaseNode::zun_OnDestroy();
  _windowForm.reset();
  _canvasCache.reset();
  _canvasGroup.reset();
  _userData = Payload();
  _otherData = Payload();
  _canvasCacheContainer.clear();
  // Template entities shown inside the window are settled with it; a prefab module that is not
  // alive has none to settle.
  if (zun::bExiting()) return;
  if (IPrefabCommon* prefab = FindLiveModule<IPrefabCommon>()) prefab->ReleaseGameObject(&gameObject());
}

}  // namespace Zun
