#pragma once
// Per-class tables of fields and methods, read from the type registry and cached by the class's
// full name: a class's own table (the instance members it declares itself) and its chain table
// (its own members and those of its ancestors below a stop class). The child binder looks fields
// up in the chain tables, the button module its "onClick_<name>" handlers.
//
// Chains, topmost class first: for methods a subclass's method replaces an ancestor's of the same
// name; for fields the ancestor's stays and the subclass's duplicate is reported, once, when the
// subclass's own table is built. Tables are built on first use and live until Clear.

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/rt/class_info.h"
#include "engine/rt/value.h"
#include "ui/reflection/member_table.h"

namespace Zun {

class TClass {
 public:
  using Type = kiosa::rt::ClassInfo;
  using MethodTable = MemberTable<kiosa::rt::MethodInfo>;
  using FieldTable = MemberTable<kiosa::rt::MemberInfo>;

  /// The names of the five engine notifications that node classes may not declare again.
  static const std::map<std::string, bool>& GetSDKSealedInfo();

  /// `dMethods` with the class's own methods added. With `bSDKSealed` when the own table is first
  /// built, methods named in the sealed set stay out and are reported.
  static MethodTable GetMethodInfoDict(const Type& type, MethodTable dMethods = {}, bool bSDKSealed = false);
  /// The cached chain table of the class below `typeEnd` (up to the root when it is null or no
  /// ancestor). The stop class is not part of the cache key.
  static const MethodTable& GetMethodInfoDepth(const Type& type, const Type* typeEnd = nullptr, bool bSDKSealed = false);
  /// The method named `sFunName` from the chain table, or from the class's own table; null if none.
  static const kiosa::rt::MethodInfo* GetMethodInfo(const Type& type, std::string_view sFunName, bool bDepth = true,
                                                    const Type* typeEnd = nullptr);

  /// `dFields` with the class's own fields added; a field named like one already in `dFields`
  /// (an ancestor's) stays out and is reported when the own table is first built.
  static FieldTable GetFieldInfoDict(const Type& type, FieldTable dFields = {});
  static const FieldTable& GetFieldInfoDepth(const Type& type, const Type* typeEnd = nullptr);

  /// Calls the public method `sMethod` of the class named `sClassName` (its full name): a static
  /// one without an object, else on a new object made by the class's parameterless factory. Only
  /// methods registered as public are reached. A missing class or method is logged and gives an
  /// empty value; the method's own failure propagates.
  static kiosa::rt::Value DOClassMethod(std::string_view sClassName, std::string_view sMethod,
                                        std::span<const kiosa::rt::Value> lParams);

  /// Logs "TClass Clear" and empties the four class tables (the sealed set stays).
  static void Clear();
  /// Empties the class tables without a log line (test fixtures; registries being replaced).
  static void Reset();

 private:
  static const MethodTable& OwnMethods(const Type& type, bool bSDKSealed);
  static const FieldTable& OwnFields(const Type& type, const FieldTable* inherited);
};

}  // namespace Zun
