/*
 * Holds what the sweeping marquees share: access to the cells, the check of the bound nodes, and
 * the start and stop of the pointer's routine. A derived PlayRun sets itself up and passes its
 * routine to playSweep, and its StopRun calls stopSweep, which keeps bRunning in step with the
 * routine.
 */
#include "services/marquee/marquee_base.h"

#include <string>

#include "engine/ui/rect_transform.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "ui/node/node_class_extension.h"
#include "ui/reflection/t_node.h"

namespace Zun::Comp {

int MarqueeBase::CellCount() const { return nodeGridParent ? nodeGridParent->childCount() : 0; }

kiosa::ui::RectTransform* MarqueeBase::Cell(int index) const {
  // nodeGridParent is not tested here, so callers first make sure of it through CellCount or
  // CheckNodes.
  return dynamic_cast<kiosa::ui::RectTransform*>(nodeGridParent->child(index));
}

bool MarqueeBase::CheckNodes(const char* kind) const {
  if (CellCount() == 0) {
    zun::log()->Error(std::string(kind) + " nodeGridParent Node is null or childCount =0  path:" +
                      TNode::GetNodeChildPath(gameObject()));
    return false;
  }
  if (!nodeRun) {
    zun::log()->Error(std::string(kind) + " nodeRun Node is null or childCount =0  path:" +
                      NodeClassExtension::GetNodePath(*this));
    return false;
  }
  return true;
}

void MarqueeBase::playSweep(const char* kind, bool bInitComplete, kiosa::Routine sweep) {
  if (!bInitComplete) {
    zun::log()->Error(std::string(kind) + " PlayRun Fail For bInitComplete = false path:" +
                      NodeClassExtension::GetNodePath(*this));
    return;
  }
  // An earlier sweep must end first, or two routines would move the same pointer. The flag is set
  // afterwards because the stop clears it.
  StopRun();
  bRunning = true;
  startRoutine(std::move(sweep));
}

void MarqueeBase::stopSweep() {
  stopAllRoutines();
  bRunning = false;
}

void MarqueeBase::zun_OnDisable() {
  BaseNode::zun_OnDisable();
  StopRun();
}

}  // namespace Zun::Comp
