/*
 * Builds a key from a type and a name, rejecting a null type at construction because the other
 * methods dereference the pointer unchecked.
 */
#include "kernel/collections/type_name_pair.h"

#include "kernel/base/exception.h"
#include "kernel/base/type_name.h"

namespace Zun {

TypeNamePair::TypeNamePair(const std::type_info* type, std::string_view name) : type_(type), name_(name) {
  if (!type_) throw Exception("Type is invalid.");
}

std::string TypeNamePair::ToString() const {
  std::string full = FullTypeName(*type_);
  return name_.empty() ? full : full + "." + name_;
}

}  // namespace Zun
