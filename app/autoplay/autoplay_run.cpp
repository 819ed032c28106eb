#include "app/autoplay/autoplay_run.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/autoplay/attempt_book.h"
#include "app/autoplay/home_player.h"
#include "app/autoplay/level_player.h"
#include "app/autoplay/pointer_hand.h"
#include "app/autoplay/scene_reader.h"
#include "app/autoplay/settle_player.h"
#include "app/autoplay/trial_player.h"
#include "app/diagnostics/ui_probe.h"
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
  std::fflush(stdout);
}

}  // namespace

LogTally::LogTally() {
  token_ = kiosa::Log::addThreadedListener([this](const kiosa::LogRecord& record) {
    if (record.type == kiosa::LogType::Error || record.type == kiosa::LogType::Exception ||
        record.type == kiosa::LogType::Assert)
      ++count_;
  });
}

LogTally::~LogTally() { kiosa::Log::removeListener(token_); }

int runAutoplay(kiosa::Player& player, const CommandLine& cl, FrameDriver& driver, const LogTally& tally) {
  AttemptBook book(cl.levels.value_or(LevelRange{}), say);
  {
    PointerHand hand(player);
    HomePlayer home(hand);
    LevelPlayer level(player, hand);
    SettlePlayer settle(hand);
    TrialPlayer trial(hand);
    Sight sight = look();
    for (int frame = 0; !book.done() && !player.quitRequested() && (cl.frames < 0 || frame < cl.frames); ++frame) {
      level.frame(sight.topWindow == "LayerGame");
      if (sight.homeOpen && !sight.levelOpen)
        home.frame();
      else
        home.away();
      settle.frame(sight.topWindow);
      trial.frame(sight.topWindow);
      if (!driver.frame()) break;
      sight = look();
      book.observe(sight);
    }
  }
  book.finish(tally.count());
  return book.allWon() && tally.count() == 0 ? kExitDone : kExitAutoplayFailed;
}

}  // namespace autoplay
