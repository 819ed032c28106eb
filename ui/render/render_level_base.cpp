/*
 * Stores the level before redrawing, because UpdateView takes no argument and must find it in
 * iCurLv.
 */
#include "ui/render/render_level_base.h"

#include "ui/reflection/t_node.h"

namespace Zun {

void RenderLevelBase::SetLv(int iLv) {
  iCurLv = iLv;
  UpdateView();
}

std::string RenderLevelBase::NodePath() const { return TNode::GetNodeChildPath(gameObject()); }

}  // namespace Zun
