#pragma once
// What the registry knows of one class: names, base and interfaces, flags, factory, fields,
// properties and methods. Built by ClassBuilder during registration, read-only afterwards.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/rt/life_anchor.h"
#include "engine/rt/type_info.h"
#include "engine/rt/value.h"

namespace kiosa {
class Component;
class SceneObject;
}  // namespace kiosa

namespace kiosa::rt {

class ClassInfo;
class Registry;
struct JsonContext;

/// Flags given at registration; combine with |.
enum MemberFlag : uint32_t {
  NoFlags = 0,
  HostCallable = 1u << 0,  // the host may call this method by name
  ClickHandler = 1u << 1,  // a button's click handler (onClick_<name>)
  NonPublic = 1u << 2,     // not public: hidden from JSON mapping and public lookups
};

enum class Visibility : uint8_t { Public, NonPublic };

/// A non-owning reference to a registered object: `ptr` points at an object of class `cls`
/// exactly. Obtain one with Registry::ref.
struct ObjectRef {
  void* ptr = nullptr;
  const ClassInfo* cls = nullptr;
  explicit operator bool() const { return ptr != nullptr; }
};

/// An owning pointer to a newly created object of class `cls` exactly.
struct OwnedObject {
  using Deleter = void (*)(void*);
  std::unique_ptr<void, Deleter> ptr{nullptr, nullptr};
  const ClassInfo* cls = nullptr;

  ObjectRef ref() const { return {ptr.get(), cls}; }
  /// Hands ownership to a shared pointer boxed in a Value.
  SharedObject share() &&;
  /// Hands ownership to a unique_ptr of a registered base B. Throws RegistryError when the class
  /// does not derive from B, or when B would be deleted without a virtual destructor.
  template <class B>
  std::unique_ptr<B> into() &&;
};

class MemberInfo {
 public:
  enum class Kind : uint8_t { Field, Property };
  using Getter = Value (*)(const MemberInfo&, const void* self);
  using Setter = bool (*)(const MemberInfo&, void* self, const Value& v);
  using JsonWriter = Json (*)(const MemberInfo&, const void* self, JsonContext& ctx);
  using JsonReader = void (*)(const MemberInfo&, void* self, const Json& j, JsonContext& ctx);

  const std::string& name() const { return name_; }
  Kind kind() const { return kind_; }
  Visibility visibility() const { return visibility_; }
  bool isStatic() const { return static_; }
  bool isReadOnly() const { return setter_ == nullptr; }
  const TypeInfo& type() const { return *type_; }
  const ClassInfo& declaringClass() const { return *declaring_; }
  /// Public, instance, JSON-mappable, and for a property also writable.
  bool isJsonMapped() const;

  /// The member's value, boxed; containers and optionals come back as a JSON value, records by
  /// value as a shared copy. Throws InvocationError for a missing or foreign target.
  Value get(ObjectRef target) const;
  /// Sets the member from a Value (read rules of Value::as; JSON for containers). Throws
  /// InvocationError (ReadOnly, WrongType, NullTarget, WrongTarget) and then changes nothing.
  void set(ObjectRef target, const Value& v) const;

  // Lists read element by element: a std::vector field of engine objects (handles, or pointers)
  // or of registered records, which may hold such members. A list of objects has no boxed or
  // JSON form (get and set throw WrongType); a list of records has both, but they leave out the
  // records' object members. Indexes outside the list throw InvocationError (NotFound).
  enum class ListKind : uint8_t { None, Objects, Records };
  ListKind listKind() const { return list_.kind; }
  size_t listSize(ObjectRef target) const;
  /// Grows or shrinks the list; new elements are default-constructed (empty handles).
  void resizeList(ObjectRef target, size_t size) const;
  /// An element of a list of objects, boxed as a handle.
  Value listElement(ObjectRef target, size_t index) const;
  /// Sets an element of a list of objects (read rules of Value::as); WrongType for a Value of
  /// another class.
  void setListElement(ObjectRef target, size_t index, const Value& v) const;
  /// An element of a list of records, as an object of the record's registered class.
  ObjectRef listRecord(ObjectRef target, size_t index) const;

  // Used by JSON mapping; `self` is an object of the declaring class. A member without a JSON
  // form (or, for reading, a read-only one) throws JsonError.
  Json writeJson(const void* self, JsonContext& ctx) const;
  void readJson(void* self, const Json& j, JsonContext& ctx) const;

 private:
  template <class>
  friend class ClassBuilder;
  void* self(ObjectRef target, bool forWrite) const;

  std::string name_;
  Kind kind_ = Kind::Field;
  Visibility visibility_ = Visibility::Public;
  bool static_ = false;
  const TypeInfo* type_ = nullptr;
  const ClassInfo* declaring_ = nullptr;
  std::shared_ptr<const void> access_;  // the member pointer or accessor pair, typed by the thunks
  Getter getter_ = nullptr;
  Setter setter_ = nullptr;
  JsonWriter jsonWriter_ = nullptr;
  JsonReader jsonReader_ = nullptr;

  struct ListThunks {
    ListKind kind = ListKind::None;
    size_t (*size)(const MemberInfo&, const void* self) = nullptr;
    void (*resize)(const MemberInfo&, void* self, size_t n) = nullptr;
    Value (*get)(const MemberInfo&, const void* self, size_t i) = nullptr;            // Objects
    bool (*set)(const MemberInfo&, void* self, size_t i, const Value& v) = nullptr;  // Objects
    void* (*at)(const MemberInfo&, void* self, size_t i) = nullptr;                  // Records
  };
  void* listSelf(ObjectRef target, bool forWrite, ListKind wanted) const;
  void checkIndex(const void* self, size_t index) const;
  ListThunks list_;
};

class MethodInfo {
 public:
  using Invoker = std::function<Value(void* self, std::span<const Value> args)>;

  const std::string& name() const { return name_; }
  Visibility visibility() const { return visibility_; }
  bool isStatic() const { return static_; }
  uint32_t flags() const { return flags_; }
  bool has(MemberFlag flag) const { return (flags_ & flag) != 0; }
  const TypeInfo& returnType() const { return *return_; }
  std::span<const TypeInfo* const> parameterTypes() const { return params_; }
  const ClassInfo& declaringClass() const { return *declaring_; }
  /// "void onVideoCompleted(string)", "static int Count()".
  std::string signature() const;

  /// Checks the target (ignored for a static method), the argument count and every argument's type,
  /// then calls. Throws InvocationError; on a refusal nothing was called; an exception escaping
  /// the method arrives as kind Threw with its message.
  Value invoke(ObjectRef target, std::span<const Value> args) const;
  Value invoke(ObjectRef target, std::initializer_list<Value> args) const {
    return invoke(target, std::span<const Value>(args.begin(), args.size()));
  }

 private:
  template <class>
  friend class ClassBuilder;

  std::string name_;
  Visibility visibility_ = Visibility::Public;
  bool static_ = false;
  uint32_t flags_ = 0;
  const TypeInfo* return_ = nullptr;
  std::vector<const TypeInfo*> params_;
  const ClassInfo* declaring_ = nullptr;
  Invoker invoker_;
};

class ClassInfo {
 public:
  using Factory = std::unique_ptr<void, OwnedObject::Deleter> (*)();
  using Adder = kiosa::Component* (*)(kiosa::SceneObject&);
  using Upcast = void* (*)(void*);
  using AnchorOf = const LifeAnchor& (*)(const void*);

  const std::string& fullName() const { return fullName_; }
  /// The part after the last '.': "AdsCommon" of "Zun.AdsCommon".
  std::string_view shortName() const;
  /// The part before the last '.': "Zun" of "Zun.AdsCommon", "" of "config_local".
  std::string_view nameSpace() const;
  std::type_index cppType() const { return cpp_; }
  const Registry& registry() const { return *registry_; }

  const ClassInfo* base() const { return base_.cls; }
  std::span<const ClassInfo* const> interfaces() const { return interfaceList_; }
  bool isInterface() const { return interface_; }
  bool isAbstract() const { return abstract_ || interface_; }
  bool isComponent() const { return component_; }
  bool isConstructible() const { return factory_ != nullptr; }
  /// A component class that can be added to a scene object (not abstract).
  bool isAddable() const { return adder_ != nullptr; }
  /// The anchor of `p` (an object of this class exactly) when the class keeps one, else null.
  const LifeAnchor* lifeAnchor(const void* p) const { return anchorOf_ && p ? &anchorOf_(p) : nullptr; }

  /// Declared on this class, in registration order.
  std::span<const MemberInfo> fields() const { return fields_; }
  std::span<const MemberInfo> properties() const { return properties_; }
  std::span<const MethodInfo> methods() const { return methods_; }

  /// This class, or one of its bases or interfaces (transitively) is `other`.
  bool derivesFrom(const ClassInfo& other) const;
  template <class T>
  bool derivesFrom() const;
  /// `p` (an object of this class) seen as `to`, or null when this class does not derive from it.
  void* upcast(void* p, const ClassInfo& to) const;

  /// A field or property by name, here or in a base class (nearest first); null if none.
  const MemberInfo* findMember(std::string_view name) const;
  /// Methods of that name in the nearest class that declares any: this class, its bases, then
  /// their interfaces.
  std::vector<const MethodInfo*> findMethods(std::string_view name) const;

  /// A new object via the parameterless factory; throws RegistryError when there is none.
  OwnedObject create() const;
  /// Adds a new component of this class to `object`; throws RegistryError when the class is not
  /// an addable component.
  kiosa::Component& addTo(kiosa::SceneObject& object) const;

 private:
  friend class Registry;
  template <class>
  friend class ClassBuilder;

  const MemberInfo* declaredMember(std::string_view name) const;

  struct Parent {
    const ClassInfo* cls = nullptr;
    Upcast up = nullptr;
  };

  std::string fullName_;
  std::type_index cpp_ = typeid(void);
  const Registry* registry_ = nullptr;
  Parent base_;
  std::vector<Parent> interfaceLinks_;
  std::vector<const ClassInfo*> interfaceList_;
  bool interface_ = false, abstract_ = false, component_ = false;
  Factory factory_ = nullptr;
  Adder adder_ = nullptr;
  AnchorOf anchorOf_ = nullptr;
  std::vector<MemberInfo> fields_, properties_;
  std::vector<MethodInfo> methods_;
};

}  // namespace kiosa::rt
