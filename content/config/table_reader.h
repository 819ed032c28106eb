#pragma once
// Reading table files into rows through the type registry. A table file is the text of one JSON
// array of row objects whose keys are the row class's member names. A text cell holding "-"
// reads as empty (in nested rows too), a null list as an empty list (an optional list member
// tells an absent or null cell, no list, from an authored [], an empty one); unknown keys are skipped;
// absent keys keep the row's defaults; a value of the wrong type fails, naming its column.

#include <string>
#include <string_view>

#include "engine/rt/registry.h"
#include "engine/rt/value.h"

namespace Zun::cfg::detail {

/// The rows of a table file: a JSON array of objects. Throws TableLoadError.
kiosa::rt::Json ParseTableFile(std::string_view fileName, std::string_view text);

/// Reads one row object into `row`. Throws TableLoadError naming the row and the column.
void ReadRowCells(std::string_view fileName, size_t index, const kiosa::rt::Json& cells,
                  std::string_view keyColumn, kiosa::rt::ObjectRef row);

/// The row's key as written in the file, for messages: `id "Click"`, `id 7`, or "".
std::string RowKeyText(const kiosa::rt::Json& cells, std::string_view keyColumn);

}  // namespace Zun::cfg::detail
