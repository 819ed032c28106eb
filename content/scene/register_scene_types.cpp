#include "content/scene/register_scene_types.h"

#include "content/scene/scene_common.h"
#include "engine/resources/scene_handle.h"
#include "engine/rt/class_builder.h"
#include "kernel/manager/zun.h"

namespace Zun {

void registerSceneTypes(kiosa::rt::Registry& r) {
  if (!r.firstRegistration("Zun::registerSceneTypes")) return;
  r.add<ISceneCommon>("Zun.ISceneCommon").interface();
  r.extend<zun>().staticProperty("scene", &zun::scene);
  r.add<SceneCommon>("Zun.SceneCommon").base<ModuleAbstract>().implements<ISceneCommon>().constructible();
  if (!r.find<kiosa::SceneHandle>())
    r.add<kiosa::SceneHandle>("kiosa.SceneHandle").constructible().field("name", &kiosa::SceneHandle::name);
}

}  // namespace Zun
