#pragma once
// The layout shared by the SDK page's code-built sub-pages: a top-anchored column fitting its
// rows' height, and 30 high rows ("LineLayout") of controls side by side.

#include <string>

#include "debugpanel/ui/utils.h"

namespace Zun::SubPageLayout {

/// The column style under `root` and the row style under `root`/LineLayout.
WID::StyleDict Styles(const std::string& root);

}  // namespace Zun::SubPageLayout
