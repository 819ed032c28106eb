#pragma once
// The type registry: classes by full name ("Zun.AdsCommon", "config_local") and by C++ type, with
// their members and methods, so that code can create a class named in data, call a method named
// in text with boxed arguments, and map objects to JSON.
//
// Filling. Every library has one explicit `registerTypes(Registry&)` (engine/rt's own registers
// the math types); the application calls them in a fixed order, lowest layer first, before any
// lookup; tests call the ones they need on a registry of their own. Nothing registers from a static
// initialiser. A base class or interface is registered before the classes that name it. Call the
// functions qualified (kiosa::rt::registerTypes(r), Zun::registerTypes(r)): argument-dependent
// lookup sees all of them. Each of them begins with firstRegistration, so calling it twice is safe.
//
// Which registry. Everything in engine/rt takes the registry as an argument and keeps no hidden
// state. For code whose callers cannot pass one (static lookups by name in the kernel, host
// callbacks), there is one process-wide instance, registry(), emptied by resetRegistry() (test
// fixtures, shutdown). It is filled on the main thread at start-up and read-only afterwards; reads
// from any thread are then safe.
//
// Typical use:
//   const ClassInfo& c = reg.get("Zun.AdsCommon");
//   OwnedObject o = c.create();                                 // "create the class named X"
//   reg.invoke(o.ref(), "onVideoCompleted", {Value("reward")}); // "invoke M of O by name"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/rt/class_info.h"

namespace kiosa::rt {

template <class T>
class ClassBuilder;

class Registry {
 public:
  Registry() = default;
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  /// Starts the registration of T under `fullName`; defined in class_builder.h. Throws
  /// RegistryError when the name or the C++ type is already registered.
  template <class T>
  ClassBuilder<T> add(std::string_view fullName);
  /// Continues the registration of an already registered T: a later layer adds the members that
  /// need its own types. Throws RegistryError when T is not registered.
  template <class T>
  ClassBuilder<T> extend();
  /// Gives an enum a name for signatures and inspectors and, when given, its members' names: JSON
  /// then writes a value as its member's name and reads either the name or the integer.
  template <class E>
  void addEnum(std::string_view fullName, std::initializer_list<std::pair<std::string_view, E>> members = {}) {
    static_assert(std::is_enum_v<E>);
    enumNames_[typeid(E)] = std::string(fullName);
    if (members.size() == 0) return;
    std::vector<std::pair<std::string, int64_t>>& named = enumMembers_[typeid(E)];
    named.clear();
    for (const auto& [name, value] : members) named.emplace_back(std::string(name), static_cast<int64_t>(value));
  }
  /// The name of the member holding `value`; null when the enum has no member names or no such member.
  const std::string* enumMemberName(std::type_index type, int64_t value) const;
  /// The value of the member named `name`; nothing when the enum has no member of that name.
  std::optional<int64_t> enumMemberValue(std::type_index type, std::string_view name) const;

  /// True the first time a library's registration function asks under `group` on this registry,
  /// false afterwards: a second call of that function returns at once and leaves its classes alone.
  bool firstRegistration(std::string_view group);

  const ClassInfo* find(std::string_view fullName) const;
  const ClassInfo* find(std::type_index type) const;
  template <class T>
  const ClassInfo* find() const { return find(typeid(T)); }
  /// As find, but throws RegistryError naming what is missing.
  const ClassInfo& get(std::string_view fullName) const;
  template <class T>
  const ClassInfo& get() const { return get(typeid(T)); }
  const ClassInfo& get(std::type_index type) const;

  /// Every class, in registration order.
  std::span<const ClassInfo* const> all() const { return order_; }

  /// The dynamic class of a polymorphic object (typeid); null when that class is not registered.
  template <class T>
    requires std::is_polymorphic_v<T>
  const ClassInfo* classOf(const T& obj) const {
    return find(typeid(obj));
  }
  /// A reference to `obj` under its dynamic class when that is registered, else under T. Throws
  /// RegistryError when neither is registered. A null pointer gives an empty reference.
  template <class T>
  ObjectRef ref(T* obj) const;
  /// The object a Value holds (handle, shared object or reference); empty for an empty Value or a dead handle.
  /// Throws ValueTypeError for other kinds.
  ObjectRef ref(const Value& v) const;
  /// Boxes a shared object under its dynamic class (or T); a null pointer boxes as empty.
  template <class T>
  Value box(std::shared_ptr<T> obj) const;
  /// A non-owning reference to an object whose class keeps a LifeAnchor (Value::Kind::Ref); empty
  /// for a null object or one whose anchor has ended. Throws RegistryError for a class without an
  /// anchor: nothing would tell when the object goes.
  Value boxRef(ObjectRef obj) const;
  template <class T>
  Value boxRef(T* obj) const { return boxRef(ref(obj)); }

  /// Creates the class named `fullName` with its parameterless factory. Throws RegistryError.
  OwnedObject create(std::string_view fullName) const { return get(fullName).create(); }

  /// Calls the method named `method` of the target's class (or the nearest base declaring it).
  /// Throws InvocationError: NotFound, Ambiguous (overloads), or any refusal of MethodInfo::invoke.
  Value invoke(ObjectRef target, std::string_view method, std::span<const Value> args) const;
  Value invoke(ObjectRef target, std::string_view method, std::initializer_list<Value> args) const {
    return invoke(target, method, std::span<const Value>(args.begin(), args.size()));
  }

  /// The display name of a type: fixed names, registered class and enum names, "List<int>".
  std::string typeName(const TypeInfo& type) const;

  void clear();

 private:
  template <class>
  friend class ClassBuilder;
  ClassInfo& insert(std::string_view fullName, std::type_index type);

  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  std::vector<std::unique_ptr<ClassInfo>> classes_;
  std::vector<const ClassInfo*> order_;
  std::unordered_map<std::string, const ClassInfo*, NameHash, std::equal_to<>> byName_;
  std::unordered_map<std::type_index, const ClassInfo*> byType_;
  std::unordered_map<std::type_index, std::string> enumNames_;
  std::unordered_map<std::type_index, std::vector<std::pair<std::string, int64_t>>> enumMembers_;
  std::unordered_set<std::string, NameHash, std::equal_to<>> groups_;
};

/// The process-wide registry (see the header comment).
Registry& registry();
void resetRegistry();

/// Registers the engine's own types: the abstract bases kiosa.Object, kiosa.Component and
/// kiosa.Behaviour (property "enabled"), and the value types kiosa.Vec2, kiosa.Vec3, kiosa.Vec4,
/// kiosa.Quat, kiosa.Color, kiosa.Rect (public fields x, y, z, w / r, g, b, a / x, y, width, height)
/// and kiosa.Mat4 (property "elements": sixteen numbers, column-major).
void registerTypes(Registry& r);

// ---- templates ---------------------------------------------------------------------------------

template <class T>
ObjectRef Registry::ref(T* obj) const {
  using C = std::remove_cv_t<T>;
  if (!obj) return {};
  if constexpr (std::is_polymorphic_v<C>) {
    if (const ClassInfo* dyn = find(typeid(*obj)))
      return {const_cast<void*>(dynamic_cast<const void*>(obj)), dyn};
  }
  return {const_cast<C*>(obj), &get<C>()};
}

template <class T>
Value Registry::box(std::shared_ptr<T> obj) const {
  if (!obj) return {};
  ObjectRef r = ref(obj.get());
  return SharedObject{std::shared_ptr<void>(obj, r.ptr), r.cls};
}

template <class T>
bool ClassInfo::derivesFrom() const {
  const ClassInfo* other = registry_->find<T>();
  return other && derivesFrom(*other);
}

template <class B>
std::unique_ptr<B> OwnedObject::into() && {
  const ClassInfo& target = cls->registry().template get<B>();
  void* p = cls->upcast(ptr.get(), target);
  if (!p) throw RegistryError(cls->fullName() + " does not derive from " + target.fullName());
  if constexpr (!std::has_virtual_destructor_v<B>) {
    if (&target != cls)
      throw RegistryError(target.fullName() + " has no virtual destructor; cannot own a " + cls->fullName());
  }
  ptr.release();
  return std::unique_ptr<B>(static_cast<B*>(p));
}

}  // namespace kiosa::rt
