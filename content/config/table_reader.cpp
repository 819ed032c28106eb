/*
 * Turns a table file's text into rows in two stages. ParseTableFile checks the outer shape, an
 * array of objects, and ReadRowCells then fills one row object from one element. Before the
 * registry reads a row, the Fold functions rewrite a copy of its cells by the declared member
 * types, so that the authoring conventions for empty cells become plain JSON. Parse and read
 * errors leave as TableLoadError with the file name and, where known, the row and column.
 */
#include "content/config/table_reader.h"

#include <algorithm>
#include <cctype>

#include "content/config/table_load_error.h"
#include "engine/rt/json_codec.h"
#include "engine/rt/json_text.h"

namespace Zun::cfg::detail {
namespace {

using kiosa::rt::ClassInfo;
using kiosa::rt::Json;
using kiosa::rt::MemberInfo;
using kiosa::rt::TypeInfo;
using kiosa::rt::TypeKind;

constexpr std::string_view kEmptyCell = "-";

// Declared ahead because FoldCell and FoldCells call each other for nested rows.
void FoldCells(Json& cells, const ClassInfo& cls);

/// One cell of a member of type `type`: "-" texts become null, nested rows are folded too.
/// Returns false when the cell should be dropped (a null list keeps the default empty list). An
/// optional list keeps a null cell: it reads as no list, unlike an authored [].
bool FoldCell(Json& cell, const TypeInfo& type) {
  const kiosa::rt::Registry& r = kiosa::rt::registry();
  switch (type.kind) {
    case TypeKind::String:
      // Only a cell that is exactly "-" counts as empty; "a-b" or "--" stays as written.
      if (cell.is_string() && cell.get_ref<const std::string&>() == kEmptyCell) cell = nullptr;
      return true;
    case TypeKind::List:
      if (cell.is_null()) return false;
      // A null list inside a list becomes [] instead of being dropped, which keeps the positions:
      // [[1], null, [2]] turns into [[1], [], [2]].
      if (cell.is_array())
        for (Json& element : cell)
          if (!FoldCell(element, *type.element)) element = Json::array();
      return true;
    case TypeKind::Optional:
      // The null test comes first, since the List case would otherwise report a null cell as one
      // to drop.
      return cell.is_null() || FoldCell(cell, *type.element);
    case TypeKind::Record:
      if (const ClassInfo* nested = r.find(type.cpp); nested && cell.is_object()) FoldCells(cell, *nested);
      return true;
    default:
      return true;
  }
}

void FoldMembers(Json& cells, std::span<const MemberInfo> members) {
  for (const MemberInfo& m : members) {
    if (!m.isJsonMapped()) continue;
    auto it = cells.find(m.name());
    if (it == cells.end()) continue;
    // Erasing is harmless to the loop, which walks the members and looks each cell up afresh.
    if (!FoldCell(*it, m.type())) cells.erase(it);
  }
}

void FoldCells(Json& cells, const ClassInfo& cls) {
  // Climbs to the base classes so that inherited members are folded as well.
  for (const ClassInfo* c = &cls; c; c = c->base()) {
    FoldMembers(cells, c->fields());
    FoldMembers(cells, c->properties());
  }
}

// True for an empty text too. The unsigned char parameter matters, as std::isspace is undefined
// for negative values.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char ch) { return std::isspace(ch); });
}

/// The top-level column of a member path such as "list_reward[1].count".
std::string_view ColumnOf(std::string_view path) { return path.substr(0, path.find_first_of("[.")); }

}  // namespace

Json ParseTableFile(std::string_view fileName, std::string_view text) {
  if (IsBlank(text)) throw TableLoadError(fileName, "the file is empty");
  Json rows;
  try {
    rows = kiosa::rt::parseJson(text);
  } catch (const kiosa::rt::JsonError& e) {
    throw TableLoadError(fileName, e.reason());
  }
  if (!rows.is_array())
    throw TableLoadError(fileName, std::string("expected an array of rows, got ") + rows.type_name());
  // Every element is checked before any row is built, so later code can look up columns by name
  // without testing the type again.
  for (size_t i = 0; i < rows.size(); ++i)
    if (!rows[i].is_object())
      throw TableLoadError(fileName, i, "", "", std::string("expected a row object, got ") + rows[i].type_name());
  return rows;
}

void ReadRowCells(std::string_view fileName, size_t index, const Json& cells, std::string_view keyColumn,
                  kiosa::rt::ObjectRef row) {
  // Folding works on a copy, so the caller's cells stay as authored for its own checks and for the
  // key text below.
  Json folded = cells;
  FoldCells(folded, *row.cls);
  try {
    kiosa::rt::JsonContext ctx{kiosa::rt::registry()};
    kiosa::rt::readObject(folded, row, ctx);
  } catch (const kiosa::rt::JsonError& e) {
    const std::string column(ColumnOf(e.path()));
    // A nested path is kept in full: "list_reward[1].count" gives column "list_reward" and a
    // reason starting with member 'list_reward[1].count'. A plain column is not repeated.
    const std::string detail = e.path() == column ? e.reason() : "member '" + e.path() + "': " + e.reason();
    throw TableLoadError(fileName, index, RowKeyText(cells, keyColumn), column, detail);
  }
}

std::string RowKeyText(const Json& cells, std::string_view keyColumn) {
  auto it = cells.find(keyColumn);
  // Null, boolean and nested values count as unreadable keys, and the error message then omits the
  // key.
  if (it == cells.end() || !(it->is_string() || it->is_number())) return "";
  return std::string(keyColumn) + " " + it->dump();
}

}  // namespace Zun::cfg::detail
