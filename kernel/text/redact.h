#pragma once
// Host texts in log lines never show secrets: the values of JSON members whose names contain
// "token", "secret", "key" or "signature" (any case) are written as "***", also inside JSON
// documents carried as strings. A text without such members is returned unchanged.

#include <string>
#include <string_view>

namespace Zun {

std::string RedactSecrets(std::string_view text);

/// Whether a member name names a secret.
bool IsSecretName(std::string_view name);

}  // namespace Zun
