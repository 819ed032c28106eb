#pragma once
// Limits every text that comes from the host (callbacks, event messages, host scripts) is held
// to before anything reads it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kiosa {

/// Above the largest text a host sends (a store's product list); 1 MiB.
inline constexpr std::size_t kMaxHostTextBytes = std::size_t{1} << 20;

/// What makes `text` unusable before it is parsed: "longer than the limit of 1048576 bytes
/// (1048577 bytes)" or "a NUL byte at offset 4"; nothing when it may be read.
std::optional<std::string> hostTextProblem(std::string_view text);

}  // namespace kiosa
