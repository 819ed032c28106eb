/*
 * Turns C++ types and member pointers into the type-erased entries of a ClassInfo. Each call on
 * the builder writes its entry at once, filling it with type facts and with pointers to static
 * thunks instantiated for that member; for fields and properties the member pointer itself is
 * stored behind access_, and the thunk casts it back. At run time a thunk receives an untyped
 * object pointer, casts it to T and then to the declaring class, and converts values with Arg, box
 * or the JSON mapping. Bases and interfaces have to be registered first, since their ClassInfo is
 * looked up immediately.
 */
#pragma once
// Fluent registration of a class, its bases, flags, members and methods:
//
//   r.add<AdsCommon>("Zun.AdsCommon").base<ModuleAbstract>().implements<IAdsCommon>().constructible()
//       .field("iPriority", &ModuleAbstract::iPriority)
//       .property("Name", &AdsCommon::Name, &AdsCommon::SetName)   // read-write
//       .property("Count", &AdsCommon::Count)                      // read-only
//       .method("onVideoCompleted", &AdsCommon::onVideoCompleted, kiosa::rt::HostCallable);
//
// Members may be declared in a base class of T (a member pointer of the base). Overloaded methods
// are registered one by one, picking each with static_cast. Flags: HostCallable, ClickHandler,
// NonPublic (visibility; non-public members are left out of JSON mapping).

#include <concepts>
#include <memory>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/core/scene_object.h"
#include "engine/rt/boxing.h"
#include "engine/rt/registry.h"

namespace kiosa::rt {

namespace detail {

// Splits a member function pointer type into result, class and parameter tuple. The primary
// template has no definition, so an unsupported form, such as a ref-qualified function, fails to
// compile. Since const and noexcept are part of the pointer's type, each combination needs its own
// specialization and inherits the plain one.
template <class F>
struct MemberFunction;
template <class R, class C, class... A>
struct MemberFunction<R (C::*)(A...)> {
  using Ret = R;
  using Class = C;
  using Args = std::tuple<A...>;
};
template <class R, class C, class... A>
struct MemberFunction<R (C::*)(A...) const> : MemberFunction<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MemberFunction<R (C::*)(A...) noexcept> : MemberFunction<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MemberFunction<R (C::*)(A...) const noexcept> : MemberFunction<R (C::*)(A...)> {};

// The same split for pointers to free and static functions. A lambda object does not match unless
// it is first converted to a function pointer.
template <class F>
struct FreeFunction;
template <class R, class... A>
struct FreeFunction<R (*)(A...)> {
  using Ret = R;
  using Args = std::tuple<A...>;
};
template <class R, class... A>
struct FreeFunction<R (*)(A...) noexcept> : FreeFunction<R (*)(A...)> {};

template <class Tuple>
struct ParamTypes;
template <class... A>
struct ParamTypes<std::tuple<A...>> {
  // Const and references are stripped, so a `const std::string&` parameter is listed as
  // std::string. An empty parameter list gives an empty vector.
  static std::vector<const TypeInfo*> list() { return {&typeOf<std::remove_cvref_t<A>>()...}; }
};

template <class F>
using FirstArg = std::remove_cvref_t<std::tuple_element_t<0, typename F::Args>>;

/// A handle or a pointer to an engine object: an element of a list of objects.
template <class E>
constexpr bool objectElement() {
  if constexpr (IsHandle<E>::value) return true;
  else if constexpr (std::is_pointer_v<E>) return EngineObject<std::remove_cv_t<std::remove_pointer_t<E>>>;
  else return false;
}

/// Containers box and read through JSON; one of elements without a JSON form has no Value form.
template <class D>
constexpr bool hasValueForm() {
  if constexpr (IsVector<D>::value || IsOptional<D>::value || KeyedMap<D>) return jsonMappable<D>();
  else return true;
}

}  // namespace detail

// Holds only a reference to the ClassInfo, and there is no final build step: if a call in a chain
// throws, what the earlier calls registered stays in place.
template <class T>
class ClassBuilder {
 public:
  // The anchor thunk is set only when lifeAnchor() can be called on a const T and returns exactly
  // `const LifeAnchor&`. For other classes anchorOf() is not used, so it is not instantiated and T
  // still compiles.
  explicit ClassBuilder(ClassInfo& c) : c_(c) {
    if constexpr (requires(const T& t) {
                    { t.lifeAnchor() } -> std::same_as<const LifeAnchor&>;
                  })
      c_.anchorOf_ = &anchorOf;
  }

  // Accepts one base per class; a second call throws. The cast is stored beside the ClassInfo
  // because the base part of an object may lie at another address than the object itself.
  template <class B>
  ClassBuilder& base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "base<B>: B must be a base class of T");
    if (c_.base_.cls) throw RegistryError(c_.fullName_ + " already has a base class");
    c_.base_ = {&registered<B>("base class"), &upcast<B>};
    return *this;
  }

  // May be called once per interface. Both lists are appended together and keep the same order;
  // only interfaceLinks_ carries the cast needed to reach the interface part.
  template <class I>
  ClassBuilder& implements() {
    static_assert(std::is_base_of_v<I, T> && !std::is_same_v<I, T>, "implements<I>: I must be a base class of T");
    const ClassInfo& i = registered<I>("interface");
    c_.interfaceLinks_.push_back({&i, &upcast<I>});
    c_.interfaceList_.push_back(&i);
    return *this;
  }

  /// A parameterless factory (create()). Components are not created alone: see component().
  ClassBuilder& constructible() {
    static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                  "constructible(): T needs a public parameterless constructor");
    static_assert(!std::is_base_of_v<kiosa::Component, T>,
                  "constructible(): a component is added to a scene object; use component()");
    c_.factory_ = &make;
    return *this;
  }
  // Clearing the adder here, and testing abstract_ in component(), makes the two calls independent
  // of order: component().abstract() removes the adder, abstract().component() does not set it.
  ClassBuilder& abstract() { return c_.abstract_ = true, c_.adder_ = nullptr, *this; }
  ClassBuilder& interface() { return c_.interface_ = true, *this; }
  /// A component class; unless abstract, addTo(SceneObject&) adds one with its parameterless
  /// constructor.
  ClassBuilder& component() {
    static_assert(std::is_base_of_v<kiosa::Component, T>, "component(): T must derive from kiosa::Component");
    c_.component_ = true;
    // The outer test is on the C++ type, the inner one on the registered flag, since a class may
    // be marked abstract although C++ could construct it.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      if (!c_.abstract_) c_.adder_ = &addComponent;
    return *this;
  }

  /// An instance field, possibly declared in a base class C of T.
  template <class C, class M>
  ClassBuilder& field(std::string_view name, M C::*ptr, uint32_t flags = NoFlags) {
    static_assert(std::is_base_of_v<C, T>, "field: the member must belong to T or a base of T");
    using D = std::remove_cv_t<M>;
    MemberInfo& m = member(c_.fields_, name, MemberInfo::Kind::Field, flags, false, typeOf<D>());
    // Stored without its type, so a thunk must be instantiated with the same C and M as here to
    // cast it back correctly.
    m.access_ = std::make_shared<M C::*const>(ptr);
    // Taking a thunk's address instantiates it. This test keeps box() and Arg from being
    // instantiated for a container whose elements have no JSON form; such a field gets neither
    // getter nor setter, but a vector may still get list access below.
    if constexpr (detail::hasValueForm<D>()) {
      m.getter_ = &fieldGet<C, M>;
      if constexpr (!std::is_const_v<M> && detail::assignableFromArg<D>()) m.setter_ = &fieldSet<C, M>;
    }
    // A const member can be written out but not read in, so it gets a JSON writer and no reader,
    // just as it gets no setter above.
    if constexpr (detail::jsonMappable<D>()) {
      m.jsonWriter_ = &fieldWrite<C, M>;
      if constexpr (!std::is_const_v<M>) m.jsonReader_ = &fieldRead<C, M>;
    }
    if constexpr (detail::IsVector<D>::value && !std::is_const_v<M>) addListThunks<C, M>(m);
    return *this;
  }

  template <class M>
  ClassBuilder& staticField(std::string_view name, M* ptr, uint32_t flags = NoFlags) {
    using D = std::remove_cv_t<M>;
    // Static fields get Value access only; no JSON or list thunks are set for them.
    MemberInfo& m = member(c_.fields_, name, MemberInfo::Kind::Field, flags, true, typeOf<D>());
    m.access_ = std::make_shared<M* const>(ptr);
    m.getter_ = &staticFieldGet<M>;
    if constexpr (!std::is_const_v<M> && detail::assignableFromArg<D>()) m.setter_ = &staticFieldSet<M>;
    return *this;
  }

  /// A read-only property: a getter member function.
  template <class G>
    requires std::is_member_function_pointer_v<G>
  ClassBuilder& property(std::string_view name, G getter, uint32_t flags = NoFlags) {
    // Passing nullptr makes S std::nullptr_t, which addProperty() tests at compile time to leave
    // the property read-only.
    return addProperty(name, getter, nullptr, flags);
  }
  /// A read-write property: a getter and a setter member function.
  template <class G, class S>
    requires std::is_member_function_pointer_v<G> && std::is_member_function_pointer_v<S>
  ClassBuilder& property(std::string_view name, G getter, S setter, uint32_t flags = NoFlags) {
    return addProperty(name, getter, setter, flags);
  }
  /// A static property: a free or static getter, and optionally a setter.
  template <class G>
  ClassBuilder& staticProperty(std::string_view name, G getter, uint32_t flags = NoFlags) {
    return addStaticProperty(name, getter, nullptr, flags);
  }
  // The pointer requirement keeps a flags argument in third place from being taken for a setter.
  template <class G, class S>
    requires std::is_pointer_v<S>
  ClassBuilder& staticProperty(std::string_view name, G getter, S setter, uint32_t flags = NoFlags) {
    return addStaticProperty(name, getter, setter, flags);
  }

  template <class F>
    requires std::is_member_function_pointer_v<F>
  ClassBuilder& method(std::string_view name, F fn, uint32_t flags = NoFlags) {
    using Tr = detail::MemberFunction<F>;
    using C = typename Tr::Class;
    static_assert(std::is_base_of_v<C, T>, "method: the member function must belong to T or a base of T");
    MethodInfo& mi = newMethod<Tr>(name, flags, false);
    // The closure outlives the builder, so it captures the registry's address and the function
    // pointer by value, not the builder.
    const Registry* reg = &c_.registry();
    mi.invoker_ = [fn, reg](void* self, std::span<const Value> args) {
      C& obj = static_cast<C&>(*static_cast<T*>(self));
      // decltype(auto) preserves a reference result. A method returning an engine object by
      // reference is then boxed as a handle to that very object, not to a temporary copy.
      return callTuple<typename Tr::Args>(args, *reg, [&](auto&&... xs) -> decltype(auto) {
        return (obj.*fn)(std::forward<decltype(xs)>(xs)...);
      });
    };
    return *this;
  }

  template <class F>
  ClassBuilder& staticMethod(std::string_view name, F fn, uint32_t flags = NoFlags) {
    using Tr = detail::FreeFunction<F>;
    MethodInfo& mi = newMethod<Tr>(name, flags, true);
    const Registry* reg = &c_.registry();
    // The object pointer is ignored, so null will do for a static method.
    mi.invoker_ = [fn, reg](void*, std::span<const Value> args) {
      return callTuple<typename Tr::Args>(args, *reg, [&](auto&&... xs) -> decltype(auto) {
        return fn(std::forward<decltype(xs)>(xs)...);
      });
    };
    return *this;
  }

 private:
  // ---- registration helpers ----

  template <class B>
  const ClassInfo& registered(const char* role) const {
    const ClassInfo* b = c_.registry().template find<B>();
    if (!b) throw RegistryError("the " + std::string(role) + " of " + c_.fullName_ + " is not registered; register it first");
    return *b;
  }

  // The name is checked before anything is appended, so a duplicate leaves the list unchanged. The
  // returned reference points into a vector and holds only until the next member is added; callers
  // finish filling the entry before they return.
  MemberInfo& member(std::vector<MemberInfo>& list, std::string_view name, MemberInfo::Kind kind, uint32_t flags,
                     bool isStatic, const TypeInfo& type) {
    if (c_.declaredMember(name))
      throw RegistryError(c_.fullName_ + " already has a member named " + std::string(name));
    MemberInfo& m = list.emplace_back();
    m.name_ = std::string(name);
    m.kind_ = kind;
    m.visibility_ = (flags & NonPublic) ? Visibility::NonPublic : Visibility::Public;
    m.static_ = isStatic;
    m.type_ = &type;
    m.declaring_ = &c_;
    return m;
  }

  // Names are not checked for duplicates, because overloads are separate entries under one name.
  // Unlike member(), this keeps the full flags as well as the visibility.
  template <class Tr>
  MethodInfo& newMethod(std::string_view name, uint32_t flags, bool isStatic) {
    MethodInfo& mi = c_.methods_.emplace_back();
    mi.name_ = std::string(name);
    mi.visibility_ = (flags & NonPublic) ? Visibility::NonPublic : Visibility::Public;
    mi.static_ = isStatic;
    mi.flags_ = flags;
    mi.return_ = &typeOf<std::remove_cvref_t<typename Tr::Ret>>();
    mi.params_ = detail::ParamTypes<typename Tr::Args>::list();
    mi.declaring_ = &c_;
    return mi;
  }

  // The null tuple pointer is never dereferenced; it only lets the lambda deduce the parameter
  // pack. For std::tuple<int, const std::string&> that gives two types and the indexes 0 and 1.
  // The indexes come from the parameters and not from args.size(), so the caller must supply a
  // Value for each parameter.
  template <class Args, class Call>
  static Value callTuple(std::span<const Value> args, const Registry& r, Call&& call) {
    return [&]<class... A>(std::tuple<A...>*) {
      return detail::callWithArgs<A...>(args, r, call, std::index_sequence_for<A...>{});
    }(static_cast<Args*>(nullptr));
  }

  // `p` must be the address of a T. A cast from void* adjusts nothing, so it goes through T*
  // first: if B lies 8 bytes into T, 0x1000 becomes 0x1008. Casting straight to B* would keep
  // 0x1000.
  template <class B>
  static void* upcast(void* p) {
    return static_cast<B*>(static_cast<T*>(p));
  }
  static void destroy(void* p) { std::default_delete<T>{}(static_cast<T*>(p)); }
  static const LifeAnchor& anchorOf(const void* p) { return static_cast<const T*>(p)->lifeAnchor(); }
  static kiosa::Component* addComponent(kiosa::SceneObject& o) {
    if constexpr (std::is_base_of_v<kiosa::Component, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      return o.addComponent<T>();
    else
      return nullptr;
  }
  // A unique_ptr to void cannot know how to delete its object, so ownership is handed over
  // together with destroy(), which restores the type.
  static std::unique_ptr<void, OwnedObject::Deleter> make() { return {std::make_unique<T>().release(), &destroy}; }

  // ---- field thunks ----

  template <class C, class M>
  static M& fieldOf(const MemberInfo& m, const void* self) {
    // Serves both reading and writing thunks, hence the const_cast; a thunk that was given a const
    // object must only read through the result. The cast to C reaches members declared in a base
    // of T.
    auto ptr = *static_cast<M C::* const*>(m.access_.get());
    return static_cast<C&>(*static_cast<T*>(const_cast<void*>(self))).*ptr;
  }
  template <class C, class M>
  static Value fieldGet(const MemberInfo& m, const void* self) {
    return detail::box(fieldOf<C, M>(m, self), m.declaring_->registry());
  }
  template <class C, class M>
  static bool fieldSet(const MemberInfo& m, void* self, const Value& v) {
    using D = std::remove_cv_t<M>;
    // The value is converted completely before the field is touched, so a mismatch returns false
    // and leaves the old value. For a uint8_t field, 300 fails the range check in Arg and the
    // field stays as it was.
    typename detail::Arg<D>::Holder h{};
    if (!detail::Arg<D>::read(v, m.declaring_->registry(), h)) return false;
    detail::assignFromArg<D>(fieldOf<C, M>(m, self), h);
    return true;
  }
  template <class C, class M>
  static Json fieldWrite(const MemberInfo& m, const void* self, JsonContext& ctx) {
    return writeValue<std::remove_cv_t<M>>(fieldOf<C, M>(m, self), ctx);
  }
  template <class C, class M>
  static void fieldRead(const MemberInfo& m, void* self, const Json& j, JsonContext& ctx) {
    // Reads straight into the field, with no copy in between as propertyRead() has.
    readValue(j, fieldOf<C, M>(m, self), ctx);
  }

  template <class C, class M>
  static void addListThunks(MemberInfo& m) {
    using E = typename M::value_type;
    // Objects are exchanged as Values one element at a time, while records are exposed by address
    // so that their members can be filled in place. A vector of handles takes the first branch, a
    // vector of plain registered structs the second. For other elements, such as int, no list
    // access is set and the vector is handled as a whole.
    if constexpr (detail::objectElement<E>()) {
      m.list_.kind = MemberInfo::ListKind::Objects;
      m.list_.get = &listGet<C, M>;
      m.list_.set = &listSet<C, M>;
    } else if constexpr (detail::Record<E> && !detail::EngineObject<E>) {
      m.list_.kind = MemberInfo::ListKind::Records;
      m.list_.at = &listAt<C, M>;
    } else {
      return;
    }
    m.list_.size = &listSize<C, M>;
    m.list_.resize = &listResize<C, M>;
  }
  template <class C, class M>
  static size_t listSize(const MemberInfo& m, const void* self) {
    return fieldOf<C, M>(m, self).size();
  }
  template <class C, class M>
  static void listResize(const MemberInfo& m, void* self, size_t n) {
    // Growing appends value-initialized elements and shrinking drops them from the end. Either may
    // invalidate addresses obtained from listAt().
    fieldOf<C, M>(m, self).resize(n);
  }
  template <class C, class M>
  static Value listGet(const MemberInfo& m, const void* self, size_t i) {
    // The index is not checked here; callers keep it below listSize().
    return detail::box(fieldOf<C, M>(m, self)[i], m.declaring_->registry());
  }
  template <class C, class M>
  static bool listSet(const MemberInfo& m, void* self, size_t i, const Value& v) {
    using E = typename M::value_type;
    typename detail::Arg<E>::Holder h{};
    // A mismatch returns false and keeps the element; the others are not affected either way.
    if (!detail::Arg<E>::read(v, m.declaring_->registry(), h)) return false;
    detail::assignFromArg<E>(fieldOf<C, M>(m, self)[i], h);
    return true;
  }
  template <class C, class M>
  static void* listAt(const MemberInfo& m, void* self, size_t i) {
    // The address is good only until the list is resized or reassigned.
    return &fieldOf<C, M>(m, self)[i];
  }

  template <class M>
  static M& staticOf(const MemberInfo& m) {
    // Two steps: access_ points to a stored M*, and that pointer leads to the variable.
    return **static_cast<M* const*>(m.access_.get());
  }
  template <class M>
  static Value staticFieldGet(const MemberInfo& m, const void*) {
    return detail::box(staticOf<M>(m), m.declaring_->registry());
  }
  template <class M>
  static bool staticFieldSet(const MemberInfo& m, void*, const Value& v) {
    using D = std::remove_cv_t<M>;
    typename detail::Arg<D>::Holder h{};
    if (!detail::Arg<D>::read(v, m.declaring_->registry(), h)) return false;
    detail::assignFromArg<D>(staticOf<M>(m), h);
    return true;
  }

  // ---- property thunks ----

  template <class G, class S>
  struct Accessors {
    // Getter and setter share one object because a MemberInfo has a single access_ pointer.
    G get;
    S set;  // std::nullptr_t: read-only
  };

  template <class G, class S>
  ClassBuilder& addProperty(std::string_view name, G getter, S setter, uint32_t flags) {
    using GT = detail::MemberFunction<G>;
    using D = std::remove_cvref_t<typename GT::Ret>;
    static_assert(std::is_base_of_v<typename GT::Class, T>, "property: the getter must belong to T or a base of T");
    static_assert(std::tuple_size_v<typename GT::Args> == 0, "property: the getter takes no arguments");
    MemberInfo& m = member(c_.properties_, name, MemberInfo::Kind::Property, flags, false, typeOf<D>());
    m.access_ = std::make_shared<const Accessors<G, S>>(Accessors<G, S>{getter, setter});
    m.getter_ = &propertyGet<G, S>;
    if constexpr (detail::jsonMappable<D>()) m.jsonWriter_ = &propertyWrite<G, S>;
    if constexpr (!std::is_null_pointer_v<S>) {
      using ST = detail::MemberFunction<S>;
      static_assert(std::is_base_of_v<typename ST::Class, T>, "property: the setter must belong to T or a base of T");
      static_assert(std::tuple_size_v<typename ST::Args> == 1, "property: the setter takes one argument");
      // Compared without const and references, so a getter returning `const std::string&` pairs
      // with a setter taking std::string. propertyRead() relies on this when it passes the
      // getter's type to the setter.
      static_assert(std::is_same_v<detail::FirstArg<ST>, D>, "property: the setter takes the getter's type");
      m.setter_ = &propertySet<G, S>;
      // Reading JSON needs a copy of the current value to work on, so a type that cannot be copied
      // gets no reader even though it may have a setter.
      if constexpr (detail::jsonMappable<D>() && std::is_copy_constructible_v<D>) m.jsonReader_ = &propertyRead<G, S>;
    }
    return *this;
  }

  template <class G, class S>
  static const Accessors<G, S>& accessors(const MemberInfo& m) {
    return *static_cast<const Accessors<G, S>*>(m.access_.get());
  }
  // The class is taken from the function pointer, so getter and setter may be declared in
  // different bases of T and each gets the matching cast.
  template <class G>
  static auto& ownerOf(const void* self) {
    return static_cast<typename detail::MemberFunction<G>::Class&>(*static_cast<T*>(const_cast<void*>(self)));
  }
  template <class G, class S>
  static Value propertyGet(const MemberInfo& m, const void* self) {
    return detail::box((ownerOf<G>(self).*accessors<G, S>(m).get)(), m.declaring_->registry());
  }
  template <class G, class S>
  static bool propertySet(const MemberInfo& m, void* self, const Value& v) {
    using D = detail::FirstArg<detail::MemberFunction<S>>;
    // The setter runs only after a successful conversion. True means that it was called, not that
    // it accepted the value.
    typename detail::Arg<D>::Holder h{};
    if (!detail::Arg<D>::read(v, m.declaring_->registry(), h)) return false;
    (ownerOf<S>(self).*accessors<G, S>(m).set)(detail::Arg<D>::pass(h));
    return true;
  }
  template <class G, class S>
  static Json propertyWrite(const MemberInfo& m, const void* self, JsonContext& ctx) {
    using D = std::remove_cvref_t<typename detail::MemberFunction<G>::Ret>;
    return writeValue<D>((ownerOf<G>(self).*accessors<G, S>(m).get)(), ctx);
  }
  template <class G, class S>
  static void propertyRead(const MemberInfo& m, void* self, const Json& j, JsonContext& ctx) {
    using D = std::remove_cvref_t<typename detail::MemberFunction<G>::Ret>;
    D value = (ownerOf<G>(self).*accessors<G, S>(m).get)();  // start from the current value
    // Works on the local copy, so if reading throws, the setter has not run and the property is
    // not half updated.
    readValue(j, value, ctx);
    (ownerOf<S>(self).*accessors<G, S>(m).set)(std::move(value));
  }

  template <class G, class S>
  ClassBuilder& addStaticProperty(std::string_view name, G getter, S setter, uint32_t flags) {
    using GT = detail::FreeFunction<G>;
    using D = std::remove_cvref_t<typename GT::Ret>;
    static_assert(std::tuple_size_v<typename GT::Args> == 0, "staticProperty: the getter takes no arguments");
    // Static properties get Value access but no JSON thunks. Their accessors are plain function
    // pointers, called without an object.
    MemberInfo& m = member(c_.properties_, name, MemberInfo::Kind::Property, flags, true, typeOf<D>());
    m.access_ = std::make_shared<const Accessors<G, S>>(Accessors<G, S>{getter, setter});
    m.getter_ = &staticPropertyGet<G, S>;
    if constexpr (!std::is_null_pointer_v<S>) {
      static_assert(std::is_same_v<detail::FirstArg<detail::FreeFunction<S>>, D>,
                    "staticProperty: the setter takes the getter's type");
      m.setter_ = &staticPropertySet<G, S>;
    }
    return *this;
  }
  template <class G, class S>
  static Value staticPropertyGet(const MemberInfo& m, const void*) {
    return detail::box(accessors<G, S>(m).get(), m.declaring_->registry());
  }
  template <class G, class S>
  static bool staticPropertySet(const MemberInfo& m, void*, const Value& v) {
    using D = detail::FirstArg<detail::FreeFunction<S>>;
    typename detail::Arg<D>::Holder h{};
    if (!detail::Arg<D>::read(v, m.declaring_->registry(), h)) return false;
    accessors<G, S>(m).set(detail::Arg<D>::pass(h));
    return true;
  }

  // Owned by the registry, which must outlive the builder.
  ClassInfo& c_;
};

// Defined here because it needs the complete ClassBuilder, so code that calls add() or extend()
// has to include this header.
template <class T>
ClassBuilder<T> Registry::add(std::string_view fullName) {
  return ClassBuilder<T>(insert(fullName, typeid(T)));
}

// Reopens a registered class to append to it. The earlier rules still hold: a member name already
// declared, or a second base, throws.
template <class T>
ClassBuilder<T> Registry::extend() {
  // The registry owns its classes as non-const objects; lookups only hand them out as const.
  return ClassBuilder<T>(const_cast<ClassInfo&>(get<T>()));
}

}  // namespace kiosa::rt
