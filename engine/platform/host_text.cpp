/*
 * Checks a host text's size first, then looks for its first NUL byte, and words the reason so that
 * callers can build it into their own messages.
 */
#include "engine/platform/host_text.h"

namespace kiosa {

std::optional<std::string> hostTextProblem(std::string_view text) {
  if (text.size() > kMaxHostTextBytes)
    return "longer than the limit of " + std::to_string(kMaxHostTextBytes) + " bytes (" +
           std::to_string(text.size()) + " bytes)";
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
    return "a NUL byte at offset " + std::to_string(nul);
  return std::nullopt;
}

}  // namespace kiosa
