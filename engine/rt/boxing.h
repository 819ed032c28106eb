#pragma once
// Conversions between Values and the C++ types of members, parameters and results.
//
// Arg<D> reads an argument of decayed type D from a Value by the read rules of Value::as, plus:
//   - other integers (byte, short, uint, ...) read from an int or a long whose value fits;
//   - registered classes by reference (S&, const S&) need a live object whose class derives from
//     S; by pointer (S*) an empty Value, a dead handle or a gone reference gives null;
//   - containers read from a JSON value through the JSON mapping; optionals too, or from an empty
//     Value (nothing) or a Value their element reads from.
// Box<D> turns a result into a Value: integers widen to int or long, enums to their integer,
// engine objects (S*, S&, Handle<S>) to handles, pointers to other registered objects to
// non-owning references (their class must keep a LifeAnchor), shared registered objects to shared objects,
// registered classes returned by value to a shared copy, containers and optionals to JSON.

#include <memory>
#include <span>
#include <tuple>
#include <utility>

#include "engine/rt/json_codec.h"

namespace kiosa::rt::detail {

[[noreturn]] void throwArgumentMismatch(size_t index);

/// The object a Value refers to, seen as S; null if none or of another class. Engine objects are
/// cast by the language (any polymorphic S), shared objects through the registry.
template <class S>
S* objectAs(const Value& v, const Registry& r) {
  if (const Handle<kiosa::Object>* h = v.handle()) {
    if constexpr (std::is_polymorphic_v<S>)
      return dynamic_cast<S*>(h->get());
    else
      return nullptr;
  }
  const ClassInfo* target = r.find<S>();
  if (!target) return nullptr;
  if (const WeakObject* ref = v.reference()) return static_cast<S*>(ref->cls->upcast(ref->get(), *target));
  const SharedObject* obj = v.object();
  if (!obj || !obj->ptr) return nullptr;
  return static_cast<S*>(obj->cls->upcast(obj->ptr.get(), *target));
}

/// `out` read from a JSON value through the JSON mapping; false for another kind or a mismatch.
template <class D>
bool readJsonArg(const Value& v, const Registry& r, D& out) {
  if (v.kind() != Value::Kind::Json) return false;
  JsonContext ctx{r};
  try {
    readValue(v.as<Json>(), out, ctx);
  } catch (const JsonError&) {
    return false;
  }
  return true;
}

template <class D>
struct Arg {
  // Holder: what is kept between the check and the call; read() fills it or returns false.
  using Holder = D;
  static bool read(const Value& v, const Registry& r, Holder& out) {
    if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, int32_t> || std::is_same_v<D, int64_t> ||
                  std::is_floating_point_v<D> || std::is_enum_v<D> || IsHandle<D>::value ||
                  std::is_same_v<D, std::string_view>) {
      if (!v.is<D>()) return false;
      out = v.as<D>();
      return true;
    } else if constexpr (Integer<D>) {
      // Read from int or long: unsigned 32-bit integers box as long.
      if (!v.is<int64_t>() || !std::in_range<D>(v.as<int64_t>())) return false;
      out = static_cast<D>(v.as<int64_t>());
      return true;
    } else if constexpr (IsSharedPtr<D>::value) {
      using S = typename D::element_type;
      if (v.empty()) return out = nullptr, true;
      S* p = objectAs<S>(v, r);
      if (!p || v.kind() != Value::Kind::Object) return false;
      out = D(v.object()->ptr, p);
      return true;
    } else if constexpr (jsonMappable<D>() && !Record<D>) {
      return readJsonArg(v, r, out);
    } else {
      static_assert(sizeof(D) == 0, "this parameter type cannot be read from a Value");
    }
  }
  static D& pass(Holder& h) { return h; }
};

template <>
struct Arg<std::string> {
  using Holder = const std::string*;
  static bool read(const Value& v, const Registry&, Holder& out) {
    if (!v.is<std::string>()) return false;
    out = &v.as<std::string>();
    return true;
  }
  static const std::string& pass(Holder h) { return *h; }
};

template <>
struct Arg<Json> {
  using Holder = const Json*;
  static bool read(const Value& v, const Registry&, Holder& out) {
    if (!v.is<Json>()) return false;
    out = &v.as<Json>();
    return true;
  }
  static const Json& pass(Holder h) { return *h; }
};

template <>
struct Arg<Value> {
  using Holder = const Value*;
  static bool read(const Value& v, const Registry&, Holder& out) { return out = &v, true; }
  static const Value& pass(Holder h) { return *h; }
};

/// std::optional<E>: an empty Value gives nothing, a JSON value maps, any other reads as E.
template <class E>
struct Arg<std::optional<E>> {
  using Holder = std::optional<E>;
  static bool read(const Value& v, const Registry& r, Holder& out) {
    if (v.empty()) return out.reset(), true;
    if constexpr (jsonMappable<Holder>())
      if (v.kind() == Value::Kind::Json) return readJsonArg(v, r, out);
    typename Arg<E>::Holder h{};
    if (!Arg<E>::read(v, r, h)) return false;
    out.emplace(Arg<E>::pass(h));
    return true;
  }
  static Holder& pass(Holder& h) { return h; }
};

/// S&, const S& or S by value: a live object is required.
template <Record S>
struct Arg<S> {
  using Holder = S*;
  static bool read(const Value& v, const Registry& r, Holder& out) { return (out = objectAs<S>(v, r)) != nullptr; }
  static S& pass(Holder h) { return *h; }
};

/// S*: an empty Value gives null.
template <class S>
  requires std::is_class_v<S>
struct Arg<S*> {
  using Holder = S*;
  static bool read(const Value& v, const Registry& r, Holder& out) {
    using C = std::remove_cv_t<S>;
    if (v.isNone()) return out = nullptr, true;
    return (out = objectAs<C>(v, r)) != nullptr;
  }
  static S* pass(Holder h) { return h; }
};

/// Whether a member of type D can be set from an argument read by Arg<D>.
template <class D>
constexpr bool assignableFromArg() {
  if constexpr (std::is_same_v<typename Arg<D>::Holder, D>)
    return std::is_move_assignable_v<D>;
  else
    return std::is_copy_assignable_v<D>;
}

/// target = the argument; an owned holder is moved from, a referenced argument copied.
template <class D>
void assignFromArg(D& target, typename Arg<D>::Holder& h) {
  if constexpr (std::is_same_v<typename Arg<D>::Holder, D>)
    target = std::move(h);
  else
    target = Arg<D>::pass(h);
}

template <class D>
Value box(D&& x, const Registry& r) {
  using T = std::remove_cvref_t<D>;
  if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                std::is_same_v<T, std::string_view> || std::is_same_v<T, Json> || std::is_same_v<T, Value>) {
    return Value(std::forward<D>(x));
  } else if constexpr (std::is_enum_v<T>) {
    return Value(static_cast<std::underlying_type_t<T>>(x));
  } else if constexpr (IsHandle<T>::value) {
    return Value(x);
  } else if constexpr (std::is_pointer_v<T>) {
    using S = std::remove_cv_t<std::remove_pointer_t<T>>;
    static_assert(Record<S>, "only pointers to engine objects and registered classes box");
    if constexpr (EngineObject<S>)
      return Value(Handle<kiosa::Object>(x));
    else
      return r.boxRef(const_cast<S*>(x));
  } else if constexpr (IsSharedPtr<T>::value) {
    return r.box(x);
  } else if constexpr (EngineObject<T>) {
    return Value(Handle<kiosa::Object>(&x));
  } else if constexpr (Record<T>) {
    static_assert(std::is_copy_constructible_v<T>, "a record returned by value must be copyable to box");
    return r.box(std::make_shared<T>(std::forward<D>(x)));
  } else {
    JsonContext ctx{r};
    return Value(writeValue(x, ctx));
  }
}

/// Reads every argument (throwing an argument mismatch before any call), then calls `call` with
/// the converted arguments and boxes its result.
template <class... A, class Call, size_t... I>
Value callWithArgs([[maybe_unused]] std::span<const Value> args, [[maybe_unused]] const Registry& r, Call&& call, std::index_sequence<I...>) {
  static_assert(((!std::is_lvalue_reference_v<A> || std::is_const_v<std::remove_reference_t<A>> ||
                  Record<std::remove_cvref_t<A>>) && ...),
                "non-const reference parameters are only allowed for registered classes");
  static_assert((!std::is_rvalue_reference_v<A> && ...), "rvalue reference parameters are not supported");
  std::tuple<typename Arg<std::decay_t<A>>::Holder...> holders{};
  ((Arg<std::decay_t<A>>::read(args[I], r, std::get<I>(holders)) || (throwArgumentMismatch(I), false)), ...);
  using R = decltype(call(Arg<std::decay_t<A>>::pass(std::get<I>(holders))...));
  if constexpr (std::is_void_v<R>) {
    call(Arg<std::decay_t<A>>::pass(std::get<I>(holders))...);
    return {};
  } else {
    return box(call(Arg<std::decay_t<A>>::pass(std::get<I>(holders))...), r);
  }
}

}  // namespace kiosa::rt::detail
