#include "content/scene/i_scene_common.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"

namespace Zun {

ISceneCommon* zun::scene() { return ModuleEntry::GetModule<ISceneCommon>(); }

}  // namespace Zun
