#pragma once
// The base of every window's behaviour. It owns the window's root canvas, its sorting order, its
// visibility and the data of the current show, and offers the hooks windows override: OnInit
// once per instance (call the base first), OnShow on every show, OnHide on every hide, OnUpdate
// each frame while open, OnRecycle when the instance goes back to the pool. A window closes
// itself with Hide. The node hooks of BaseNode (ZunAwake, ZunOnEnable, ZunStart, ZunOnDisable
// and the per-frame operation) are sealed: windows use the hooks above instead.

#include <vector>

#include "engine/core/object.h"
#include "engine/rt/value.h"
#include "ui/node/base_node.h"

namespace kiosa::ui {
class Canvas;
class CanvasGroup;
}  // namespace kiosa::ui

namespace Zun {

class WindowForm;

class WindowLogic : public BaseNode {
 public:
  /// Sorting-order step per place in a group, used while WindowCommon::orderRepeat is set.
  static constexpr int DepthFactor = 20;
  /// Seconds of a dialog's fade.
  static constexpr float FadeTime = 0.3f;

  void ZunAwake() final {}
  void ZunOnEnable() final {}
  void ZunStart() final {}
  void ZunOnDisable() final {}

  /// Set-up of a new instance: the root canvas (sorting on its own), its authored order as
  /// OriginalDepth, the canvas group, the rectangle stretched over the parent, a hit tester.
  virtual void OnInit(const Payload& userData);
  virtual void OnRecycle() {}
  /// Available and visible, then OnShow.
  virtual void OnOpen(const Payload& userData);
  virtual void OnShow(const Payload& userData) { (void)userData; }
  /// Stops the node's routines and asks the window module to hide the window.
  virtual void Hide(const Payload& userData = {}) { Hide(userData, false); }
  virtual void Hide(const Payload& userData, bool bDestroy);
  /// OnHide, invisible, unavailable, data dropped.
  virtual void OnClose(bool isShutdown, const Payload& userData);
  virtual void OnHide(const Payload& userData) { (void)userData; }
  virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {
    (void)elapseSeconds;
    (void)realElapseSeconds;
  }
  /// Shifts every canvas of the window (inactive ones too) so that the root sorts at
  /// 10000 x groupDepth + OriginalDepth + the row's order (+ 20 x depthInGroup while
  /// WindowCommon::orderRepeat is set).
  virtual void OnDepthChanged(int groupDepth, int depthInGroup);

  /// `_userData` as T, or T's default when empty; another type throws ValueTypeError.
  template <class T>
  T UseData() const {
    return _userData.empty() ? T{} : T(_userData.as<T>());
  }
  template <class T>
  T OtherData() const {
    return _otherData.empty() ? T{} : T(_otherData.as<T>());
  }

  int OriginalDepth() const { return _originalDepth; }
  /// The root canvas's current sorting order.
  int Depth() const;
  WindowForm* Form() const;
  bool Available() const { return _bAvailable; }
  bool Visible() const { return _bAvailable && _bVisible; }
  /// On an unavailable window: the Warning "Window form '{0}' is not available." and no change.
  void SetVisible(bool visible);

 protected:
  /// Sealed with the engine's own default, which does nothing and so costs no per-frame call.
  void update() final { kiosa::Behaviour::update(); }
  void zun_OnDestroy() override;
  /// Activates or deactivates the node's scene object.
  virtual void InternalSetVisible(bool visible);

  kiosa::ui::CanvasGroup* canvasGroup() const;

  bool _bAvailable = false;
  bool _bVisible = false;
  Payload _userData;
  Payload _otherData;

 private:
  friend class WindowForm;

  kiosa::Handle<WindowForm> _windowForm;
  kiosa::Handle<kiosa::ui::Canvas> _canvasCache;
  kiosa::Handle<kiosa::ui::CanvasGroup> _canvasGroup;
  std::vector<kiosa::ui::Canvas*> _canvasCacheContainer;
  int _originalDepth = 0;
};

}  // namespace Zun
