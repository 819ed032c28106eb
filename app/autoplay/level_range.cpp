/*
 * Parses a level range strictly: the caller gets two ordered whole numbers, or nothing and a
 * message in problem.
 */
#include "app/autoplay/level_range.h"

#include <charconv>

namespace {

std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "3x" is refused by the end
  // check, and a number too large for int by ec.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<LevelRange> parseLevelRange(std::string_view text, std::string& problem) {
  // The split is at the first dash: "-1-5" has an empty first part, and "1--5" gives a last level
  // of -5, so both are refused.
  const size_t dash = text.find('-');
  const std::optional<int> first = dash == std::string_view::npos ? std::nullopt : wholeNumber(text.substr(0, dash));
  const std::optional<int> last = dash == std::string_view::npos ? std::nullopt : wholeNumber(text.substr(dash + 1));
  if (!first || !last || *first < 1 || *last < *first) {
    problem = "bad level range: " + std::string(text) + " (A-B expected, 1 <= A <= B)";
    return std::nullopt;
  }
  return LevelRange{*first, *last};
}
