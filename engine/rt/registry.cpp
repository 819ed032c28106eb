/*
 * Stores class records and enum names and answers lookups by full name or by C++ type. insert
 * creates a record and files it under both keys; ref turns a boxed value into a pointer with its
 * class, the form that invoke takes as its target. classes_ owns the records and the other
 * containers hold plain pointers to them, so clear ends the validity of every ClassInfo pointer
 * given out.
 */
#include "engine/rt/registry.h"

namespace kiosa::rt {

ClassInfo& Registry::insert(std::string_view fullName, std::type_index type) {
  // All refusals come before the first change, so a refused name or type leaves the registry as it
  // was.
  if (fullName.empty()) throw RegistryError("a class needs a full name");
  if (byName_.count(fullName)) throw RegistryError("class " + std::string(fullName) + " is already registered");
  if (const ClassInfo* other = find(type))
    throw RegistryError("the C++ type of " + std::string(fullName) + " is already registered as " + other->fullName());
  auto info = std::make_unique<ClassInfo>();
  info->fullName_ = std::string(fullName);
  info->cpp_ = type;
  info->registry_ = this;
  // Taken before the move; the record stays at its heap address when classes_ grows, so the plain
  // pointers filed below stay good.
  ClassInfo& c = *info;
  classes_.push_back(std::move(info));
  order_.push_back(&c);
  byName_.emplace(c.fullName_, &c);
  byType_.emplace(type, &c);
  return c;
}

const std::string* Registry::enumMemberName(std::type_index type, int64_t value) const {
  auto it = enumMembers_.find(type);
  if (it == enumMembers_.end()) return nullptr;
  // The first match wins: if two members share the value 1, the one listed first gives the name,
  // though enumMemberValue accepts both.
  for (const auto& [name, v] : it->second)
    if (v == value) return &name;
  return nullptr;
}

std::optional<int64_t> Registry::enumMemberValue(std::type_index type, std::string_view name) const {
  auto it = enumMembers_.find(type);
  if (it == enumMembers_.end()) return std::nullopt;
  for (const auto& [n, v] : it->second)
    if (n == name) return v;
  return std::nullopt;
}

bool Registry::firstRegistration(std::string_view group) {
  if (groups_.find(group) != groups_.end()) return false;
  groups_.emplace(group);
  return true;
}

const ClassInfo* Registry::find(std::string_view fullName) const {
  auto it = byName_.find(fullName);
  return it == byName_.end() ? nullptr : it->second;
}

const ClassInfo* Registry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const ClassInfo& Registry::get(std::string_view fullName) const {
  if (const ClassInfo* c = find(fullName)) return *c;
  throw RegistryError("class " + std::string(fullName) + " is not registered");
}

const ClassInfo& Registry::get(std::type_index type) const {
  if (const ClassInfo* c = find(type)) return *c;
  throw RegistryError(std::string("C++ type ") + type.name() + " is not registered");
}

ObjectRef Registry::ref(const Value& v) const {
  switch (v.kind()) {
    case Value::Kind::Empty: return {};
    case Value::Kind::Handle: return ref(v.handle()->get());
    case Value::Kind::Object: return {v.object()->ptr.get(), v.object()->cls};
    case Value::Kind::Ref: {
      void* p = v.reference()->get();
      // When the target is gone the class is dropped too, so no reference leaves here with a class
      // but no object.
      return p ? ObjectRef{p, v.reference()->cls} : ObjectRef{};
    }
    default: throw ValueTypeError("a Value holding " + v.describe() + " does not refer to an object");
  }
}

Value Registry::boxRef(ObjectRef obj) const {
  if (!obj) return {};
  const LifeAnchor* anchor = obj.cls->lifeAnchor(obj.ptr);
  if (!anchor)
    throw RegistryError(obj.cls->fullName() + " has no life anchor: a pointer to it does not box");
  if (!anchor->alive()) return {};
  return WeakObject{anchor->watch(obj.ptr), obj.cls};
}

Value Registry::invoke(ObjectRef target, std::string_view method, std::span<const Value> args) const {
  using K = InvocationError::Kind;
  if (!target)
    throw InvocationError(K::NullTarget, "cannot call " + std::string(method) + " without a target object");
  std::vector<const MethodInfo*> found = target.cls->findMethods(method);
  if (found.empty())
    throw InvocationError(K::NotFound, target.cls->fullName() + " has no method " + std::string(method));
  // Argument types play no part in the choice: two methods of the name are refused even if just
  // one would fit args.
  if (found.size() > 1)
    throw InvocationError(K::Ambiguous, target.cls->fullName() + "." + std::string(method) + " is overloaded (" +
                                            std::to_string(found.size()) + " methods); call one by MethodInfo");
  return found.front()->invoke(target, args);
}

// Element and key types recurse: an optional list of int gives "List<int>?". Record, pointer,
// shared and handle types of one class share its name.
std::string Registry::typeName(const TypeInfo& t) const {
  switch (t.kind) {
    case TypeKind::Enum: {
      auto it = enumNames_.find(t.cpp);
      return it != enumNames_.end() ? it->second : std::string("enum ") + t.cpp.name();
    }
    case TypeKind::Record:
    case TypeKind::Pointer:
    case TypeKind::Shared:
    case TypeKind::Handle: {
      const ClassInfo* c = find(t.cpp);
      return c ? c->fullName() : std::string("unregistered ") + t.cpp.name();
    }
    case TypeKind::List: return "List<" + typeName(*t.element) + ">";
    case TypeKind::Map: return "Dictionary<" + typeName(*t.key) + "," + typeName(*t.element) + ">";
    case TypeKind::Optional: return typeName(*t.element) + "?";
    default: return std::string(t.name);
  }
}

void Registry::clear() {
  // The plain pointers go before the records they point to. Clearing groups_ as well lets the
  // registration functions run again on the emptied registry.
  order_.clear();
  byName_.clear();
  byType_.clear();
  enumNames_.clear();
  enumMembers_.clear();
  classes_.clear();
  groups_.clear();
}

namespace {
Registry& processRegistry() {
  // Built on the first call, so it does not depend on the order of static initialisation between
  // files.
  static Registry instance;
  return instance;
}
}  // namespace

Registry& registry() { return processRegistry(); }
// The instance itself stays, so Registry references remain valid while ClassInfo pointers do not.
void resetRegistry() { processRegistry().clear(); }

}  // namespace kiosa::rt
