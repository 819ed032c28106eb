#pragma once
// Class lookup by name over the type registry, with a cache: a framework class is found by its
// plain name ("AdsCommon") or its full name ("Zun.AdsCommon"), a game class by its plain name.
// A hit is cached under the name it was found by; a miss is not cached and searches again.

#include <span>
#include <string>
#include <string_view>

#include "engine/rt/registry.h"
#include "engine/rt/value.h"

namespace Zun {

class TAssembly {
 public:
  /// The class, or nullptr. An empty name raises "Type name is invalid.".
  static const kiosa::rt::ClassInfo* GetType(std::string_view typeName);

  /// Calls a method by name: the public one whose parameters take the arguments, else any method
  /// of that name. Nothing when the class is unknown.
  static kiosa::rt::Value InvokeMethod(std::string_view typeName, std::string_view functionName,
                                       kiosa::rt::ObjectRef instance, std::span<const kiosa::rt::Value> objs);
  /// Reads a property (or field) by name; nothing when the class is unknown.
  static kiosa::rt::Value InvokeProperty(std::string_view typeName, std::string_view propertyName,
                                         kiosa::rt::ObjectRef instance);

  /// Forgets the cache.
  static void Clear();

  /// Registry searches made so far (cache misses); for diagnostics.
  static int SearchCount();
};

}  // namespace Zun
