#pragma once
// Named data values of a state machine: Variable<> is the untyped view, Variable<T> a value of
// type T (concrete value kinds may derive from it or use it as it is). Values are pooled: a
// machine hands each value it drops back to the reference pool.

#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/rt/boxing.h"
#include "engine/rt/registry.h"
#include "engine/rt/value.h"
#include "kernel/base/exception.h"
#include "kernel/base/type_name.h"
#include "kernel/pool/i_reference.h"
#include "kernel/text/composite_format.h"

namespace Zun {

template <class T = void>
class Variable;

template <>
class Variable<void> : public IReference {
 public:
  virtual const std::type_info& Type() const = 0;
  /// The value, boxed.
  virtual kiosa::rt::Value GetValue() const = 0;
  /// Stores the boxed value; raises InvalidCastException for a value of another type.
  virtual void SetValue(const kiosa::rt::Value& value) = 0;
  /// "<Null>" for no value, else the value's own text.
  virtual std::string ToString() const = 0;
};

template <class T>
class Variable : public Variable<> {
 public:
  const T& Value() const { return m_Value; }
  void SetValue(T value) { m_Value = std::move(value); }

  const std::type_info& Type() const override { return typeid(T); }
  kiosa::rt::Value GetValue() const override { return kiosa::rt::detail::box(T(m_Value), kiosa::rt::registry()); }
  void SetValue(const kiosa::rt::Value& value) override {
    typename kiosa::rt::detail::Arg<T>::Holder holder{};
    if (!kiosa::rt::detail::Arg<T>::read(value, kiosa::rt::registry(), holder))
      throw InvalidCastException("Specified cast is not valid.");
    m_Value = kiosa::rt::detail::Arg<T>::pass(holder);
  }
  void Clear() override { m_Value = T{}; }
  std::string ToString() const override {
    if constexpr (std::is_pointer_v<T> || kiosa::rt::detail::IsSharedPtr<T>::value) {
      if (!m_Value) return "<Null>";
      return ObjectText(*m_Value);
    } else if constexpr (std::is_same_v<T, std::string>) {
      return m_Value;
    } else {
      return FormatValue(FormatArg(m_Value), "");
    }
  }

 private:
  /// An object's ToString() when it has one, else its class name.
  template <class O>
  static std::string ObjectText(const O& object) {
    if constexpr (HasToString<O>)
      return std::string(object.ToString());
    else
      return FullTypeName(typeid(object));
  }

  T m_Value{};
};

}  // namespace Zun
