/*
 * Runs the frame loop that joins the players, the books and an optional stop. Each turn acts on
 * the sight taken after the previous frame: the players move the hand, the stop is checked, the
 * driver plays the frame, and a new sight goes to the AttemptBook. The players share one
 * PointerHand, so a press by one is seen by the others. The exit code comes from the books, the
 * stop and the LogTally together.
 */
#include "app/autoplay/autoplay_run.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/attempt_book.h"
#include "app/autoplay/home_player.h"
#include "app/autoplay/level_player.h"
#include "app/autoplay/pointer_hand.h"
#include "app/autoplay/scene_reader.h"
#include "app/autoplay/settle_player.h"
#include "app/autoplay/stop_watch.h"
#include "app/autoplay/trial_player.h"
#include "app/diagnostics/ui_probe.h"
#include "engine/render/frame_renderer.h"
#include "game/state/config_local.h"
#include "game/state/trial_data.h"

namespace autoplay {
namespace {

bool contains(const std::vector<std::string>& names, const char* name) {
  for (const std::string& n : names)
    if (n == name) return true;
  return false;
}

Sight look() {
  const std::vector<std::string> open = openWindowNames();
  Sight sight;
  sight.homeOpen = contains(open, "LayerMain");
  sight.levelOpen = contains(open, "LayerGame");
  sight.wonShown = contains(open, "LayerSettleWin");
  sight.lostShown = contains(open, "LayerSettleLose");
  sight.topWindow = topmostWindowName();
  sight.level = levelNumber();
  sight.gun = config_local::instance().cur_cannon_skin;
  sight.trial = TrialData::instance().cur_trial_id;
  sight.gold = gold();
  return sight;
}

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  // Flushed after each line, so that a program reading the output through a pipe gets the line at
  // once and a later crash does not lose it.
  std::fflush(stdout);
}

/// The level a stop counts in: at home the one the start plays; later the attempt's (a won
/// settlement's payout moves the progress on while it still shows).
int stopLevel(const StopWatch& stop, const Sight& sight, const AttemptBook& book) {
  return stop.at() == StopPoint::Home ? sight.level : book.attemptLevel().value_or(0);
}

/// What the stop depends on; the costlier reads only where the stop may be.
StopView lookForStop(const StopWatch& stop, const Sight& sight, const AttemptBook& book, const HomePlayer& home) {
  StopView view;
  view.level = stopLevel(stop, sight, book);
  view.homeWaitsToStart = home.waitsToStart();
  // On any other level the fields below keep their defaults; homeWaitsToStart is already filled in
  // by then.
  if (view.level != stop.level()) return view;
  if (stop.at() == StopPoint::Fight && sight.levelOpen) view.fight = fightState();
  view.wonShown = sight.wonShown;
  if (stop.at() == StopPoint::Settle && sight.wonShown) view.wonFullyShown = fullyShown("LayerSettleWin");
  return view;
}

}  // namespace

LogTally::LogTally() {
  // The listener captures this, so the destructor has to remove it and the object must not be
  // copied. It can run on any thread, which is why count_ is atomic.
  token_ = kiosa::Log::addThreadedListener([this](const kiosa::LogRecord& record) {
    if (record.type == kiosa::LogType::Error || record.type == kiosa::LogType::Exception ||
        record.type == kiosa::LogType::Assert)
      ++count_;
  });
}

LogTally::~LogTally() { kiosa::Log::removeListener(token_); }

int runAutoplay(kiosa::Player& player, const CommandLine& cl, FrameDriver& driver, const LogTally& tally) {
  const LevelRange range = cl.levels.value_or(LevelRange{});
  AttemptBook book(range, say);
  std::optional<StopWatch> stop;
  if (cl.stopAt) stop.emplace(*cl.stopAt, range.last);
  kiosa::render::FrameRenderer& renderer = kiosa::render::FrameRenderer::get();
  bool stopped = false;
  {
    // Declared before the players, because they keep references to it and must be destroyed first.
    PointerHand hand(player);
    HomePlayer home(hand, say);
    LevelPlayer level(player, hand);
    SettlePlayer settle(hand);
    TrialPlayer trial(hand);
    // The players need to know the topmost window before the first frame is played. This sight is
    // not given to the book, which counts played frames only.
    Sight sight = look();
    // With --frames 100 the index runs from 0 to 99; a negative count sets no limit.
    for (int frame = 0; !book.done() && !player.quitRequested() && (cl.frames < 0 || frame < cl.frames); ++frame) {
      // Called in every turn, also when no level shows, so that it lets go of its own press before
      // the players below use the same hand.
      level.frame(sight.topWindow == "LayerGame");
      const int levelOfStop = stop ? stopLevel(*stop, sight, book) : 0;
      if (sight.homeOpen && !sight.levelOpen)
        home.frame(!stop || !stop->holdsStart(levelOfStop));
      else
        home.away();
      if (!stop || !stop->holdsSettlement(levelOfStop)) settle.frame(sight.topWindow);
      trial.frame(sight.topWindow);
      // Asked after the players have moved and before the frame is played, so that
      // home.waitsToStart() tells of this turn.
      if (stop && stop->reached(lookForStop(*stop, sight, book, home))) {
        stopped = true;
        break;
      }
      // The last frame of a --frames run is drawn in full for its screenshot.
      renderer.setEnabled((stop && stop->drawNext()) || frame + 1 == cl.frames);
      if (!driver.frame()) break;
      sight = look();
      book.observe(sight);
    }
  }
  renderer.setEnabled(false);
  if (stopped) {
    say(stop->stoppedLine(player.time().frameCount));
    // A stop that was reached does not ask for won levels, only for a run without counted records.
    return tally.count() == 0 ? kExitDone : kExitAutoplayFailed;
  }
  if (stop) say(stop->missedLine());
  book.finish(tally.count());
  // A stop that was asked for but not reached fails the run, even when every level was won.
  return !stop && book.allWon() && tally.count() == 0 ? kExitDone : kExitAutoplayFailed;
}

}  // namespace autoplay
