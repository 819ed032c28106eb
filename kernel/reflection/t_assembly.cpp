/*
 * Resolves class names to ClassInfo pointers and calls methods or reads members through them.
 * InvokeMethod and InvokeProperty both start at GetType, which tries the cache before the
 * registry. The cache and the search counter live in one static state for the whole program.
 */
#include "kernel/reflection/t_assembly.h"

#include <mutex>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/rt/error.h"
#include "kernel/base/exception.h"

namespace Zun {
namespace {

/// Lets the cache be asked with a view, without building a string per request.
struct NameHash {
  using is_transparent = void;
  // Needs std::equal_to<> beside it in the map for lookup by view. The standard guarantees that a
  // string and a view of the same text hash alike.
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct AssemblyState {
  std::unordered_map<std::string, const kiosa::rt::ClassInfo*, NameHash, std::equal_to<>> cachedTypes;
  int searches = 0;
};

AssemblyState& state() {
  static AssemblyState s;
  return s;
}

const kiosa::rt::ClassInfo* Cached(std::string_view name) {
  auto& cache = state().cachedTypes;
  auto it = cache.find(name);
  return it == cache.end() ? nullptr : it->second;
}

const kiosa::rt::ClassInfo* Search(const std::string& name) {
  ++state().searches;
  return kiosa::rt::registry().find(name);
}

}  // namespace

const kiosa::rt::ClassInfo* TAssembly::GetType(std::string_view typeName) {
  if (typeName.empty()) throw Exception("Type name is invalid.");
  if (const auto* hit = Cached(typeName)) return hit;
  const std::string name(typeName);
  const std::string framework = "Zun." + name;
  // Both spellings are tried in the cache before any search. If the registry knows only
  // "Zun.AdsCommon", the first request for "AdsCommon" costs two searches, and later ones stop
  // here at no cost.
  if (const auto* hit = Cached(framework)) return hit;
  if (const auto* found = Search(name)) return state().cachedTypes[name] = found;
  if (const auto* found = Search(framework)) return state().cachedTypes[framework] = found;
  return nullptr;
}

kiosa::rt::Value TAssembly::InvokeMethod(std::string_view typeName, std::string_view functionName,
                                         kiosa::rt::ObjectRef instance, std::span<const kiosa::rt::Value> objs) {
  using kiosa::rt::InvocationError;
  const kiosa::rt::ClassInfo* cls = GetType(typeName);
  if (!cls) return {};
  std::vector<const kiosa::rt::MethodInfo*> methods = cls->findMethods(functionName);
  if (methods.empty()) return {};
  // Public methods whose parameters take the arguments first, then any of that name.
  for (bool publicOnly : {true, false}) {
    for (const kiosa::rt::MethodInfo* m : methods) {
      // The first pass skips non-public methods; the second tries the whole list again.
      if (publicOnly && m->visibility() != kiosa::rt::Visibility::Public) continue;
      try {
        return m->invoke(m->isStatic() ? kiosa::rt::ObjectRef{} : instance, objs);
      } catch (const InvocationError& e) {
        // A wrong count or type means this overload does not fit, so the next one is tried. Any
        // other kind goes to the caller.
        if (e.kind() != InvocationError::Kind::WrongCount && e.kind() != InvocationError::Kind::WrongType) throw;
      }
    }
  }
  // Reached when the name exists but each overload refused the arguments; an unknown name has
  // already returned an empty value.
  throw InvocationError(InvocationError::Kind::WrongType,
                        "No method '" + std::string(functionName) + "' of " + cls->fullName() + " takes these arguments.");
}

kiosa::rt::Value TAssembly::InvokeProperty(std::string_view typeName, std::string_view propertyName,
                                           kiosa::rt::ObjectRef instance) {
  const kiosa::rt::ClassInfo* cls = GetType(typeName);
  if (!cls) return {};
  const kiosa::rt::MemberInfo* member = cls->findMember(propertyName);
  // Unlike an unknown class, which yields an empty value, an unknown member raises.
  if (!member)
    throw Exception("Property '" + std::string(propertyName) + "' of " + cls->fullName() + " is invalid.");
  return member->get(instance);
}

// The search counter is kept, so it goes on rising as names are looked up again.
void TAssembly::Clear() { state().cachedTypes.clear(); }

int TAssembly::SearchCount() { return state().searches; }

}  // namespace Zun
