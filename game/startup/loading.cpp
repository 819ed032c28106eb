/*
 * Starts the framework, then the game, and afterwards drives the two play clocks. awake hands
 * Zun::zun::Init a callback that leads to initComplete, which prepares the board data, opens the
 * home window and, in some builds, binds the debug buttons. From then on update feeds each frame's
 * time to countFrame, which sends due play-time marks to the statistics service.
 */
#include "game/startup/loading.h"

#include "engine/core/player.h"
#include "engine/ui/pointer_input.h"
#include "game/board/node_merge.h"
#include "game/level/map_manager.h"
#include "game/state/config_game.h"
#include "game/state/config_grid_info.h"
#include "game/state/config_local.h"
#include "game/state/mobclick_key.h"
#include "kernel/events/i_event_common.h"
#include "kernel/manager/zun.h"
#include "kernel/settings/sdk_config.h"
#include "kernel/shells/service_interfaces.h"
#include "kernel/time/i_time_common.h"
#include "ui/facade/zun_ui.h"
#include "ui/window/i_window_common.h"

namespace {

using DebugHandler = void (Loading::*)(Zun::TEventArgs&);

// Adding and removing both build their handler here, so the removal names the same object and
// method as the subscription.
Zun::EventHandler<Zun::ShowWindowSuccessEventArgs> OpenedHandler(Loading* loading) {
  return Zun::EventHandler<Zun::ShowWindowSuccessEventArgs>::Bind(loading, &Loading::onOpenUIFormSuccess);
}

// Without a time service the game counts as not paused.
bool Pausing() {
  Zun::ITimeCommon* time = Zun::zun::time();
  return time && time->IsPausing();
}

}  // namespace

void Loading::awake() {
  // The callback holds a handle and not this, so if the component is gone when start-up ends,
  // get() gives null and nothing runs.
  kiosa::Handle<Loading> self(this);
  Zun::zun::Init([self] {
    if (Loading* loading = self.get()) loading->initComplete();
  });
  clocks_.cur_ad_time = 0;
}

void Loading::initComplete() {
  if (kiosa::Player* player = kiosa::Player::currentOrNull())
    player->system<kiosa::ui::PointerInput>().setMultiTouchEnabled(false);
  // The board data is updated before LayerMain is requested, so the window does not open on the
  // earlier state.
  config_grid_info::instance().updateKeySmallInfo();
  Zun::IWindowCommon* window = Zun::zun::window();
  window->ShowWindow("LayerMain", false);
  window->AddOpenUIFormSuccess(OpenedHandler(this));
  if (!Zun::SDKConfig::instance().bNoShowSimulation) return;
  Zun::IEventCommon* events = Zun::zun::events();
  const Zun::Events::EnumEventType& ids = events->EventType();
  const std::pair<const std::string&, DebugHandler> cheats[] = {
      {ids.Debug_Button_One, &Loading::onDebugOne},     {ids.Debug_Button_Two, &Loading::onDebugOnTwo},
      {ids.Debug_Button_Three, &Loading::onDebugThree}, {ids.Debug_Button_Four, &Loading::onDebugFour},
      {ids.Debug_Button_Five, &Loading::onDebugFive},   {ids.Debug_Button_Six, &Loading::onDebugSix},
      {ids.Debug_Button_seven, &Loading::onDebugSeven},
  };
  for (const auto& [id, handler] : cheats) events->On(id, Zun::TEventHandler::Bind(this, handler));
}

void Loading::onOpenUIFormSuccess(Zun::ShowWindowSuccessEventArgs&) {
  // Unsubscribing on the first opened window keeps later windows from reporting GameStart again.
  Zun::zun::window()->RemoveOpenUIFormSuccess(OpenedHandler(this));
  if (Zun::IMobClickCpp* mobClick = Zun::zun::mobClick()) mobClick->Event(mobclick_key::GameStart, "", false, true);
}

void Loading::update() {
  if (kiosa::Player* player = kiosa::Player::currentOrNull()) countFrame(player->time().deltaTime);
}

void Loading::countFrame(float dt) {
  map_manager* manager = map_manager::instance();
  // map_manager owns the flag the interstitial clock raises, so without it neither clock advances.
  if (Pausing() || !manager) return;
  clocks_.countInterstitial(dt, config_game::instance().interval_ad, manager->bShowInvervalAd);
  const std::optional<play_time_report> report = clocks_.countPlayTime(dt);
  Zun::IMobClickCpp* mobClick = Zun::zun::mobClick();
  // The play-time clock has already moved on here, so a mark that falls due without a statistics
  // service is dropped, not sent later.
  if (!report || !mobClick) return;
  if (report->integer())
    mobClick->Event(mobclick_key::GameTime, report->value, false, true);
  else
    mobClick->Event(mobclick_key::GameTime, report->label, false, true);
}

void Loading::giveCheatBlock(int level) {
  node_merge* panel = node_merge::instance();
  // A missing panel and a panel that offers no slot both end in the same tip.
  kiosa::ui::RectTransform* slot = panel ? panel->GetImage_create() : nullptr;
  if (!slot) {
    Zun::ui::Tip("NOPLACE");
    return;
  }
  panel->GiveBlock(*slot, level);
}

void Loading::raiseLevel(int levels) {
  config_local& local = config_local::instance();
  // With unlock_level 7, raising by 5 stores 12 in both fields, whatever cur_level was.
  local.unlock_level += levels;
  local.cur_level = local.unlock_level;
  local.Save();
}

void Loading::onDebugOne(Zun::TEventArgs&) { giveCheatBlock(4); }
void Loading::onDebugOnTwo(Zun::TEventArgs&) { giveCheatBlock(6); }
void Loading::onDebugThree(Zun::TEventArgs&) { giveCheatBlock(8); }
void Loading::onDebugFour(Zun::TEventArgs&) { giveCheatBlock(10); }
void Loading::onDebugFive(Zun::TEventArgs&) { giveCheatBlock(12); }
void Loading::onDebugSix(Zun::TEventArgs&) { raiseLevel(1); }
void Loading::onDebugSeven(Zun::TEventArgs&) { raiseLevel(5); }
