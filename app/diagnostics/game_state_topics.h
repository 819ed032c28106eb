#pragma once
// The game's --dump-state topics: the saved objects as Save writes them, the merge board's rows
// the board's gun bonuses, the achievements' tiers and the home screen's red dot.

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
/// "<id>:<claimed>/<tiers>" for the achievements 1 to 5 ("-" tiers for a row that cannot be used).
std::vector<std::string> achievementsState();
/// "on" while the home window's achievements red dot shows, else "off".
std::vector<std::string> redDotState();
