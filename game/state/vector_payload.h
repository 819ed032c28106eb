#pragma once
// A 3-D vector carried as an event's or a show's payload: held inline in the Value (no allocation);
// a JSON array of three numbers reads as well.

#include <optional>

#include "engine/core/math.h"
#include "engine/rt/value.h"

inline kiosa::rt::Value BoxVector(kiosa::Vec3 v) { return kiosa::rt::Value(v); }

/// The vector a payload holds, or nullopt when it holds none.
inline std::optional<kiosa::Vec3> VectorOf(const kiosa::rt::Value& data) {
  if (data.is<kiosa::Vec3>()) return data.as<kiosa::Vec3>();
  if (!data.is<kiosa::rt::Json>()) return std::nullopt;
  const kiosa::rt::Json& json = data.as<kiosa::rt::Json>();
  if (!json.is_array() || json.size() != 3) return std::nullopt;
  for (const auto& v : json)
    if (!v.is_number()) return std::nullopt;
  return kiosa::Vec3{json[0].get<float>(), json[1].get<float>(), json[2].get<float>()};
}
