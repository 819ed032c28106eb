#pragma once
// The base of every configuration row and of ItemIdAndCount: a constant type id, a text form, and
// the row's values by member name (dicValue), taken as a snapshot of the row's JSON the first time
// they are asked for. Text cells fold null and "": both read back by name as JSON null.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/rt/value.h"

namespace Zun::cfg {

class TableBase;

/// A name -> table lookup handed to the rows' resolve hooks.
using TableLookup = std::function<TableBase*(std::string_view tableClassName)>;
/// (text, field) -> text; handed to the rows' translate hooks.
using TextTranslator = std::function<std::string(const std::string&, const std::string&)>;

class ITypeId {
 public:
  virtual ~ITypeId() = default;
  virtual int32_t GetTypeId() const = 0;
};

class BeanBase : public ITypeId {
 public:
  BeanBase() = default;
  BeanBase(const BeanBase&) = default;
  BeanBase& operator=(const BeanBase&) = default;
  ~BeanBase() override = default;

  virtual std::string ToString() const = 0;

  /// Every JSON-mapped member of the row under its name (built on first use, then kept).
  const kiosa::rt::Json& dicValue() const;
  bool ContainsKey(std::string_view key) const;
  /// The value of that member, or nullptr when the row has no such member.
  const kiosa::rt::Json* GetOrDefault(std::string_view key) const;
  /// The value of that member; throws KeyNotFoundException when absent.
  const kiosa::rt::Json& Get(std::string_view key) const;
  const kiosa::rt::Json& operator[](std::string_view key) const { return Get(key); }

  /// Hooks of the tables' resolve and translate passes; they change nothing.
  virtual void Resolve(const TableLookup&) {}
  virtual void TranslateText(const TextTranslator&) {}

 private:
  mutable std::optional<kiosa::rt::Json> _dicValue;
};

}  // namespace Zun::cfg
