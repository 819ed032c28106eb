#pragma once
// The game's --dump-state topics: the saved objects as Save writes them, the merge board's rows
// and the board's gun bonuses.

#include <string>
#include <vector>

std::vector<std::string> configLocalState();
std::vector<std::string> configGridInfoState();
std::vector<std::string> configAnhievementState();
/// "row R: <8 cells>" for R = 0..6, top row first.
std::vector<std::string> boardState();
/// "power P bullet_count B shot_interval S income I".
std::vector<std::string> gunState();
/// "image_create=L image_create1=L image_create2=L": the level of the block in each staging
/// slot, "-" for an empty one (the saved slots while no merge panel is open).
std::vector<std::string> slotsState();
