#pragma once
// The editor's stand-in for a banner: a translucent blue strip "Banner" with the text "模拟横幅"
// across the screen's width, at the top or the bottom, under the top persistent canvas (order
// 30500). Made hidden on first use; destroyed at shutdown.

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "kernel/module/module_abstract.h"

namespace kiosa::ui {
class RectTransform;
}

namespace Zun {

class Simulation_Banner : public ModuleAbstract {
 public:
  static constexpr int kSortingOrder = 30500;

  Simulation_Banner() { bInitEnd = true; }
  void Shutdown() override;

  /// Only while a simulation is shown (ads enabled): shows the strip where SDKConfig places it.
  void ShowBanner();
  void HideBanner();
  void SetBannerPosition(bool bTop);

  int iBannerHeight = 100;
  bool bTop = true;
  /// The strip's object, or nothing before the first banner operation.
  kiosa::SceneObject* Root() const { return nodeRoot.get(); }

 private:
  kiosa::SceneObject& Strip();

  kiosa::Handle<kiosa::SceneObject> nodeRoot;
};

}  // namespace Zun
