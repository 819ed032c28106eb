/*
 * Converts between framework values and text when the type is known at run time, by a switch on
 * the value's kind or the type's kind. Scalars go to the number and flag parsers and fail at once,
 * while JSON shapes go through the retry, whose second attempt reads the copy that UnwrapJsonText
 * makes. Enumerations pass through the registry in both directions, with the integer as the
 * fallback.
 */
#include "kernel/text/t_string.h"

#include "engine/rt/json_text.h"

namespace Zun {

namespace detail {
void ThrowNotParsed(std::string_view text, const char* typeName) {
  throw ParseException("'" + std::string(text) + "' is not a valid " + typeName + ".");
}

// A value without a registered name is written as its integer, which EnumFromText reads back, so
// the round trip also holds for unnamed values.
std::string EnumText(std::type_index type, int64_t value) {
  if (const std::string* name = kiosa::rt::registry().enumMemberName(type, value)) return *name;
  return ToText(value);
}

int64_t EnumFromText(std::type_index type, std::string_view text) {
  // The name is tried before the number. A number is not compared with the registered members, so
  // "7" gives 7 even when no member has that value.
  if (std::optional<int64_t> named = kiosa::rt::registry().enumMemberValue(type, text)) return *named;
  if (std::optional<int64_t> number = ParseInt64(text)) return *number;
  ThrowNotParsed(text, "enumeration value");
}
}  // namespace detail

std::string JsonValueText(const kiosa::rt::Json& value) {
  if (value.is_string()) return value.get<std::string>();
  return kiosa::rt::writeJson(value);
}

std::string UnwrapJsonText(std::string_view text) {
  std::string s(text);
  if (s.size() < 2) return s;
  std::string unescaped;
  unescaped.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // The backslash alone is skipped; the quote after it is copied on the next pass. With the next
    // two steps, "{\"a\":1}" in its outer quotes becomes {"a":1}.
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '"') continue;
    unescaped += s[i];
  }
  if (unescaped.size() >= 2 && unescaped.front() == '"' && unescaped.back() == '"')
    unescaped = unescaped.substr(1, unescaped.size() - 2);
  std::string out;
  out.reserve(unescaped.size());
  // Handles a document nested as a string: {"d":"{"a":1}"} becomes {"d":{"a":1}}. The neighbours
  // are looked up in the input of this pass, so a dropped quote does not affect the test of the
  // next one.
  for (std::size_t i = 0; i < unescaped.size(); ++i) {
    char c = unescaped[i];
    if (c == '"') {
      bool beforeOpening = i + 1 < unescaped.size() && (unescaped[i + 1] == '[' || unescaped[i + 1] == '{');
      bool afterClosing = i > 0 && (unescaped[i - 1] == ']' || unescaped[i - 1] == '}');
      if (beforeOpening || afterClosing) continue;
    }
    out += c;
  }
  return out;
}

std::string TString::ToJson(const kiosa::rt::Value& obj) {
  using Kind = kiosa::rt::Value::Kind;
  switch (obj.kind()) {
    case Kind::Empty:
      return "";
    case Kind::Bool:
      return obj.as<bool>() ? "true" : "false";
    case Kind::Int32:
    case Kind::Int64:
      return ToText(obj.as<int64_t>());
    case Kind::Float:
      return ToText(obj.as<float>());
    case Kind::Double:
      return ToText(obj.as<double>());
    case Kind::String:
      return obj.as<std::string>();
    case Kind::Json:
      return kiosa::rt::writeJson(obj.as<kiosa::rt::Json>());
    case Kind::Vec3:
      return kiosa::rt::writeJson(kiosa::rt::valueToJson(kiosa::rt::registry(), obj));
    case Kind::Handle:
    case Kind::Object:
    case Kind::Ref:
      // A reference to nothing gives the empty text, like an empty value, and not the JSON word
      // null.
      if (obj.isNone()) return "";
      return kiosa::rt::writeJson(kiosa::rt::valueToJson(kiosa::rt::registry(), obj));
  }
  return "";
}

kiosa::rt::Value TString::ToType(std::string_view json, const kiosa::rt::TypeInfo& objectType) {
  using namespace kiosa::rt;
  // Unlike ToType<T>, this does not turn an empty text into a default value; it goes to the parser
  // like other text.
  switch (objectType.kind) {
    case TypeKind::Bool:
      return FromText<bool>(json);
    case TypeKind::Integer:
      // These go through 64 bits because a uint such as 4294967295 does not fit in an int32_t.
      if (objectType.name == "long" || objectType.name == "uint" || objectType.name == "ulong")
        return FromText<int64_t>(json);
      return FromText<int32_t>(json);
    case TypeKind::Enum:
      return Value(static_cast<int32_t>(detail::EnumFromText(objectType.cpp, json)));
    case TypeKind::Float:
      return FromText<float>(json);
    case TypeKind::Double:
      return FromText<double>(json);
    case TypeKind::String:
    case TypeKind::Value:
      return Value(std::string(json));
    case TypeKind::Json:
    case TypeKind::List:
    case TypeKind::Map:
    case TypeKind::Optional:
      // The result stays a JSON value and is not converted to the list, map or optional type here.
      // "-" is kept as text on this path, since the reading options are not applied.
      return Value(FromText<Json>(json));
    case TypeKind::Record:
    case TypeKind::Shared:
    case TypeKind::Pointer: {
      const ClassInfo& cls = registry().get(objectType.cpp);
      // The object is created inside the reader, so the retry starts with a new one and keeps no
      // fields that a failed first attempt had already set.
      return ReadWithRetry<Value>(json, [&cls](std::string_view t) {
        OwnedObject object = cls.create();
        objectFromJson(registry(), parseJson(t), object.ref(), detail::ReadOptions());
        return Value(std::move(object).share());
      });
    }
    case TypeKind::Void:
    case TypeKind::Handle:
      break;
  }
  throw ParseException("A value of this type cannot be read from text: '" + std::string(json) + "'.");
}

}  // namespace Zun
