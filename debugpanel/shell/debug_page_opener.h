#pragma once
// Opens a panel tool page by class name on the debug canvas, as the Info sub-page opens its tools.

#include <string_view>

namespace Zun {

class DebugSubPageBase;

/// The page of the registered class `className` ("Zun." may be left out), built on the debug
/// canvas; null when the class is unknown, abstract or not a sub-page, or the panel is hidden.
DebugSubPageBase* OpenDebugSubPage(std::string_view className);

}  // namespace Zun
