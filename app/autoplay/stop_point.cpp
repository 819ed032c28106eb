/*
 * Maps stop words to StopPoint values and back through one table, so both directions agree. A new
 * stop needs a row here, or its name comes out empty.
 */
#include "app/autoplay/stop_point.h"

#include <utility>

namespace {

constexpr std::pair<std::string_view, StopPoint> kStops[] = {
    {"home", StopPoint::Home}, {"fight", StopPoint::Fight}, {"settle", StopPoint::Settle}};

}  // namespace

std::optional<StopPoint> parseStopPoint(std::string_view text, std::string& problem) {
  for (const auto& [name, stop] : kStops)
    if (name == text) return stop;
  // Matching is exact, so "Home" ends here too.
  problem = "bad --stop-at " + std::string(text) + ": home, fight or settle expected";
  return std::nullopt;
}

std::string_view stopPointName(StopPoint stop) {
  for (const auto& [name, value] : kStops)
    if (value == stop) return name;
  return {};
}
