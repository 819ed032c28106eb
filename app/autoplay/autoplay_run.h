#pragma once
// The scripted run (--autoplay --levels 1-B): from the end of start-up it steps 60 Hz frames and
// plays the game through pointer input only (home, level, settlement players), keeping the books
// of attempts and printing their lines. The run draws no frame but the last one of --frames N
// (which ends it early, to see a frame in the middle of it) and those around a --stop-at stop
// (see StopWatch); a --screenshot is written of the last frame.

#include <atomic>

#include "app/command_line.h"
#include "app/framework_road.h"
#include "engine/core/log.h"
#include "engine/core/player.h"

namespace autoplay {

/// Counts the Error, Exception and Assert records written while it lives, from any thread.
class LogTally {
 public:
  LogTally();
  ~LogTally();
  LogTally(const LogTally&) = delete;
  LogTally& operator=(const LogTally&) = delete;
  long long count() const { return count_.load(); }

 private:
  std::atomic<long long> count_{0};
  kiosa::LogListenerToken token_ = 0;
};

/// Plays cl.levels (for at most cl.frames frames when that is given, until its stop with
/// cl.stopAt); returns kExitDone when every level was won, or the stop reached, and no record
/// counted, else kExitAutoplayFailed.
int runAutoplay(kiosa::Player& player, const CommandLine& cl, FrameDriver& driver, const LogTally& tally);

}  // namespace autoplay
