#pragma once
// Compile-time classification of the C++ types the registry can describe, box and map to JSON.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/rt/value.h"

namespace kiosa::rt::detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};

/// A map keyed by text or by an integer (std::map, an insertion-ordered map with the same surface).
template <class T>
concept KeyedMap = requires(T m, typename T::key_type k) {
  typename T::mapped_type;
  m.begin()->first;
  m.begin()->second;
  m[k];
} && (std::is_same_v<typename T::key_type, std::string> ||
      (std::is_integral_v<typename T::key_type> && !std::is_same_v<typename T::key_type, bool>));

template <class T>
concept EngineObject = std::is_base_of_v<kiosa::Object, T>;

template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool>;

/// A class described by the registry: not a string, container, smart pointer, handle or Value.
template <class T>
concept Record = std::is_class_v<T> && !std::is_same_v<T, std::string> && !std::is_same_v<T, std::string_view> &&
                 !std::is_same_v<T, Json> && !std::is_same_v<T, Value> && !IsVector<T>::value &&
                 !IsOptional<T>::value && !IsSharedPtr<T>::value && !IsHandle<T>::value && !KeyedMap<T>;

}  // namespace kiosa::rt::detail
