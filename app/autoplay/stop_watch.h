#pragma once
// The stop of a --stop-at run, in the run's last level B: its home screen with nothing left but
// the start tap (the home player holds the tap back), the first frame of its second wave walking
// with at least kFightCrowd enemies alive and kFightBullets bullets flying, or its win settlement
// fully shown (the settlement player holds its tap back). The stopped frame must have been drawn
// in full, 3D texts included, which place their labels only in frames the renderer draws: so the
// frames in which the stop may come are drawn, and a stop seen in a frame that was not drawn
// waits for the next, drawn one.

#include <optional>
#include <string>

#include "app/autoplay/scene_reader.h"
#include "app/autoplay/stop_point.h"

namespace autoplay {

/// What a stop depends on, read after a frame.
struct StopView {
  int level = 0;                      // the level in play or about to be
  bool homeWaitsToStart = false;      // the home player held the start tap back
  std::optional<FightState> fight;    // while a level map is shown
  bool wonShown = false;              // the win settlement is open
  bool wonFullyShown = false;         // and its fade and tweens are over
};

class StopWatch {
 public:
  static constexpr int kFightCrowd = 5;
  static constexpr int kFightBullets = 2;

  StopWatch(StopPoint at, int level) : at_(at), level_(level) {}

  StopPoint at() const { return at_; }
  int level() const { return level_; }
  /// The home player keeps from the start tap on this level's home screen.
  bool holdsStart(int level) const { return at_ == StopPoint::Home && level == level_; }
  /// The settlement player keeps from its tap on this level's settlement.
  bool holdsSettlement(int level) const { return at_ == StopPoint::Settle && level == level_; }

  /// Call once after the players' turn, before each step: true when the frame stepped last is
  /// the stop and was drawn. Otherwise drawNext() tells whether the coming frame is to be drawn.
  bool reached(const StopView& view);
  bool drawNext() const { return drawNext_; }

  /// "autoplay stopped at <what> of level B frame F".
  std::string stoppedLine(long long frame) const;
  /// The line of a run that ended before its stop.
  std::string missedLine() const;

 private:
  struct Sighting {
    bool stop = false;  // the view is the stop
    bool near = false;  // the stop may come within the next frames
  };
  Sighting sight(const StopView& view) const;

  StopPoint at_;
  int level_;
  bool drawNext_ = false;
};

}  // namespace autoplay
