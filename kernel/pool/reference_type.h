#pragma once
// A run-time descriptor of a type that the reference pool may be asked for by value rather than
// by template argument: its identity, the facts the strict check tests, and its factory.

#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "kernel/pool/i_reference.h"

namespace Zun {

struct ReferenceType {
  const std::type_info* type = nullptr;
  bool isClass = false;
  bool isAbstract = false;
  bool isReference = false;  // derives from IReference
  std::function<std::unique_ptr<IReference>()> create;  // empty unless constructible as a pooled object

  template <class T>
  static const ReferenceType& Of() {
    static const ReferenceType descriptor = [] {
      ReferenceType d;
      d.type = &typeid(T);
      d.isClass = std::is_class_v<T>;
      d.isAbstract = std::is_abstract_v<T>;
      d.isReference = std::is_base_of_v<IReference, T>;
      if constexpr (std::is_base_of_v<IReference, T> && !std::is_abstract_v<T> &&
                    std::is_default_constructible_v<T>) {
        d.create = [] { return std::unique_ptr<IReference>(std::make_unique<T>()); };
      }
      return d;
    }();
    return descriptor;
  }
};

}  // namespace Zun
