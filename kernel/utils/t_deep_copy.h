#pragma once
// Independent copies of object graphs of registered classes.
//
// DeepCopy walks the members the registry lists: every field of the object's own class and its
// bases is copied, objects held by shared pointer are copied in turn (an object reached twice is
// copied once, so shared references and cycles stay as they are); a field that cannot be copied
// that way is copied through its JSON form, and a field that cannot be copied at all keeps its
// default and logs a warning. Texts and plain values are returned as they are. Engine objects held
// by handle are not copied: the copy refers to the same engine object.
//
// The three serialiser copies pass the object through its JSON form (compact text, formatted text,
// the JSON value) and back; their failures raise.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/rt/json_mapping.h"
#include "engine/rt/registry.h"
#include "kernel/base/exception.h"

namespace Zun {

namespace detail {
/// Copies every field of `source` onto `target` (objects of one class).
void DeepCopyFields(kiosa::rt::ObjectRef source, kiosa::rt::ObjectRef target);
/// A new object of the source's class with its fields deep-copied. Raises for a class without a
/// parameterless constructor.
kiosa::rt::SharedObject DeepCopyObject(const kiosa::rt::SharedObject& source);

template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};

template <class T>
T CopyThroughJson(const T& obj, kiosa::rt::JsonStyle style) {
  const kiosa::rt::Registry& r = kiosa::rt::registry();
  T copy{};
  kiosa::rt::fromJsonText(r, kiosa::rt::toJsonText(r, obj, style), copy);
  return copy;
}
}  // namespace detail

class TDeepCopy {
 public:
  /// Raises "Object is invalid." for an empty shared pointer.
  template <class T>
  static T DeepCopy(const T& obj) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>) {
      return obj;
    } else if constexpr (detail::IsShared<T>::value) {
      using C = typename T::element_type;
      if (!obj) throw Exception("Object is invalid.");
      const kiosa::rt::Registry& r = kiosa::rt::registry();
      const kiosa::rt::Value boxed = r.box(obj);
      kiosa::rt::SharedObject copy = detail::DeepCopyObject(*boxed.object());
      auto* typed = static_cast<C*>(copy.cls->upcast(copy.ptr.get(), r.get<C>()));
      return std::shared_ptr<C>(copy.ptr, typed);
    } else {
      const kiosa::rt::Registry& r = kiosa::rt::registry();
      T copy{};
      detail::DeepCopyFields(r.ref(&obj), r.ref(&copy));
      return copy;
    }
  }

  template <class T>
  static T DeepCopyByBinary(const T& obj) {
    return detail::CopyThroughJson(obj, kiosa::rt::JsonStyle::Compact);
  }
  template <class T>
  static T DeepCopyByXml(const T& obj) {
    return detail::CopyThroughJson(obj, kiosa::rt::JsonStyle::Formatted);
  }
  template <class T>
  static T DeepCopySerializer(const T& obj) {
    const kiosa::rt::Registry& r = kiosa::rt::registry();
    return kiosa::rt::fromJson<T>(r, kiosa::rt::toJson(r, obj));
  }
};

}  // namespace Zun
