#pragma once
// Declarative markers for the fields of settings assets, components and services: how the content
// editor labels and offers each field. The running program keeps their data and never reads it.
// A missing label or attribute name is stored as "".

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rt/registry.h"
#include "engine/rt/value.h"

namespace Zun {

/// The label shown instead of the field's name.
struct CustomLabelAttribute {
  explicit CustomLabelAttribute(std::string sName) : SName(std::move(sName)) {}
  std::string SName;
};

/// Shown disabled, with an optional label.
struct CustomDisableAttribute {
  CustomDisableAttribute() = default;
  explicit CustomDisableAttribute(std::string sName) : SName(std::move(sName)) {}
  std::optional<std::string> SName;
};

/// A label, and a condition: offered only while the sibling field `SAttributeName` holds
/// `OAttributeVal` (no condition when the name is "").
struct CustomMoreAttribute {
  explicit CustomMoreAttribute(std::string sLabelName = "", std::string sAttributeName = "",
                               kiosa::rt::Value oAttributeVal = {})
      : SLabelName(std::move(sLabelName)), SAttributeName(std::move(sAttributeName)), OAttributeVal(std::move(oAttributeVal)) {}
  std::string SLabelName;
  std::string SAttributeName;
  kiosa::rt::Value OAttributeVal;
};

/// A slider from `min` to `max`, with label and condition as CustomMoreAttribute.
struct CustomRangeAttribute {
  CustomRangeAttribute(float minValue, float maxValue, std::string sLabelName = "", std::string sAttributeName = "",
                       kiosa::rt::Value oAttributeVal = {})
      : min(minValue),
        max(maxValue),
        SLabelName(std::move(sLabelName)),
        SAttributeName(std::move(sAttributeName)),
        OAttributeVal(std::move(oAttributeVal)) {}
  float min;
  float max;
  std::string SLabelName;
  std::string SAttributeName;
  kiosa::rt::Value OAttributeVal;
};

/// The field's value is picked from `List`.
struct CustomStringListAttribute {
  /// A function that gives the list.
  using GetStringList = std::function<std::vector<std::string>()>;

  /// The texts given.
  explicit CustomStringListAttribute(std::vector<std::string> list) : List(std::move(list)) {}
  /// The text values of a fresh object of the class: its public instance fields, then its public
  /// class-level fields, in registration order. Raises when the class cannot be built or a
  /// public field holds nothing.
  explicit CustomStringListAttribute(const kiosa::rt::ClassInfo& type);
  /// What the class's public class-level function `functionName` returns, when that is a list of
  /// texts; unset otherwise. A missing function writes "NO SUCH METHOD <name> FOR <class>" to the
  /// engine's error log.
  CustomStringListAttribute(const kiosa::rt::ClassInfo& type, std::string_view functionName);

  std::optional<std::vector<std::string>> List;
};

/// The field holds a row id of the configuration table `sTableName`.
struct CustomTableAttribute {
  CustomTableAttribute(std::string tableName, std::string proCustomName)
      : sTableName(std::move(tableName)), sProCustomName(std::move(proCustomName)) {}
  CustomTableAttribute(std::string tableName, std::string proCustomName, std::string attributeName,
                       kiosa::rt::Value attributeVal)
      : sTableName(std::move(tableName)),
        sProCustomName(std::move(proCustomName)),
        sAttributeName(std::move(attributeName)),
        oAttributeVal(std::move(attributeVal)) {}
  std::string sTableName;
  std::string sProCustomName;
  std::string sAttributeName;
  kiosa::rt::Value oAttributeVal;
};

/// Marks a static function that native code calls back into.
struct MonoPInvokeCallbackAttribute {};

}  // namespace Zun
