#pragma once
// The JSON mapper the node pages reach by name ("LitJson.JsonMapper"), registered only in debug
// builds: a value as compact JSON through the registry (fields and read-write properties),
// scene objects and components as their text form, nesting bounded.

#include <string>

#include "engine/rt/value.h"

namespace Zun {

class DebugJsonMapper {
 public:
  static constexpr const char* kClassName = "LitJson.JsonMapper";
  static constexpr int kMaxDepth = 8;

  static std::string ToJson(const kiosa::rt::Value& value);
};

}  // namespace Zun
