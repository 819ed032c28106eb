#pragma once
// Host texts in log lines never show secrets: the values of JSON members whose names contain
// "token", "secret", "key" or "signature" (any case) are written as "***", also inside JSON
// documents carried as strings. A text without such members is returned unchanged.

#include <string>
#include <string_view>

namespace Zun {

std::string RedactSecrets(std::string_view text);

/// A host text as its log lines show it: redacted, and cut to its first kilobyte plus its length
/// when it is longer (see kiosa::logExcerpt). Linear in the text's length.
std::string ShownHostText(std::string_view text);

/// Whether a member name names a secret.
bool IsSecretName(std::string_view name);

}  // namespace Zun
