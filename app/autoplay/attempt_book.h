#pragma once
// The scripted run's bookkeeping: which level is being tried and how often, what each attempt
// ended with, and the lines that say so:
//   autoplay level L win|loss attempt K frames F gold G gun S trial T
//   autoplay level L stuck attempt K window W
//   autoplay levels 1-B won W lost X errors E attempts A frames F
// An attempt runs from the end of the previous one (or the run's start) until the home window is
// back after its settlement. A level gets at most kAttempts attempts; an attempt longer than
// kFrameLimit frames ends the run.

#include <optional>
#include <string>
#include <utility>

#include "app/autoplay/level_range.h"
#include "app/autoplay/say.h"

namespace autoplay {

/// What the run shows after a frame.
struct Sight {
  bool homeOpen = false;
  bool levelOpen = false;
  bool wonShown = false;   // the win settlement is open
  bool lostShown = false;  // the loss settlement is open
  std::string topWindow;
  // Read when the level window is first seen in an attempt.
  int level = 0;
  int gun = 0;
  int trial = 0;
  // Read when an attempt ends.
  long long gold = 0;
};

class AttemptBook {
 public:
  static constexpr int kAttempts = 3;
  static constexpr int kFrameLimit = 20000;

  AttemptBook(LevelRange range, Say say) : range_(range), say_(std::move(say)), expected_(range.first) {}

  /// After each frame; `sight` as the frame left the game.
  void observe(const Sight& sight);
  /// The run is over: the last level won, a level lost kAttempts times, or an attempt stuck.
  bool done() const { return done_; }
  /// The last line, with the run's count of Error, Exception and Assert records.
  void finish(long long errors);
  /// The level of this attempt, once its level window has been seen.
  std::optional<int> attemptLevel() const { return level_; }
  /// Every level of the range won, no attempt stuck.
  bool allWon() const { return won_ == range_.last - range_.first + 1 && !stuck_; }

 private:
  void endAttempt(bool won, long long gold);

  LevelRange range_;
  Say say_;
  int expected_;       // the level the next start plays
  int attempt_ = 1;    // of the expected level
  long long frames_ = 0;  // of this attempt
  long long totalFrames_ = 0;
  int attempts_ = 0;
  int won_ = 0;
  int lost_ = 0;
  bool done_ = false;
  bool stuck_ = false;
  std::optional<int> level_;  // seen in this attempt
  int gun_ = 0;
  int trial_ = 0;
  std::optional<bool> result_;
};

}  // namespace autoplay
