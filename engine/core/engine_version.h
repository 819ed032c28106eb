#pragma once
// The engine layer's own version text.

namespace kiosa {

inline constexpr const char* kEngineVersion = "kiosa 1.0.0";

}  // namespace kiosa
