#pragma once
// The outcome of an asynchronous load. Only AssetError is ever produced.

#include <cstdint>

namespace Zun {

enum class LoadStatus : uint8_t { Success = 0, NotExist = 1, TypeError = 2, AssetError = 3 };

/// The member's name: "Success", "NotExist", "TypeError", "AssetError".
const char* LoadStatusName(LoadStatus status);

}  // namespace Zun
