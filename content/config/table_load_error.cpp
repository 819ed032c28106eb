/*
 * Composes the message of a table fault from its parts and keeps those parts for callers that want
 * them separately. Both constructors start with the same file text.
 */
#include "content/config/table_load_error.h"

namespace Zun::cfg {
namespace {

std::string FileText(std::string_view fileName) { return "table file \"" + std::string(fileName) + "\""; }

std::string RowText(std::string_view fileName, size_t row, std::string_view rowKey, std::string_view column,
                    std::string_view reason) {
  // Empty parts are left out: file "tbshop", row 1, no key and column "cost" give: table file
  // "tbshop": row 1, column "cost": and then the reason.
  std::string text = FileText(fileName) + ": row " + std::to_string(row);
  if (!rowKey.empty()) text += " (" + std::string(rowKey) + ")";
  if (!column.empty()) text += ", column \"" + std::string(column) + "\"";
  return text + ": " + std::string(reason);
}

}  // namespace

// row_ stays nullopt here, which tells a whole-file fault from one in row 0.
TableLoadError::TableLoadError(std::string_view fileName, std::string_view reason)
    : Exception(FileText(fileName) + ": " + std::string(reason)), fileName_(fileName), reason_(reason) {}

TableLoadError::TableLoadError(std::string_view fileName, size_t row, std::string_view rowKey,
                               std::string_view column, std::string_view reason)
    : Exception(RowText(fileName, row, rowKey, column, reason)), fileName_(fileName), row_(row), column_(column),
      reason_(reason) {}

}  // namespace Zun::cfg
