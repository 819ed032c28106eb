/*
 * Turns a registry value into compact JSON, except that a handle or reference at the top level
 * returns its text form directly. One depth limit of 8 bounds both conversion and writing.
 */
#include "debugpanel/pages/debug_json_mapper.h"

#include "engine/rt/json_mapping.h"
#include "engine/rt/json_text.h"
#include "engine/rt/registry.h"
#include "engine/rt/value_text.h"

namespace Zun {

std::string DebugJsonMapper::ToJson(const kiosa::rt::Value& value) {
  const kiosa::rt::Registry& r = kiosa::rt::registry();
  using Kind = kiosa::rt::Value::Kind;
  if (value.kind() == Kind::Handle || value.kind() == Kind::Ref) return kiosa::rt::valueText(value, r);
  kiosa::rt::JsonOptions options;
  options.maxDepth = kMaxDepth;
  return kiosa::rt::writeJson(kiosa::rt::valueToJson(r, value, options), kiosa::rt::JsonStyle::Compact, kMaxDepth);
}

}  // namespace Zun
