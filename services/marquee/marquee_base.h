#pragma once
// The base of the reward marquees: a row, column or arc of cells (the children of nodeGridParent,
// in order) over which a pointer (nodeRun) sweeps until it is stopped; the cell under the pointer
// picks the reward multiple. The base neither moves nor finds a cell.

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "ui/node/base_node.h"

namespace kiosa::ui {
class RectTransform;
}

namespace Zun::Comp {

class MarqueeBase : public BaseNode {
 public:
  /// The cells are this node's children, in order.
  kiosa::Handle<kiosa::Transform> nodeGridParent;
  /// The pointer.
  kiosa::Handle<kiosa::Transform> nodeRun;
  bool bRunning = false;

  virtual bool IsRunning() const { return bRunning; }
  virtual void PlayRun() {}
  virtual void StopRun() {}
  /// The cell under the pointer, or -1.
  virtual int GetStopPointGridIndex() { return 0; }

 protected:
  /// The cells when nodeGridParent is bound and has children, else 0.
  int CellCount() const;
  /// Cell `index`, or null when it is not a rectangle.
  kiosa::ui::RectTransform* Cell(int index) const;
  /// The set-up's two checks, each logging "<kind> nodeGridParent Node is null or childCount =0  path:"
  /// (or the same with nodeRun) and the node's path: false when either fails.
  bool CheckNodes(const char* kind) const;
  /// The shared play of the sweeps: after a failed set-up the Error "<kind> PlayRun Fail For
  /// bInitComplete = false path:" and the node's path; else StopRun, running, and `sweep` started.
  void playSweep(const char* kind, bool bInitComplete, kiosa::Routine sweep);
  /// The shared stop: every routine on the node, not running.
  void stopSweep();
  /// Disabling stops the sweep.
  void zun_OnDisable() override;
};

}  // namespace Zun::Comp
