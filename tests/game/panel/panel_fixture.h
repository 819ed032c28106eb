#pragma once
// The game started as the executable starts it (the first scene's Loading component, the real
// modules, the packaged content) up to the home window with its merge panel. Blocks are dragged
// through the block's own drag callbacks; the ad routes are the test's.

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/startup/framework_run.h"
#include "app/startup/framework_types.h"
#include "game/game_state_reset.h"
#include "game/register_game_types.h"
#include "engine/render/register_types.h"
#include "engine/ui/event_data.h"
#include "game/board/ad_routes.h"
#include "game/board/block_buttons.h"
#include "game/board/node_merge.h"
#include "game/board/prefab_block.h"
#include "game/level/map_manager.h"
#include "game/state/config_anhievement.h"
#include "game/state/config_grid_info.h"
#include "game/state/config_local.h"
#include "game/state/message_key.h"
#include "kernel/events/i_event_common.h"
#include "kernel/storage/i_local_storage_common.h"
#include "kernel/text/t_string.h"
#include "services/pay/i_pay_common.h"
#include "tests/app/startup/startup_fixture.h"
#include "ui/window/i_window_common.h"
#include "ui/window/i_window_form.h"

namespace game_test {

class PanelTest : public Zun::Testing::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ResetGameState();
  }
  void TearDown() override {
    StartupTest::TearDown();
    ResetGameState();
  }

  /// The classes StartGame registers, for a test that saves something before the start.
  static void RegisterTypes() {
    kiosa::rt::Registry& r = kiosa::rt::registry();
    Zun::registerFrameworkTypes(r);
    registerGameTypes(r);
  }
  /// Stores a save past the first visit, so that level 1 does not start by itself.
  static void NoFirstVisit() {
    RegisterTypes();
    config_local::instance().bFirst_entry = false;
    config_local::instance().Save();
    config_local::ResetInstance();
  }
  /// Starts the game and steps until the panel has restored and its save gate is open.
  node_merge& StartHome() {
    // The executable registers the render classes with the engine's (the scene has a light).
    if (!kiosa::rt::registry().find("kiosa.render.Light")) kiosa::render::registerTypes(kiosa::rt::registry());
    Zun::StartGame(running(), ZUN_ASSETS_DIR);
    for (int i = 0; i < 60 && !(node_merge::instance() && map_manager::instance() && map_manager::instance()->bSaveBlockInfo);
         ++i)
      Frames(1);
    node_merge* panel = node_merge::instance();
    if (!panel)
      for (const auto& l : lines)
        if (l.type != kiosa::LogType::Log) ADD_FAILURE() << l.message;
    EXPECT_NE(panel, nullptr);
    Frames(2);
    return *panel;
  }
  /// A restart over the same store: the framework, the game's state and the player go (a new
  /// process), the store stays.
  node_merge& Restart() {
    Zun::StopFramework();
    restarted_.reset();
    restarted_ = std::make_unique<kiosa::Player>();
    restarted_->application().productName = player.application().productName;
    return StartHome();
  }
  kiosa::Player& running() { return restarted_ ? *restarted_ : player; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      nowMs += 16;
      running().step(1.0f / 60);
    }
  }

  node_merge& panel() { return *node_merge::instance(); }
  kiosa::ui::RectTransform& slot(int i) {
    kiosa::ui::RectTransform* slots[] = {panel().image_create.get(), panel().image_create1.get(), panel().image_create2.get()};
    return *slots[i];
  }
  /// The active block in a slot or on the board container; nullptr when there is none.
  static prefab_block* BlockIn(kiosa::SceneObject& parent, int level = 0) {
    for (const auto& child : parent.children())
      if (auto* block = child->getComponent<prefab_block>(); block && child->activeSelf() && (level == 0 || block->id == level))
        return block;
    return nullptr;
  }
  prefab_block* SlotBlock(int i) { return BlockIn(slot(i).gameObject()); }
  prefab_block* BoardBlock(int level = 0) { return BlockIn(panel().content_block->gameObject(), level); }
  prefab_block& Give(int i, int level) {
    EXPECT_TRUE(panel().GiveBlock(slot(i), level));
    return *SlotBlock(i);
  }

  /// Drags a block: begin, then its local position in the board container set to `to`
  /// (cell centres are start_pos + 80 x (column, rows from the bottom)), then the drop.
  void Drag(prefab_block& block, kiosa::Vec3 to) {
    kiosa::ui::PointerEventData e;
    block.onBeginDrag(e);
    block.transform().setLocalPosition(to);
    block.onEndDrag(e);
  }
  /// Drags a block until its visual lies over a slot's centre.
  void DragOnto(prefab_block& block, int i) {
    kiosa::ui::PointerEventData e;
    block.onBeginDrag(e);
    const kiosa::Vec2 look = node_merge::RectTransToScreenPos(*block.visual(), nullptr).center();
    const kiosa::Vec2 target = node_merge::RectTransToScreenPos(slot(i), nullptr).center();
    block.transform().setPosition(block.transform().position() + kiosa::Vec3{target.x - look.x, target.y - look.y, 0});
    block.onEndDrag(e);
  }
  static kiosa::Vec3 Cell(int row, int col) {
    return {-280.0f + 80.0f * static_cast<float>(col), -240.0f + 80.0f * static_cast<float>(6 - row), 0};
  }
  static std::string Row(int row) { return board::RowText(config_grid_info::lKeySmallInfo(), row); }

  /// Every event of that id from now on, its first two payloads as JSON.
  std::vector<std::string>& Record(const std::string& id) {
    recorded_.push_back({id, {}});
    Zun::zun::events()->On(id, Zun::TEventHandler::Bind(this, &PanelTest::OnRecorded));
    return recorded_.back().second;
  }
  /// Whether a toast with this text (a language key or a text) was asked for.
  bool Toasted(const std::string& text) const {
    for (const std::string& t : toasts_)
      if (t == text) return true;
    return false;
  }
  void WatchToasts() {
    Zun::zun::window()->AddOpenUIFormSuccess(
        Zun::EventHandler<Zun::ShowWindowSuccessEventArgs>::Bind(this, &PanelTest::OnOpened));
  }
  bool WindowOpen(const std::string& name) { return Zun::zun::window()->GetShowWindow(name) != nullptr; }

  /// Ads that play to the end (or fail).
  static void AdsSucceed(bool succeed = true) {
    game_ads::SetRoutes({[succeed](game_ads::Operation ok, game_ads::Operation fail) { succeed ? ok() : fail(); },
                         [succeed](game_ads::Outcome outcome) { outcome(succeed); }});
  }

  static double Gold() { return Zun::zun::pay()->GetGold(); }
  static void SetGold(double gold) { Zun::zun::pay()->SetGold(gold); }

 private:
  void OnRecorded(Zun::TEventArgs& e) {
    for (auto& [id, list] : recorded_)
      if (id == e.Id()) list.push_back(Zun::TString::ToJson(e.GetOneData()) + "," + Zun::TString::ToJson(e.GetTwoData()));
  }
  void OnOpened(Zun::ShowWindowSuccessEventArgs& e) {
    if (e.UserData().is<std::string>()) toasts_.push_back(e.UserData().as<std::string>());
  }
  std::unique_ptr<kiosa::Player> restarted_;
  std::deque<std::pair<std::string, std::vector<std::string>>> recorded_;  // a deque: Record hands out references
  std::vector<std::string> toasts_;
};

}  // namespace game_test
