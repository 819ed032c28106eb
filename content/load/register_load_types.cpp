/*
 * Registers the load interface, the module and the helper component, and exposes zun's load as a
 * static property; the guard at the top lets a repeated call return without adding them again.
 */
#include "content/load/register_load_types.h"

#include "content/load/load_common.h"
#include "engine/rt/class_builder.h"
#include "kernel/manager/zun.h"

namespace Zun {

void registerLoadTypes(kiosa::rt::Registry& r) {
  if (!r.firstRegistration("Zun::registerLoadTypes")) return;
  r.add<ILoadCommon>("Zun.ILoadCommon").interface();
  r.extend<zun>().staticProperty("load", &zun::load);
  r.add<LoadCommon>("Zun.LoadCommon").base<ModuleAbstract>().implements<ILoadCommon>().constructible();
  r.add<ResourceAgentHelper>("Zun.LoadCommon.ResourceAgentHelper").base<kiosa::Behaviour>().component();
}

}  // namespace Zun
