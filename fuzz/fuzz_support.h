#pragma once
// What every fuzz target shares: the input as text, and the engine log kept off the console.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"

namespace fuzz {

inline std::string_view text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Logging stays on (its formatting is part of what is tried) but writes nothing.
inline void quietLog() { kiosa::Log::setEcho(false); }

}  // namespace fuzz
