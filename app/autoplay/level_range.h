#pragma once
// The levels a scripted run plays: "--levels A-B", two whole numbers with 1 <= A <= B.

#include <optional>
#include <string>
#include <string_view>

struct LevelRange {
  int first = 1;
  int last = 1;
};

/// The range a text stands for; nullopt with `problem` set when it is not "A-B" with 1 <= A <= B.
std::optional<LevelRange> parseLevelRange(std::string_view text, std::string& problem);
