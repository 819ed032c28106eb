#pragma once
// Where a scripted run may stop ("--stop-at home|fight|settle"): at the last level's home screen
// just before the start tap, in its second wave's fight, or at its win settlement fully shown.

#include <optional>
#include <string>
#include <string_view>

enum class StopPoint { Home, Fight, Settle };

/// The stop a text names; nullopt with `problem` set when it is none of home, fight, settle.
std::optional<StopPoint> parseStopPoint(std::string_view text, std::string& problem);
/// The word of the command line for the stop.
std::string_view stopPointName(StopPoint stop);
