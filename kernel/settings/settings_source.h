#pragma once
// Where settings assets come from: a loader that reads an asset's JSON text by asset path
// ("config/SDKConfig"). The content layer installs its own; the default reads
// <assets root>/<asset path>.json, the root being "assets" unless set, with the content root's
// checks: a file that resolves outside the root, is not a regular file or is larger than 1 MiB is
// refused with an Error naming it, and the asset's defaults stay as for a missing one.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Zun {

class SettingsSource {
 public:
  /// The asset's JSON text, or nothing when there is no such asset.
  using Loader = std::function<std::optional<std::string>(std::string_view assetPath)>;

  static void SetLoader(Loader loader);
  static void SetAssetsRoot(std::string root);
  static const std::string& AssetsRoot();
  static std::optional<std::string> Read(std::string_view assetPath);
  /// The default loader and root.
  static void Reset();
};

}  // namespace Zun
