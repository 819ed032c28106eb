#pragma once
// JSON mapping of registered classes and of any mappable value (see json_codec.h for the types).
//
// Writing: public fields, then public read-write properties, base classes first, each in
// registration order; read-only properties, static members and non-public members are not written.
// Reading: members are matched by name; unknown names are skipped; absent members keep the values
// the object already has (its constructor defaults for a new object); a value of the wrong type
// fails with a JsonError naming the member path ("Shop: member 'items[2].price': expected a
// number, got string"). Nesting is bounded by JsonOptions::maxDepth on both sides.
// A reading that fails part-way leaves the members read before the failure set.

#include <string>
#include <string_view>

#include "engine/rt/json_codec.h"

namespace kiosa::rt {

struct JsonOptions {
  int maxDepth = kMaxJsonDepth;
  /// Reading: a text property (not a field) holding "-" reads as null.
  bool dashTextIsNull = false;
  /// Writing: public fields only, as the engine's own JSON utility does (no properties).
  bool publicFieldsOnly = false;
};

template <class T>
Json toJson(const Registry& r, const T& v, JsonOptions o = {}) {
  JsonContext ctx{r, o.maxDepth};
  try {
    return writeValue(v, ctx);
  } catch (JsonError& e) {
    e.setRoot(r.typeName(typeOf<T>()));
    throw;
  }
}

template <class T>
void fromJson(const Registry& r, const Json& j, T& into, JsonOptions o = {}) {
  JsonContext ctx{r, o.maxDepth};
  ctx.dashTextIsNull = o.dashTextIsNull;
  try {
    readValue(j, into, ctx);
  } catch (JsonError& e) {
    e.setRoot(r.typeName(typeOf<T>()));
    throw;
  }
}

template <class T>
T fromJson(const Registry& r, const Json& j, JsonOptions o = {}) {
  T value{};
  fromJson(r, j, value, o);
  return value;
}

template <class T>
std::string toJsonText(const Registry& r, const T& v, JsonStyle style = JsonStyle::Compact, JsonOptions o = {}) {
  return writeJson(toJson(r, v, o), style, o.maxDepth);
}

template <class T>
void fromJsonText(const Registry& r, std::string_view text, T& into, JsonOptions o = {}) {
  fromJson(r, parseJson(text, o.maxDepth), into, o);
}

/// The object a reference points at, under its class.
Json objectToJson(const Registry& r, ObjectRef obj, JsonOptions o = {});
void objectFromJson(const Registry& r, const Json& j, ObjectRef obj, JsonOptions o = {});

/// A boxed value: scalars and strings as themselves, JSON as is, registered objects (shared or
/// by live handle) by their members, empty and dead handles as null.
Json valueToJson(const Registry& r, const Value& v, JsonOptions o = {});

}  // namespace kiosa::rt
