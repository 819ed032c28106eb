#pragma once
// Extra checks of a row class after a row was read from its file. The default has none; a row
// class that needs some declares an overload beside it (found by argument-dependent lookup)
// that returns the faulty column and the reason.

#include <optional>
#include <string>

#include "content/config/bean_base.h"
#include "engine/rt/value.h"

namespace Zun::cfg {

struct CellFault {
  std::string column;
  std::string reason;
};

/// `cells` is the row object as written in the file, `row` the row read from it.
inline std::optional<CellFault> CheckCells(const kiosa::rt::Json&, const BeanBase&) { return std::nullopt; }

}  // namespace Zun::cfg
