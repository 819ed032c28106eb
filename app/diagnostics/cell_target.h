#pragma once
// The input-script target cell:R,C (row 0-6 from the top, column 0-7) of the merge board: the
// centre of the block covering that cell, or else the cell's centre, where the anchor of a block
// dragged from its own centre lands.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

std::optional<kiosa::Vec2> resolveCellTarget(std::string_view args, std::string& problem);
