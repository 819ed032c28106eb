#pragma once
// The live module implementing an interface, found without creating one: for shutdown paths,
// where asking the registry could bring a module that is already gone back to life.

#include "kernel/module/module_entry.h"

namespace Zun {

template <class I>
I* FindLiveModule() {
  for (const auto& module : ModuleEntry::Modules())
    if (auto* found = dynamic_cast<I*>(module.get())) return found;
  return nullptr;
}

}  // namespace Zun
