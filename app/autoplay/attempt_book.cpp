/*
 * Turns the sights of single frames into attempts: the first open level fixes the level, gun and
 * trial, the first settlement fixes the result, and the return to the home window closes the
 * attempt. observe must run once per played frame, since both frame counters advance there.
 * endAttempt then moves on to the next level, allows a retry or ends the run.
 */
#include "app/autoplay/attempt_book.h"

namespace autoplay {

void AttemptBook::observe(const Sight& sight) {
  if (done_) return;
  ++frames_;
  ++totalFrames_;
  if (sight.levelOpen && !level_) {
    level_ = sight.level;
    gun_ = sight.gun;
    trial_ = sight.trial;
  }
  // The first settlement seen is kept for the attempt, and a win counts if both windows show at
  // once.
  if (level_ && !result_ && (sight.wonShown || sight.lostShown)) result_ = sight.wonShown;
  if (result_ && sight.homeOpen && !sight.levelOpen && !sight.wonShown && !sight.lostShown) {
    endAttempt(*result_, sight.gold);
    return;
  }
  // Frame 20000 of an attempt still passes; frame 20001 ends the run.
  if (frames_ > kFrameLimit) {
    say_("autoplay level " + std::to_string(level_.value_or(expected_)) + " stuck attempt " + std::to_string(attempt_) +
         " window " + (sight.topWindow.empty() ? std::string("none") : sight.topWindow));
    ++attempts_;
    stuck_ = true;
    done_ = true;
  }
}

void AttemptBook::endAttempt(bool won, long long gold) {
  const int level = level_.value_or(expected_);
  say_("autoplay level " + std::to_string(level) + (won ? " win" : " loss") + " attempt " + std::to_string(attempt_) +
       " frames " + std::to_string(frames_) + " gold " + std::to_string(gold) + " gun " + std::to_string(gun_) +
       " trial " + std::to_string(trial_));
  ++attempts_;
  frames_ = 0;
  level_.reset();
  result_.reset();
  if (won) {
    ++won_;
    // Counted from the level that was played, which may differ from the expected one.
    expected_ = level + 1;
    attempt_ = 1;
    done_ = level >= range_.last;
  } else if (attempt_ >= kAttempts) {
    ++lost_;
    done_ = true;
  } else {
    ++attempt_;
  }
}

void AttemptBook::finish(long long errors) {
  say_("autoplay levels " + std::to_string(range_.first) + "-" + std::to_string(range_.last) + " won " +
       std::to_string(won_) + " lost " + std::to_string(lost_) + " errors " + std::to_string(errors) + " attempts " +
       std::to_string(attempts_) + " frames " + std::to_string(totalFrames_));
}

}  // namespace autoplay
