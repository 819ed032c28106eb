#pragma once
// kiosa::rt::Value: a boxed value for event payloads, call arguments and results.
//
// A Value is empty or holds one of: bool, int32, int64, float, double, string, a JSON value (shared,
// immutable), a handle to an engine object, a shared pointer to a registered object together with
// its class, a non-owning reference to a registered object that keeps a LifeAnchor (a module), or a
// 3-D vector. Scalars and vectors live inline, so copying one never allocates.
//
// Typed reads (as<T>, tryAs<T>, is<T>) accept the held kind exactly or a lossless widening:
//   int32 -> int64, int32 -> double, float -> double.
// Nothing else converts: no int64 -> int32, no int32 -> float (2^24 + 1 has no float), no number
// <-> bool, no number <-> string. Further read rules:
//   - an enum reads from int32 (or int64, when its underlying type is 64-bit);
//   - Handle<T> reads from an empty Value (empty handle) or from a handle whose object is a T; a
//     handle to a destroyed object reads as an empty handle;
//   - std::shared_ptr<T> reads from an empty Value (null) or from a registered object whose class
//     derives from T's registered class;
//   - a reference whose object has gone (its anchor ended) refers to nothing: Registry::ref gives
//     an empty reference and it reads as a null pointer argument, as a dead handle does.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/rt/error.h"

namespace kiosa::rt {

using Json = nlohmann::ordered_json;

class ClassInfo;

/// A registered object owned through a shared pointer; `ptr` points at an object of class `cls`
/// exactly (its dynamic class when the object is polymorphic and that class is registered).
struct SharedObject {
  std::shared_ptr<void> ptr;
  const ClassInfo* cls = nullptr;
  bool operator==(const SharedObject& o) const { return ptr == o.ptr; }
};

/// A non-owning reference to a registered object of class `cls` exactly; `ptr` expires when the
/// object's LifeAnchor ends. Made by Registry::boxRef.
struct WeakObject {
  std::weak_ptr<void> ptr;
  const ClassInfo* cls = nullptr;
  /// The object, or null once it has gone.
  void* get() const { return ptr.lock().get(); }
  bool alive() const { return !ptr.expired(); }
  bool operator==(const WeakObject& o) const {
    return cls == o.cls && get() == o.get() && !ptr.owner_before(o.ptr) && !o.ptr.owner_before(ptr);
  }
};

namespace detail {
/// `obj` seen as the registered class of `to`, or null (not registered, or not derived).
void* castSharedObject(const SharedObject& obj, std::type_index to);
}  // namespace detail

class Value {
 public:
  enum class Kind : uint8_t { Empty, Bool, Int32, Int64, Float, Double, String, Json, Handle, Object, Ref, Vec3 };

  Value() = default;
  Value(bool b) : v_(b) {}
  template <std::integral I>
    requires(!std::is_same_v<I, bool>)
  Value(I i) {
    static_assert(!(std::is_unsigned_v<I> && sizeof(I) == 8), "unsigned 64-bit integers do not box; cast explicitly");
    if constexpr (sizeof(I) < 4 || (sizeof(I) == 4 && std::is_signed_v<I>))
      v_ = static_cast<int32_t>(i);
    else
      v_ = static_cast<int64_t>(i);
  }
  Value(float f) : v_(f) {}
  Value(double d) : v_(d) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(const char* s) : v_(std::string(s)) {}
  template <class T>
  Value(T*) = delete;  // no silent pointer-to-bool
  template <class E>
    requires std::is_enum_v<E>
  Value(E e) : Value(static_cast<std::underlying_type_t<E>>(e)) {}
  /// Only a Json itself: other types that would convert to Json (enums, containers) do not box.
  template <class J>
    requires std::is_same_v<std::remove_cvref_t<J>, Json>
  Value(J&& json) : v_(std::make_shared<const Json>(std::forward<J>(json))) {}
  Value(std::shared_ptr<const Json> json) : v_(std::move(json)) {}
  template <class T>
    requires std::is_base_of_v<kiosa::Object, T>
  Value(const Handle<T>& h) : v_(Handle<kiosa::Object>(h)) {}
  Value(SharedObject obj) : v_(std::move(obj)) {}
  Value(WeakObject ref) : v_(std::move(ref)) {}
  Value(kiosa::Vec3 v) : v_(v) {}

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool empty() const { return kind() == Kind::Empty; }

  /// Whether as<T>() would succeed.
  template <class T>
  bool is() const;
  /// The value as T (exact or lossless widening); throws ValueTypeError otherwise. Strings and JSON
  /// come back by const reference.
  template <class T>
  decltype(auto) as() const;
  template <class T>
  std::optional<T> tryAs() const {
    if (!is<T>()) return std::nullopt;
    return T(as<T>());
  }

  /// The shared object when the Value holds one, else null.
  const SharedObject* object() const { return std::get_if<SharedObject>(&v_); }
  /// The handle when the Value holds one, else null.
  const Handle<kiosa::Object>* handle() const { return std::get_if<Handle<kiosa::Object>>(&v_); }
  /// The non-owning reference when the Value holds one, else null.
  const WeakObject* reference() const { return std::get_if<WeakObject>(&v_); }
  /// Empty, a dead handle or a reference whose object has gone: the Value stands for nothing.
  bool isNone() const {
    if (const auto* h = handle()) return !h->alive();
    if (const auto* r = reference()) return !r->alive();
    return empty();
  }

  /// The kind's name, or the class name of a registered object: "int", "string", "Zun.X".
  std::string describe() const;

  bool operator==(const Value& o) const;

 private:
  [[noreturn]] void mismatch(const char* wanted) const;

  std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
               std::shared_ptr<const Json>, Handle<kiosa::Object>, SharedObject, WeakObject, kiosa::Vec3>
      v_;
};

const char* kindName(Value::Kind kind);

// ---- typed reads -------------------------------------------------------------------------------

namespace detail {
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
  using target = T;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
}  // namespace detail

template <class T>
bool Value::is() const {
  const Kind k = kind();
  if constexpr (std::is_same_v<T, bool>) {
    return k == Kind::Bool;
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return k == Kind::Int32;
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return k == Kind::Int32 || k == Kind::Int64;
  } else if constexpr (std::is_same_v<T, float>) {
    return k == Kind::Float;
  } else if constexpr (std::is_same_v<T, double>) {
    return k == Kind::Double || k == Kind::Float || k == Kind::Int32;
  } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
    return k == Kind::String;
  } else if constexpr (std::is_same_v<T, Json>) {
    return k == Kind::Json;
  } else if constexpr (std::is_same_v<T, SharedObject>) {
    return k == Kind::Object;
  } else if constexpr (std::is_same_v<T, kiosa::Vec3>) {
    return k == Kind::Vec3;
  } else if constexpr (std::is_enum_v<T>) {
    return k == Kind::Int32 || (sizeof(T) == 8 && k == Kind::Int64);
  } else if constexpr (detail::IsHandle<T>::value) {
    if (k == Kind::Empty) return true;
    if (k != Kind::Handle) return false;
    const auto& h = std::get<Handle<kiosa::Object>>(v_);
    return !h.alive() || h.template as<typename detail::IsHandle<T>::target>().alive();
  } else if constexpr (detail::IsSharedPtr<T>::value) {
    if (k == Kind::Empty) return true;
    return k == Kind::Object &&
           detail::castSharedObject(std::get<SharedObject>(v_), typeid(typename T::element_type)) != nullptr;
  } else {
    static_assert(sizeof(T) == 0, "Value cannot be read as this type");
  }
}

namespace detail {
template <class T>
constexpr const char* readName() {
  if constexpr (std::is_same_v<T, bool>) return "bool";
  else if constexpr (std::is_same_v<T, int32_t>) return "int";
  else if constexpr (std::is_same_v<T, int64_t>) return "long";
  else if constexpr (std::is_same_v<T, float>) return "float";
  else if constexpr (std::is_same_v<T, double>) return "double";
  else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) return "string";
  else if constexpr (std::is_same_v<T, Json>) return "json";
  else if constexpr (std::is_same_v<T, kiosa::Vec3>) return "vector";
  else if constexpr (std::is_enum_v<T>) return "an enum";
  else if constexpr (IsHandle<T>::value) return "a handle of that class";
  else return "an object of that class";
}
}  // namespace detail

template <class T>
decltype(auto) Value::as() const {
  if (!is<T>()) mismatch(detail::readName<T>());
  const Kind k = kind();
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
                std::is_same_v<T, kiosa::Vec3>) {
    return T(std::get<T>(v_));
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return k == Kind::Int32 ? int64_t{std::get<int32_t>(v_)} : std::get<int64_t>(v_);
  } else if constexpr (std::is_same_v<T, double>) {
    if (k == Kind::Int32) return double(std::get<int32_t>(v_));
    if (k == Kind::Float) return double(std::get<float>(v_));
    return double(std::get<double>(v_));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return static_cast<const std::string&>(std::get<std::string>(v_));
  } else if constexpr (std::is_same_v<T, std::string_view>) {
    return std::string_view(std::get<std::string>(v_));
  } else if constexpr (std::is_same_v<T, Json>) {
    return static_cast<const Json&>(*std::get<std::shared_ptr<const Json>>(v_));
  } else if constexpr (std::is_same_v<T, SharedObject>) {
    return static_cast<const SharedObject&>(std::get<SharedObject>(v_));
  } else if constexpr (std::is_enum_v<T>) {
    return k == Kind::Int32 ? static_cast<T>(std::get<int32_t>(v_)) : static_cast<T>(std::get<int64_t>(v_));
  } else if constexpr (detail::IsHandle<T>::value) {
    if (k == Kind::Empty) return T{};
    return std::get<Handle<kiosa::Object>>(v_).template as<typename detail::IsHandle<T>::target>();
  } else {
    if (k == Kind::Empty) return T{};
    const auto& obj = std::get<SharedObject>(v_);
    auto* p = static_cast<typename T::element_type*>(detail::castSharedObject(obj, typeid(typename T::element_type)));
    return T(obj.ptr, p);
  }
}

}  // namespace kiosa::rt
