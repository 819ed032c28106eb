#pragma once
// Printable class names: the namespace-qualified name with "." between the parts, as in
// "Zun.TEventArgs" or "Zun.AdsCommon.AdsLocalData".

#include <string>
#include <typeinfo>

namespace Zun {

/// The full name (namespace and name) of a C++ type.
std::string FullTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
  return FullTypeName(typeid(T));
}

/// The name without its namespace: "Zun.AdsCommon" gives "AdsCommon".
std::string ShortTypeName(const std::string& fullName);

}  // namespace Zun
