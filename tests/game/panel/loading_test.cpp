// The first scene's Loading component: the home window, the clocks in the running game, and the
// debug panel's cheats.

#include <stdexcept>

#include "engine/core/scene.h"
#include "engine/ui/pointer_input.h"
#include "game/startup/loading.h"
#include "kernel/settings/sdk_config.h"
#include "kernel/time/time_common.h"
#include "tests/game/panel/panel_fixture.h"

namespace game_test {
namespace {

using Start = PanelTest;

// Looks only at root objects, not their children. It throws when none carries the component, so a
// test stops there with a reason instead of using a null.
Loading& TheLoading() {
  for (const auto& root : kiosa::Player::current().world().activeScene().roots())
    if (auto* loading = root->getComponent<Loading>()) return *loading;
  throw std::runtime_error("no Loading in the first scene");
}

TEST_F(Start, TheFirstSceneStartsTheFrameworkAndOpensOnlyTheHomeWindow) {
  StartHome();
  EXPECT_TRUE(WindowOpen("LayerMain"));
  EXPECT_FALSE(WindowOpen("LayerBlockFree"));
  EXPECT_FALSE(kiosa::Player::current().system<kiosa::ui::PointerInput>().multiTouchEnabled());
  Frames(30);
  EXPECT_EQ(Containing("sEventID:GameStart value:-").size(), 1u);
}

TEST_F(Start, PausedFramesCountNothing) {
  StartHome();
  Loading& loading = TheLoading();
  // StartHome has already stepped frames, so the clock is compared with this reading and not with
  // zero.
  const float counted = loading.clocks().fCurTimeGame;
  Zun::zun::time()->Pause(true);
  loading.countFrame(10);
  EXPECT_EQ(loading.clocks().fCurTimeGame, counted);
  Zun::zun::time()->Resume(true);
  // The direct call moves the clock without stepping a frame, so the sum below is exactly the
  // reading plus 10.
  loading.countFrame(10);
  EXPECT_EQ(loading.clocks().fCurTimeGame, counted + 10);
}

TEST_F(Start, TheCheatsAreOffWithoutTheSimulationSwitch) {
  StartHome();
  Zun::zun::events()->EventNow(Zun::zun::events()->EventType().Debug_Button_Five);
  EXPECT_EQ(SlotBlock(0), nullptr);
}

TEST_F(Start, TheFifthCheatGivesALevelTwelveBlockOrTellsNoPlace) {
  // Set before the start, so the switch is already on when Loading runs.
  Zun::SDKConfig::instance().bNoShowSimulation = true;
  StartHome();
  WatchToasts();
  const std::string& five = Zun::zun::events()->EventType().Debug_Button_Five;
  // Three presses fill the three slots, one block per press; the fourth one below finds no free
  // slot.
  for (int i = 0; i < 3; ++i) Zun::zun::events()->EventNow(five);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(SlotBlock(i)->id, 12);
  Zun::zun::events()->EventNow(five);
  // The toast is recorded when its window has opened, which takes some frames.
  Frames(3);
  EXPECT_TRUE(Toasted("NOPLACE"));
  Zun::zun::events()->EventNow(Zun::zun::events()->EventType().Debug_Button_seven);
  EXPECT_EQ(config_local::instance().unlock_level, 6);
  EXPECT_EQ(config_local::instance().cur_level, 6);
}

}  // namespace
}  // namespace game_test
