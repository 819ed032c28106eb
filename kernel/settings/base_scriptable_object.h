#pragma once
// The base of every settings asset: one lazily found, process-wide instance per type T, read
// from the packaged JSON asset "config/" + T's class name (for a name beginning "Module" also the
// older "config/" + the name without "Config", first letter lower-cased, + "/" + the name) and
// mapped onto T through the type registry.
//
// While no asset is found, instance() returns a stand-by object with T's constructor defaults
// (the same object every time) and looks again on the next access. An asset that does not read
// as T logs an error (once for the same text) and counts as missing.

#include <memory>
#include <optional>
#include <string>

#include "kernel/settings/settings_source.h"

namespace Zun {

namespace detail {
/// The asset paths of a settings class: the current one, then the older one (or the same).
struct SettingsPaths {
  std::string current;
  std::string older;
};
SettingsPaths SettingsPathsFor(const std::string& className);
/// The registered (or C++) class name of a type, without its namespace.
std::string SettingsClassName(const std::type_info& type);
/// Reads `text` onto `into` through the registry; false (after an error line naming the asset)
/// when it does not read.
bool ReadSettings(const std::string& assetPath, const std::string& text, const std::type_info& type, void* into);
}  // namespace detail

template <class T>
class BaseScriptableObject {
 public:
  static T& instance() {
    if (_instance) return *_instance;
    static const detail::SettingsPaths paths = detail::SettingsPathsFor(detail::SettingsClassName(typeid(T)));
    if (TryLoad(paths.current) || (paths.older != paths.current && TryLoad(paths.older))) return *_instance;
    if (!_temInstance) _temInstance = std::make_unique<T>();
    return *_temInstance;
  }

  /// Forgets the asset and the stand-by object.
  static void Clear() {
    _instance.reset();
    _temInstance.reset();
    _brokenText.reset();
  }

 protected:
  BaseScriptableObject() = default;

 private:
  static bool TryLoad(const std::string& assetPath) {
    std::optional<std::string> text = SettingsSource::Read(assetPath);
    if (!text || text == _brokenText) return false;
    auto loaded = std::make_unique<T>();
    if (!detail::ReadSettings(assetPath, *text, typeid(T), loaded.get())) {
      _brokenText = std::move(text);
      return false;
    }
    _instance = std::move(loaded);
    return true;
  }

  static inline std::unique_ptr<T> _instance;
  static inline std::unique_ptr<T> _temInstance;
  static inline std::optional<std::string> _brokenText;
};

}  // namespace Zun
