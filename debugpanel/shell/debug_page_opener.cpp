/*
 * Finds a class by name and builds it as a page on the debug canvas, with every check done before
 * an object is made. Each successful call builds another page, even for a class that is already
 * open.
 */
#include "debugpanel/shell/debug_page_opener.h"

#include <string>

#include "debugpanel/shell/debug_comp_base.h"
#include "debugpanel/shell/debug_module.h"
#include "debugpanel/shell/debug_page_base.h"
#include "engine/rt/registry.h"
#include "kernel/module/module_entry.h"

namespace Zun {

DebugSubPageBase* OpenDebugSubPage(std::string_view className) {
  const kiosa::rt::Registry& registry = kiosa::rt::registry();
  const kiosa::rt::ClassInfo* type = registry.find(className);
  // "FooPage" is tried again as "Zun.FooPage"; a name with a dot is looked up only as given.
  if (!type && className.find('.') == std::string_view::npos) type = registry.find("Zun." + std::string(className));
  const kiosa::rt::ClassInfo* subPage = registry.find<DebugSubPageBase>();
  if (!type || !subPage || type->isAbstract() || !type->derivesFrom(*subPage)) return nullptr;
  DebugModule* debug = ModuleEntry::GetModuleInternal<DebugModule>();
  kiosa::SceneObject* canvas = debug ? debug->mainCanGo.get() : nullptr;
  if (!canvas || !canvas->activeInHierarchy()) return nullptr;
  return static_cast<DebugSubPageBase*>(&DebugComp_Base::Init(*canvas, *type, true));
}

}  // namespace Zun
