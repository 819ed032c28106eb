#pragma once
// What every configuration table offers without its row type: its names and its rows in file
// order, for callers that walk tables generically (the debug panel's table page).

#include <cstddef>
#include <string>
#include <string_view>

#include "content/config/bean_base.h"

namespace Zun::cfg {

class TableBase {
 public:
  TableBase() = default;
  TableBase(const TableBase&) = delete;
  TableBase& operator=(const TableBase&) = delete;
  virtual ~TableBase() = default;

  /// "TbImg", ...
  virtual std::string_view ClassName() const = 0;
  /// "tbimg", ...
  virtual std::string_view FileName() const = 0;
  virtual size_t RowCount() const = 0;
  virtual const BeanBase& RowAt(size_t index) const = 0;
  /// The key of the row at `index` as text: integers in decimal, texts as they are.
  virtual std::string RowKeyText(size_t index) const = 0;

  /// Call the rows' hooks of the same name in file order.
  virtual void Resolve(const TableLookup& tables) = 0;
  virtual void TranslateText(const TextTranslator& translator) = 0;
};

}  // namespace Zun::cfg
