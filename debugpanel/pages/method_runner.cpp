/*
 * Turns typed text rows into registry values, and separately resolves an expression to a public
 * static member that supplies an instance. For arguments, the three-way result of ReadArgument
 * decides whether ReadArguments stores the value, stops with a warning or throws. For instances,
 * FindInstanceAccessor only looks members up; the method or getter runs when Read is called on the
 * accessor. An accessor keeps plain pointers to the registry's descriptions and must not outlive
 * them.
 */
#include "debugpanel/pages/method_runner.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/rt/registry.h"
#include "kernel/manager/zun.h"
#include "kernel/reflection/t_assembly.h"

namespace Zun::MethodRunner {
namespace {

using kiosa::rt::ClassInfo;
using kiosa::rt::MemberInfo;
using kiosa::rt::MethodInfo;
using kiosa::rt::Value;
using kiosa::rt::Visibility;

std::string_view Trimmed(std::string_view s) {
  constexpr std::string_view kSpace = " \t\n\r\v\f";
  const size_t first = s.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  // Some non-space character exists here, so the second search cannot fail. The result is a view
  // into the caller's text.
  return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Folds ASCII letters only, independent of the locale; other bytes must be equal.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The two failures are kept apart because a malformed text ends in a warning and a number out of
// range in an exception.
enum class Read { Ok, Malformed, OutOfRange };

/// A decimal integer within [lo, hi].
Read ReadInteger(std::string_view text, int64_t lo, int64_t hi, int64_t& out) {
  std::string_view s = Trimmed(text);
  bool negative = false;
  // One sign is taken; in "+-5" the second one fails the digit check below.
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return Read::Malformed;
  for (char c : s)
    if (c < '0' || c > '9') return Read::Malformed;
  uint64_t magnitude = 0;
  // Only digits are left and there is at least one, so overflow of 64 bits is the one way this can
  // fail.
  if (std::from_chars(s.data(), s.data() + s.size(), magnitude).ec != std::errc{}) return Read::OutOfRange;
  constexpr uint64_t kMaxNegative = uint64_t{1} << 63;
  // The negative side reaches one further: 9223372036854775808 is accepted with a minus sign and
  // refused without.
  if (magnitude > (negative ? kMaxNegative : uint64_t(std::numeric_limits<int64_t>::max()))) return Read::OutOfRange;
  // The subtraction is done unsigned, so a magnitude of 2^63 becomes the lowest int64_t without
  // overflowing a signed negation.
  const int64_t value = negative ? int64_t(0 - magnitude) : int64_t(magnitude);
  if (value < lo || value > hi) return Read::OutOfRange;
  out = value;
  return Read::Ok;
}

struct IntegerType {
  std::string_view name;
  int64_t lo, hi;
};
constexpr IntegerType kIntegerTypes[] = {
    {"byte", 0, std::numeric_limits<uint8_t>::max()},
    {"short", std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()},
    {"int", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()},
    {"long", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()},
};

/// The row's argument; Malformed leaves `out` alone.
Read ReadArgument(std::string_view type, const std::string& text, Value& out) {
  // Strings are taken as typed, surrounding white space included.
  if (type == "string") {
    out = Value(text);
    return Read::Ok;
  }
  if (type == "bool") {
    const std::string_view t = Trimmed(text);
    if (!EqualsIgnoringCase(t, "true") && !EqualsIgnoringCase(t, "false")) return Read::Malformed;
    out = Value(EqualsIgnoringCase(t, "true"));
    return Read::Ok;
  }
  for (const IntegerType& integer : kIntegerTypes) {
    if (integer.name != type) continue;
    int64_t value = 0;
    const Read read = ReadInteger(text, integer.lo, integer.hi, value);
    // "byte" and "short" differ from "int" in their range only; all three travel as int32_t. "300"
    // for a byte fails the range 0 to 255 before this line.
    if (read == Read::Ok) out = integer.name == "long" ? Value(value) : Value(int32_t(value));
    return read;
  }
  // An unknown type name is reported like unreadable text.
  return Read::Malformed;
}

bool IsPublic(const MethodInfo& m) { return m.visibility() == Visibility::Public; }

/// A parameterless public static method of that name (one of its name only).
const MethodInfo* StaticGetter(const ClassInfo& cls, std::string_view name) {
  // The lookup comes before the static and parameter checks, so an overloaded name gives null even
  // if one overload would fit.
  const MethodInfo* m = FindPublicMethod(cls, name);
  return m && m->isStatic() && m->parameterTypes().empty() ? m : nullptr;
}

const MemberInfo* StaticProperty(const ClassInfo& cls, std::string_view name) {
  const MemberInfo* m = cls.findMember(name);
  return m && m->isStatic() && m->visibility() == Visibility::Public ? m : nullptr;
}

InstanceAccessor AccessorMember(const ClassInfo& cls, std::string_view name) {
  if (const MethodInfo* m = StaticGetter(cls, name)) return InstanceAccessor(*m);
  constexpr std::string_view kGetter = "get_";
  // "get_package" is tried as a method, then as the getter of the property "package", and last as
  // a property of that full name.
  if (name.starts_with(kGetter))
    if (const MemberInfo* p = StaticProperty(cls, name.substr(kGetter.size()))) return InstanceAccessor(*p);
  if (const MemberInfo* p = StaticProperty(cls, name)) return InstanceAccessor(*p);
  return {};
}

}  // namespace

Arguments ReadArguments(const ParamRows& rows) {
  Arguments args;
  for (const auto& [type, text] : rows) {
    // A skipped row leaves no gap: an empty row followed by "5" passes 5 as the first argument.
    // Blank text is not empty, so a space in an "int" row is malformed.
    if (text.empty()) continue;
    Value value;
    switch (ReadArgument(type, text, value)) {
      case Read::Ok: args.values.push_back(std::move(value)); break;
      case Read::Malformed: args.warning = "cannot read \"" + text + "\" as " + type; return args;
      case Read::OutOfRange: throw ArgumentRangeError("\"" + text + "\" is out of range for " + type);
    }
  }
  return args;
}

const MethodInfo* FindPublicMethod(const ClassInfo& cls, std::string_view name) {
  const MethodInfo* found = nullptr;
  for (const MethodInfo* m : cls.findMethods(name)) {
    // Non-public methods of the same name do not make it ambiguous.
    if (!IsPublic(*m)) continue;
    if (found) return nullptr;  // overloads: no one method answers the name
    found = m;
  }
  return found;
}

Value InstanceAccessor::Read() const {
  // The empty target relies on the member being static, which FindInstanceAccessor checks before
  // building an accessor.
  if (method_) return method_->invoke(kiosa::rt::ObjectRef{}, {});
  if (property_) return property_->get(kiosa::rt::ObjectRef{});
  return {};
}

std::string InstanceAccessor::Signature() const {
  if (method_) return method_->signature();
  if (!property_) return {};
  return "static " + property_->declaringClass().registry().typeName(property_->type()) + " get_" + property_->name() +
         "()";
}

InstanceAccessor FindInstanceAccessor(std::string_view expression) {
  constexpr std::string_view kAccessorPrefix = "zun.";
  if (expression.starts_with(kAccessorPrefix)) {
    const ClassInfo* accessor = kiosa::rt::registry().find<zun>();
    return accessor ? AccessorMember(*accessor, expression.substr(kAccessorPrefix.size())) : InstanceAccessor{};
  }
  // The last dot splits the expression: "A.B.x" looks up the class "A.B", and the part after the
  // dot is not read.
  const size_t dot = expression.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  const ClassInfo* cls = TAssembly::GetType(expression.substr(0, dot));
  if (!cls) return {};
  if (const MethodInfo* m = StaticGetter(*cls, "Instance")) return InstanceAccessor(*m);
  if (const MemberInfo* p = StaticProperty(*cls, "instance")) return InstanceAccessor(*p);
  return {};
}

}  // namespace Zun::MethodRunner
