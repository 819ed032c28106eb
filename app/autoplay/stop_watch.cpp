/*
 * Judges after each stepped frame whether the run's stop has come. sight rates a single view, and
 * reached joins that with drawNext_, the wish left by the previous call, so it must be called once
 * per frame.
 */
#include "app/autoplay/stop_watch.h"

namespace autoplay {

StopWatch::Sighting StopWatch::sight(const StopView& view) const {
  if (view.level != level_) return {};
  switch (at_) {
    case StopPoint::Home:
      return {view.homeWaitsToStart, view.homeWaitsToStart};
    case StopPoint::Fight: {
      // A crowd only shrinks: below kFightCrowd the stop cannot come any more.
      const bool crowd = view.fight && view.fight->wave == 2 && view.fight->alive >= kFightCrowd;
      return {crowd && view.fight->walking && view.fight->bullets >= kFightBullets, crowd};
    }
    case StopPoint::Settle:
      return {view.wonShown && view.wonFullyShown, view.wonShown};
  }
  return {};
}

bool StopWatch::reached(const StopView& view) {
  const Sighting seen = sight(view);
  // drawNext_ still describes the frame just stepped. If the stop is first seen in undrawn frame
  // 10, frame 11 is drawn and ends the run if the stop still holds.
  if (seen.stop && drawNext_) return true;  // the frame just stepped was drawn
  drawNext_ = seen.stop || seen.near;
  return false;
}

std::string StopWatch::stoppedLine(long long frame) const {
  return "autoplay stopped at " + std::string(stopPointName(at_)) + " of level " + std::to_string(level_) + " frame " +
         std::to_string(frame);
}

std::string StopWatch::missedLine() const {
  return "autoplay ended before the " + std::string(stopPointName(at_)) + " stop of level " + std::to_string(level_);
}

}  // namespace autoplay
