#pragma once
// The scripted run (--autoplay --levels 1-B): from the end of start-up it steps 60 Hz frames and
// plays the game through pointer input only (home, level, settlement players), keeping the books
// of attempts and printing their lines. The run draws no frame; a --screenshot is drawn once at
// the end (--frames N ends the run early, to see a frame in the middle of it).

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

/// Plays cl.levels (for at most cl.frames frames when that is given); returns kExitDone when every level was won and no record counted, else
/// kExitAutoplayFailed.
int runAutoplay(kiosa::Player& player, const CommandLine& cl, FrameDriver& driver, const LogTally& tally);

}  // namespace autoplay
