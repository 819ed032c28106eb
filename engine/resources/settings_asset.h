#pragma once
// Settings assets (.asset.json): a packaged data object of a registered class.
//
//   { "class": "Zun.SDKConfig", "values": { "sUIGroup": "UI", "iClickInterval": 300 } }
//
// Loading creates the class with its parameterless factory and reads the values into its members
// by name; members left out keep the class's defaults. An unknown class, an unknown or read-only
// member and a value of the wrong type are load errors naming the file and member.

#include <memory>
#include <string>

#include "engine/resources/asset.h"
#include "engine/resources/json_document.h"
#include "engine/rt/registry.h"

namespace kiosa {

class SettingsAsset : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Settings;
  SettingsAsset(std::string name, std::string className, Json values, rt::Value object)
      : Asset(kKind, std::move(name)),
        className_(std::move(className)),
        values_(std::move(values)),
        object_(std::move(object)) {}

  /// The registered class name the file names.
  const std::string& className() const { return className_; }
  /// The values as authored.
  const Json& values() const { return values_; }
  /// The settings object, boxed (a shared registered object).
  const rt::Value& boxed() const { return object_; }
  /// The settings object as T; null when it is not a T.
  template <class T>
  std::shared_ptr<T> object() const {
    return object_.is<std::shared_ptr<T>>() ? object_.as<std::shared_ptr<T>>() : nullptr;
  }

 private:
  std::string className_;
  Json values_;
  rt::Value object_;
};

/// The settings asset of a file's text; throws std::runtime_error with every problem found.
std::unique_ptr<SettingsAsset> readSettingsAsset(std::string name, std::string_view text, const rt::Registry& registry);

}  // namespace kiosa
