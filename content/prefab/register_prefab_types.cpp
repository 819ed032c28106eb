/*
 * Registers the prefab interface, its static accessor on zun and the constructible module class
 * with the runtime registry.
 */
#include "content/prefab/register_prefab_types.h"

#include "content/prefab/prefab_common.h"
#include "engine/rt/class_builder.h"
#include "kernel/manager/zun.h"

namespace Zun {

void registerPrefabTypes(kiosa::rt::Registry& r) {
  // A repeated call returns here, before any type is added twice.
  if (!r.firstRegistration("Zun::registerPrefabTypes")) return;
  r.add<IPrefabCommon>("Zun.IPrefabCommon").interface();
  r.extend<zun>().staticProperty("prefab", &zun::prefab);
  r.add<PrefabCommon>("Zun.PrefabCommon").base<ModuleAbstract>().implements<IPrefabCommon>().constructible();
}

}  // namespace Zun
