#pragma once
// How this build was configured: the one place that reads the build's options.

#ifndef ZUN_DEBUG_BUILD
#error "ZUN_DEBUG_BUILD comes from the build (CMake option ZUN_DEBUG_BUILD)"
#endif

namespace Zun {

/// A debug build (the default and sanitizer presets): the test-build features are on.
inline constexpr bool kDebugBuild = ZUN_DEBUG_BUILD != 0;

}  // namespace Zun
