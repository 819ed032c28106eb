#pragma once
// A table file that cannot be built: missing, malformed, or of the wrong shape. The message names
// the file and, where it applies, the row (its index in the file's array, counted from 0, and its
// key when readable) and the column:
//   table file "tbaudio": row 2 (id "Click"), column "volume": expected a number, got string

#include <optional>
#include <string>
#include <string_view>

#include "kernel/base/exception.h"

namespace Zun::cfg {

class TableLoadError : public Exception {
 public:
  /// A fault of the whole file.
  TableLoadError(std::string_view fileName, std::string_view reason);
  /// A fault of one row; `rowKey` is the row's key as text ("" when unknown), `column` "" when
  /// the fault is the row itself.
  TableLoadError(std::string_view fileName, size_t row, std::string_view rowKey, std::string_view column,
                 std::string_view reason);

  const std::string& FileName() const { return fileName_; }
  std::optional<size_t> Row() const { return row_; }
  const std::string& Column() const { return column_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::string fileName_;
  std::optional<size_t> row_;
  std::string column_;
  std::string reason_;
};

}  // namespace Zun::cfg
