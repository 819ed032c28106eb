/*
 * Converts values by choosing a branch of writeValue or readValue at compile time and recursing
 * into elements, while registered classes go through writeObject and readObject. One JsonContext
 * is passed by reference through the whole recursion, so its nesting depth is shared by all
 * levels. A JsonError starts at the innermost value, and each container it passes on the way out
 * adds its index or key, which builds the full path.
 */
#pragma once
// Reading and writing one C++ value as JSON, by its static type: bool, integers (range-checked on
// read), float, double, string, Json, enums (as their members' names when the registry has them,
// else as integers; both read), std::vector, string- or integer-keyed
// maps (keys as text, "7"), std::optional (null when empty), registered classes by value or
// through std::shared_ptr (as objects of their members). Handles, raw pointers and Values are
// not mapped. Used by the class builder and by json_mapping.h.

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/rt/json_text.h"
#include "engine/rt/registry.h"

namespace kiosa::rt {

// Holds the settings and running depth of one conversion. The registry is only referenced and must
// outlive the context.
struct JsonContext {
  const Registry& registry;
  int maxDepth = kMaxJsonDepth;
  int depth = 0;
  /// A text property (not a field) holding "-" reads as null.
  bool dashTextIsNull = false;
  /// Writing: public fields only (no properties).
  bool publicFieldsOnly = false;

  /// One level of nesting for the life of the guard; throws JsonError beyond maxDepth.
  class Level {
   public:
    // With maxDepth 2, a third nested level throws. The check comes before the increment because a
    // constructor that throws gets no destructor call, and the depth would stay one too high.
    explicit Level(JsonContext& c) : c_(c) {
      if (c_.depth + 1 > c_.maxDepth)
        throw JsonError("nesting deeper than " + std::to_string(c_.maxDepth) + " levels");
      ++c_.depth;
    }
    ~Level() { --c_.depth; }
    // A copy would lower the depth a second time when destroyed.
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

   private:
    JsonContext& c_;
  };
};

/// A registered object as a JSON object: public fields, then public read-write properties, base
/// classes first, each in registration order.
Json writeObject(ObjectRef obj, JsonContext& ctx);
/// Sets the mapped members named in `j` (an object); unknown names are skipped, absent members
/// keep their values.
void readObject(const Json& j, ObjectRef obj, JsonContext& ctx);

namespace detail {

// Containers are judged by what they hold: a vector of optional<int> passes because int does. For
// a map only the mapped type is examined here, since KeyedMap has already accepted the key.
template <class T>
constexpr bool jsonMappable() {
  using namespace std;
  if constexpr (is_same_v<T, bool> || is_arithmetic_v<T> || is_same_v<T, string> || is_same_v<T, Json> || is_enum_v<T>)
    return true;
  else if constexpr (IsVector<T>::value || IsOptional<T>::value)
    return jsonMappable<typename T::value_type>();
  else if constexpr (KeyedMap<T>)
    return jsonMappable<typename T::mapped_type>();
  else if constexpr (IsSharedPtr<T>::value)
    return Record<typename T::element_type>;
  else
    return Record<T> && !EngineObject<T>;
}

// Being noreturn, this lets callers use the value right after the type test without an else
// branch.
[[noreturn]] inline void wrongJson(const char* expected, const Json& j) {
  throw JsonError(std::string("expected ") + expected + ", got " + j.type_name());
}

template <class F>
Json realToJson(F v) {
  if (!std::isfinite(v)) throw JsonError("a non-finite number (NaN or infinity) has no JSON form");
  // Plain widening would expose the float's rounding: 0.1f as a double is 0.10000000149011612.
  if constexpr (std::is_same_v<F, float>)
    return Json(floatToJsonNumber(v));
  else
    return Json(v);
}

// Only JSON integers are accepted, so 3.0 is refused although its value is whole.
template <class I>
I integerFromJson(const Json& j, std::string_view typeName) {
  if (!j.is_number_integer()) wrongJson("an integer", j);
  bool fits;
  // Unsigned numbers are compared as uint64_t because the largest ones do not fit int64_t. For
  // uint8_t, 300 fails against 255 here, and -1 fails in the signed branch, where in_range
  // compares without converting the sign.
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    fits = u <= static_cast<uint64_t>(std::numeric_limits<I>::max());
  } else {
    const int64_t s = j.get<int64_t>();
    fits = std::in_range<I>(s);
  }
  if (!fits) throw JsonError("value " + j.dump() + " is out of range for " + std::string(typeName));
  return j.is_number_unsigned() ? static_cast<I>(j.get<uint64_t>()) : static_cast<I>(j.get<int64_t>());
}

template <class K>
std::string keyText(const K& k) {
  if constexpr (std::is_same_v<K, std::string>)
    return k;
  else
    return std::to_string(k);
}

template <class K>
K keyFromText(const std::string& s) {
  if constexpr (std::is_same_v<K, std::string>) {
    return s;
  } else {
    K k{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), k);
    // The whole text must be consumed: "7" gives 7, while "7x", "" and " 7" throw, as does a
    // number too large for K.
    if (ec != std::errc() || end != s.data() + s.size())
      throw JsonError("key \"" + s + "\" is not a " + std::string(integerName<K>()));
    return k;
  }
}

// The leading '[' matters to JsonError::within, which puts no dot in front of it. Adding "name",
// then "[2]", then "items" gives "items[2].name".
inline std::string indexSegment(size_t i) { return "[" + std::to_string(i) + "]"; }
inline std::string keySegment(const std::string& k) { return "[\"" + k + "\"]"; }

}  // namespace detail

template <class T>
Json writeValue(const T& v, JsonContext& ctx) {
  static_assert(detail::jsonMappable<T>(), "this type has no JSON mapping");
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_same_v<T, Json>) {
    return Json(v);
  } else if constexpr (detail::Integer<T>) {
    return Json(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    return detail::realToJson(v);
  } else if constexpr (std::is_enum_v<T>) {
    // A value without a registered name is written as its number, which readValue accepts as well.
    if (const std::string* name = ctx.registry.enumMemberName(typeid(T), static_cast<int64_t>(v))) return Json(*name);
    return Json(static_cast<std::underlying_type_t<T>>(v));
  } else if constexpr (detail::IsVector<T>::value) {
    JsonContext::Level level(ctx);
    // Starting from an explicit array makes an empty vector come out as [] and not null; the map
    // branch does the same with {}.
    Json out = Json::array();
    for (size_t i = 0; i < v.size(); ++i) {
      try {
        out.push_back(writeValue<typename T::value_type>(v[i], ctx));
      } catch (JsonError& e) {
        // Adds this element's position to the error in flight, and the bare throw passes that same
        // object on to the next container.
        e.within(detail::indexSegment(i));
        throw;
      }
    }
    return out;
  } else if constexpr (detail::KeyedMap<T>) {
    JsonContext::Level level(ctx);
    Json out = Json::object();
    for (const auto& [k, e] : v) {
      std::string key = detail::keyText(k);
      try {
        out[key] = writeValue<typename T::mapped_type>(e, ctx);
      } catch (JsonError& err) {
        err.within(detail::keySegment(key));
        throw;
      }
    }
    return out;
  } else if constexpr (detail::IsOptional<T>::value) {
    // An optional adds no nesting level. One that holds a value which itself writes as null cannot
    // be told from an empty one when read back.
    return v ? writeValue<typename T::value_type>(*v, ctx) : Json(nullptr);
  } else if constexpr (detail::IsSharedPtr<T>::value) {
    // Sharing is not recorded: two pointers to one object write it twice, and reading into empty
    // pointers makes two separate objects.
    return v ? writeObject(ctx.registry.ref(v.get()), ctx) : Json(nullptr);
  } else {
    return writeObject(ctx.registry.ref(&v), ctx);
  }
}

template <class T>
void readValue(const Json& j, T& out, JsonContext& ctx) {
  static_assert(detail::jsonMappable<T>(), "this type has no JSON mapping");
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) detail::wrongJson("a bool", j);
    out = j.get<bool>();
  } else if constexpr (detail::Integer<T>) {
    out = detail::integerFromJson<T>(j, detail::integerName<T>());
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) detail::wrongJson("a number", j);
    if constexpr (std::is_same_v<T, float>) {
      // Whole numbers are accepted for a float and cast directly; only those with a fraction or
      // exponent go through jsonNumberToFloat.
      const float f = j.is_number_float() ? jsonNumberToFloat(j.get<double>()) : static_cast<float>(j.get<double>());
      if (std::isinf(f)) throw JsonError("value " + j.dump() + " is out of range for float");
      out = f;
    } else {
      out = j.get<double>();
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (j.is_null()) out.clear();  // null text reads as ""
    else if (!j.is_string()) detail::wrongJson("a string", j);
    else out = j.get<std::string>();
  } else if constexpr (std::is_same_v<T, Json>) {
    out = j;
  } else if constexpr (std::is_enum_v<T>) {
    if (j.is_string()) {
      const std::optional<int64_t> v = ctx.registry.enumMemberValue(typeid(T), j.get_ref<const std::string&>());
      if (!v) throw JsonError("\"" + j.get<std::string>() + "\" is no member of " + ctx.registry.typeName(typeOf<T>()));
      out = static_cast<T>(*v);
    } else {
      // The number must fit the underlying type but need not belong to a named member.
      out = static_cast<T>(detail::integerFromJson<std::underlying_type_t<T>>(j, "enum"));
    }
  } else if constexpr (detail::IsVector<T>::value) {
    if (!j.is_array()) detail::wrongJson("an array", j);
    JsonContext::Level level(ctx);
    // Elements are collected apart and moved into `out` at the end, so a failure halfway leaves
    // the old list in place. Maps are read the same way.
    T result;
    result.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      // Each element starts from a fresh value, so members absent from the JSON get their
      // defaults, not what the old list held at that index.
      typename T::value_type e{};
      try {
        readValue(j[i], e, ctx);
      } catch (JsonError& err) {
        err.within(detail::indexSegment(i));
        throw;
      }
      result.push_back(std::move(e));
    }
    out = std::move(result);
  } else if constexpr (detail::KeyedMap<T>) {
    if (!j.is_object()) detail::wrongJson("an object", j);
    JsonContext::Level level(ctx);
    T result;
    for (auto it = j.begin(); it != j.end(); ++it) {
      try {
        typename T::mapped_type e{};
        readValue(it.value(), e, ctx);
        // The key is parsed inside the try, so a bad key is also reported with its path. Integer
        // keys "7" and "07" both become 7, and the one visited later wins.
        result[detail::keyFromText<typename T::key_type>(it.key())] = std::move(e);
      } catch (JsonError& err) {
        err.within(detail::keySegment(it.key()));
        throw;
      }
    }
    out = std::move(result);
  } else if constexpr (detail::IsOptional<T>::value) {
    if (j.is_null()) {
      out.reset();
    } else {
      // Reading starts from the current value, so when it is a registered object, members absent
      // from the JSON keep their values. An empty optional starts from a default one.
      typename T::value_type e = out ? *out : typename T::value_type{};
      readValue(j, e, ctx);
      out = std::move(e);
    }
  } else if constexpr (detail::IsSharedPtr<T>::value) {
    using S = typename T::element_type;
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_object()) detail::wrongJson("an object or null", j);
    // An existing object is updated in place, and its other owners see the change. A new one is
    // made only for an empty pointer, so an abstract class can be read only into an object that is
    // already there.
    if (!out) {
      if constexpr (std::is_default_constructible_v<S> && !std::is_abstract_v<S>)
        out = std::make_shared<S>();
      else
        throw JsonError("cannot create a " + ctx.registry.typeName(typeOf<S>()) + " to read into");
    }
    readObject(j, ctx.registry.ref(out.get()), ctx);
  } else {
    readObject(j, ctx.registry.ref(&out), ctx);
  }
}

}  // namespace kiosa::rt
