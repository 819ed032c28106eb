#pragma once
// Descriptions of the C++ types that appear as member, parameter and return types. A TypeInfo is
// immutable and exists once per C++ type (typeOf<T>()); the names of classes and enums come from
// the registry (Registry::typeName), the others are fixed: "bool", "int", "long", "float",
// "double", "string", "json", "object" (a Value), "List<E>", "Dictionary<K,V>", "E?".

#include <cstdint>
#include <string_view>
#include <typeindex>

#include "engine/rt/traits.h"

namespace kiosa::rt {

enum class TypeKind : uint8_t {
  Void, Bool, Integer, Float, Double, String, Json, Value, Enum,
  Record,     // a registered class by value or by reference
  Pointer,    // a raw pointer to a registered class (null allowed)
  Shared,     // std::shared_ptr to a registered class
  Handle,     // kiosa::Handle to an engine object
  List, Map, Optional
};

struct TypeInfo {
  TypeKind kind = TypeKind::Void;
  std::string_view name;               // fixed name; empty for classes and enums
  std::type_index cpp = typeid(void);  // the class or enum for Record/Pointer/Shared/Handle/Enum
  const TypeInfo* element = nullptr;   // List and Optional: the element; Map: the value
  const TypeInfo* key = nullptr;       // Map: the key
};

template <class T>
const TypeInfo& typeOf();

namespace detail {

template <class T>
constexpr std::string_view integerName() {
  if constexpr (sizeof(T) == 1) return std::is_signed_v<T> ? "sbyte" : "byte";
  if constexpr (sizeof(T) == 2) return std::is_signed_v<T> ? "short" : "ushort";
  if constexpr (sizeof(T) == 4) return std::is_signed_v<T> ? "int" : "uint";
  if constexpr (sizeof(T) == 8) return std::is_signed_v<T> ? "long" : "ulong";
}

template <class T>
TypeInfo describe() {
  if constexpr (std::is_void_v<T>) return {TypeKind::Void, "void"};
  else if constexpr (std::is_same_v<T, bool>) return {TypeKind::Bool, "bool"};
  else if constexpr (Integer<T>) return {TypeKind::Integer, integerName<T>()};
  else if constexpr (std::is_same_v<T, float>) return {TypeKind::Float, "float"};
  else if constexpr (std::is_same_v<T, double>) return {TypeKind::Double, "double"};
  else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) return {TypeKind::String, "string"};
  else if constexpr (std::is_same_v<T, Json>) return {TypeKind::Json, "json"};
  else if constexpr (std::is_same_v<T, Value>) return {TypeKind::Value, "object"};
  else if constexpr (std::is_enum_v<T>) return {TypeKind::Enum, {}, typeid(T)};
  else if constexpr (IsVector<T>::value) return {TypeKind::List, {}, typeid(void), &typeOf<typename T::value_type>()};
  else if constexpr (IsOptional<T>::value) return {TypeKind::Optional, {}, typeid(void), &typeOf<typename T::value_type>()};
  else if constexpr (KeyedMap<T>)
    return {TypeKind::Map, {}, typeid(void), &typeOf<typename T::mapped_type>(), &typeOf<typename T::key_type>()};
  else if constexpr (IsSharedPtr<T>::value) return {TypeKind::Shared, {}, typeid(typename T::element_type)};
  else if constexpr (IsHandle<T>::value) return {TypeKind::Handle, {}, typeid(typename IsHandle<T>::target)};
  else if constexpr (std::is_pointer_v<T> && std::is_class_v<std::remove_cv_t<std::remove_pointer_t<T>>>)
    return {TypeKind::Pointer, {}, typeid(std::remove_cv_t<std::remove_pointer_t<T>>)};
  else if constexpr (Record<T>) return {TypeKind::Record, {}, typeid(T)};
  else static_assert(sizeof(T) == 0, "the registry cannot describe this type");
}

}  // namespace detail

template <class T>
const TypeInfo& typeOf() {
  static const TypeInfo info = detail::describe<std::remove_cv_t<T>>();
  return info;
}

}  // namespace kiosa::rt
