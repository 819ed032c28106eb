#pragma once
// Registers the kernel's runtime services: the dispatcher, local storage, the host bridge, the
// clock and the message module, with their data records. Called after registerKernelTypes.

namespace kiosa::rt {
class Registry;
}

namespace Zun {

void registerRuntimeTypes(kiosa::rt::Registry& r);

}  // namespace Zun
