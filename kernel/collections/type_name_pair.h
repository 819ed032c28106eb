#pragma once
// A (type, name) key. An absent name is the empty name; names compare case-sensitively.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Zun {

class TypeNamePair {
 public:
  /// Raises "Type is invalid." when `type` is null.
  explicit TypeNamePair(const std::type_info* type, std::string_view name = {});

  const std::type_info& Type() const { return *type_; }
  const std::string& Name() const { return name_; }

  bool Equals(const TypeNamePair& other) const { return *type_ == *other.type_ && name_ == other.name_; }
  bool operator==(const TypeNamePair& other) const { return Equals(other); }
  std::size_t GetHashCode() const { return type_->hash_code() ^ std::hash<std::string>{}(name_); }
  /// The full type name, followed by "." and the name when there is one.
  std::string ToString() const;

 private:
  const std::type_info* type_;
  std::string name_;
};

}  // namespace Zun

template <>
struct std::hash<Zun::TypeNamePair> {
  std::size_t operator()(const Zun::TypeNamePair& pair) const { return pair.GetHashCode(); }
};
