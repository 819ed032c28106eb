/*
 * Supplies the parts of BaseScriptableObject that do not depend on T: naming the class, deriving
 * its asset paths and filling an object from JSON. instance() works out the paths once, then tries
 * them in order through ReadSettings.
 */
#include "kernel/settings/base_scriptable_object.h"

#include <cctype>
#include <exception>

#include "engine/rt/json_mapping.h"
#include "engine/rt/registry.h"
#include "kernel/base/type_name.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"

namespace Zun::detail {

// An unregistered type falls back to its C++ name, so a path can still be formed.
std::string SettingsClassName(const std::type_info& type) {
  const kiosa::rt::ClassInfo* cls = kiosa::rt::registry().find(type);
  return std::string(cls ? cls->shortName() : std::string_view(ShortTypeName(FullTypeName(type))));
}

SettingsPaths SettingsPathsFor(const std::string& className) {
  SettingsPaths paths{"config/" + className, "config/" + className};
  if (className.rfind("Module", 0) == 0) {
    std::string folder = className;
    const std::string suffix = "Config";
    // For example, "ModuleShopConfig" loses "Config", becomes "moduleShop" and gives the older
    // path "config/moduleShop/ModuleShopConfig".
    if (folder.size() >= suffix.size() && folder.compare(folder.size() - suffix.size(), suffix.size(), suffix) == 0)
      folder.erase(folder.size() - suffix.size());
    if (!folder.empty()) folder[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(folder[0])));
    paths.older = "config/" + folder + "/" + className;
  }
  return paths;
}

bool ReadSettings(const std::string& assetPath, const std::string& text, const std::type_info& type, void* into) {
  const kiosa::rt::Registry& registry = kiosa::rt::registry();
  try {
    // The lookup is inside the try, so an exception from it is logged like bad JSON. A failed read
    // may leave the object partly filled; TryLoad discards it.
    const kiosa::rt::ClassInfo& cls = registry.get(type);
    kiosa::rt::objectFromJson(registry, kiosa::rt::parseJson(text), kiosa::rt::ObjectRef{into, &cls});
    return true;
  } catch (const std::exception& e) {
    zun::log()->Error("Settings asset '" + assetPath + "' does not read: " + e.what());
    return false;
  }
}

}  // namespace Zun::detail
