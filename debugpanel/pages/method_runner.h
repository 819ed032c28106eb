#pragma once
// The Test sub-page's runner without its controls: the arguments read from the parameter rows,
// a class's one public method of a name, and the accessor an instance expression names.

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/rt/class_info.h"
#include "engine/rt/value.h"

namespace Zun::MethodRunner {

/// One parameter row: its type name ("bool", "byte", "short", "int", "long", "string") and text.
using ParamRows = std::vector<std::pair<std::string, std::string>>;

/// A number outside its row's type: "\"300\" is out of range for byte". The run fails with it.
class ArgumentRangeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Arguments {
  std::vector<kiosa::rt::Value> values;
  /// "cannot read \"abc\" as int" when a row's text is not of its type; `values` then holds the
  /// arguments of the rows before it and the rest are not read.
  std::string warning;
};

/// Walks the rows in order: an empty text gives no argument; numbers are decimal with an
/// optional sign and white space around, "bool" is True or False in any case. Throws
/// ArgumentRangeError.
Arguments ReadArguments(const ParamRows& rows);

/// The public method named `name` of `cls` or the nearest base declaring one; null when there is
/// none or there are several (overloads).
const kiosa::rt::MethodInfo* FindPublicMethod(const kiosa::rt::ClassInfo& cls, std::string_view name);

/// A parameterless public static method, or a public static property read through its getter.
class InstanceAccessor {
 public:
  InstanceAccessor() = default;
  explicit InstanceAccessor(const kiosa::rt::MethodInfo& method) : method_(&method) {}
  explicit InstanceAccessor(const kiosa::rt::MemberInfo& property) : property_(&property) {}

  explicit operator bool() const { return method_ || property_; }
  /// Calls it without target or arguments; throws what the registry throws.
  kiosa::rt::Value Read() const;
  /// "static string GetVersionName()", a property as its getter "static Zun.IPackageCommon get_package()".
  std::string Signature() const;

 private:
  const kiosa::rt::MethodInfo* method_ = nullptr;
  const kiosa::rt::MemberInfo* property_ = nullptr;
};

/// "zun.NAME": the accessor class's member function NAME, else the getter of its property NAME
/// (so "zun.package" and "zun.get_package" are one). "Class.anything": that class's static
/// "Instance" method (inherited ones included, then the base class's), else its static
/// "instance" property. Empty when nothing fits: no ".", an unknown class, or no such member.
InstanceAccessor FindInstanceAccessor(std::string_view expression);

}  // namespace Zun::MethodRunner
