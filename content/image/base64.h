#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding) decoding.

#include <optional>
#include <string>
#include <string_view>

namespace Zun {

/// The bytes of `text`; ASCII white space is skipped. Nothing when a character is outside the
/// alphabet, the padding is misplaced or the length does not fit.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace Zun
