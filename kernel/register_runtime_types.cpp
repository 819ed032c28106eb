/*
 * Registers the classes that do the kernel's run-time work, together with the data records they
 * use. The implementations name ModuleAbstract and interfaces such as ITimeCommon, which
 * registerKernelTypes enters, so that call comes first. The guard name makes a second call on the
 * same registry return without adding anything.
 */
#include "kernel/register_runtime_types.h"

#include "engine/rt/class_builder.h"
#include "kernel/loom/loom.h"
#include "kernel/message/message_common.h"
#include "kernel/package/package_common.h"
#include "kernel/package/post_struct.h"
#include "kernel/storage/local_storage_common.h"
#include "kernel/time/time_common.h"

namespace Zun {

void registerRuntimeTypes(kiosa::rt::Registry& r) {
  if (!r.firstRegistration("Zun::registerRuntimeTypes")) return;
  using kiosa::rt::HostCallable;
  // Loom is a component on a scene object, so it has no constructible entry, unlike the modules
  // below.
  r.add<Loom>("Zun.Loom").base<kiosa::Behaviour>().component();
  r.add<LocalStorageCommon>("Zun.LocalStorageCommon")
      .base<ModuleAbstract>()
      .implements<ILocalStorageCommon>()
      .constructible();
  // The three strings are the record's external names and have to match the other side of the
  // exchange.
  r.add<PostStruct>("Zun.PostStruct")
      .constructible()
      .field("helper", &PostStruct::helper)
      .field("func", &PostStruct::func)
      .field("arg", &PostStruct::arg);
  // SetOrganicUserState alone carries HostCallable; the other methods are registered by name
  // without that flag.
  r.add<PackageCommon>("Zun.PackageCommon")
      .base<ModuleAbstract>()
      .implements<IPackageCommon>()
      .constructible()
      .method("SetOrganicUserState", &PackageCommon::SetOrganicUserState, HostCallable)
      .method("GetVersionName", &PackageCommon::GetVersionName)
      .method("GetSdkVer", &PackageCommon::GetSdkVer)
      .method("GetCurrentName", &PackageCommon::GetCurrentName)
      .method("GetPlatformName", &PackageCommon::GetPlatformName)
      .method("IsDebugMode", &PackageCommon::IsDebugMode)
      .method("IsVibrate", &PackageCommon::IsVibrate)
      .method("SetIsVibrate", &PackageCommon::SetIsVibrate)
      .method("PlayVibrator", &PackageCommon::PlayVibrator);
  // The nested class keeps its outer class in the dotted name, TimeCommon.TimeLocalData.
  r.add<TimeCommon::TimeLocalData>("Zun.TimeCommon.TimeLocalData")
      .constructible()
      .field("iLoginTime", &TimeCommon::TimeLocalData::iLoginTime)
      .field("iEnterCount", &TimeCommon::TimeLocalData::iEnterCount)
      .field("iFirstEnterTime", &TimeCommon::TimeLocalData::iFirstEnterTime);
  r.add<TimeCommon>("Zun.TimeCommon").base<ModuleAbstract>().implements<ITimeCommon>().constructible();
  // Registered with its base only; no interface is declared for it.
  r.add<MessageCommon>("Zun.MessageCommon").base<ModuleAbstract>().constructible();
}

}  // namespace Zun
