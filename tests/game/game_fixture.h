/*
 * Runs game code against content held in memory. A test puts table text and settings text into two
 * shared stores; the fake configuration module builds its tables from the first, and the settings
 * loader installed by SetUp looks in the second each time it is asked. Modules are reached through
 * the type registry, where SetUp enters the two fakes under the module names, so the game code
 * gets them without knowing. Requests to show a window end up in a shared list that the test reads
 * back. The stores outlive a single test, so SetUp empties them, and tables must be written before
 * the configuration module is made.
 */
#pragma once
// The kernel fixture plus the configuration and game classes, a stand-in configuration module
// over in-memory table files, a stand-in window module that records what it is asked to show,
// in-memory settings assets, and every static of the game reset around each test.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/config/i_config_common.h"
#include "content/config/register_config_types.h"
#include "engine/render/register_types.h"
#include "game/game_state_reset.h"
#include "game/level/map_manager.h"
#include "game/register_game_types.h"
#include "game/state/config_anhievement.h"
#include "game/state/config_game.h"
#include "game/state/config_grid_info.h"
#include "game/state/config_local.h"
#include "game/state/trial_data.h"
#include "kernel/settings/settings_source.h"
#include "services/register_service_types.h"
#include "tests/content/table_files.h"
#include "tests/kernel/kernel_fixture.h"
#include "ui/node/register_node_types.h"
#include "ui/window/i_window_common.h"
#include "ui/window/window_notify.h"

namespace game_test {

using Zun::Payload;

/// The table files the stand-in configuration module builds its tables from.
inline Zun::Testing::TableFiles& Files() {
  // A static inside an inline function is one object for the whole program, so the test and the
  // fake module share the same files.
  static Zun::Testing::TableFiles files;
  return files;
}

// Serves real table objects, so the game's lookups run as usual and only the source of the text
// differs.
class FakeConfig : public Zun::ModuleAbstract, public Zun::IConfigCommon {
 public:
  // The loader is taken when the module is constructed; write the table files before anything asks
  // for the module.
  FakeConfig() : tables_(Files().Loader()) { bInitEnd = true; }
  Zun::cfg::Tables* dData() override { return &tables_; }
  bool IsExistTable(std::string_view name) override { return tables_.Find(name) != nullptr; }

 protected:
  // The filter is ignored: a table is found by its name alone.
  Zun::cfg::TableBase* FindTable(std::string_view name, TableFilter) override { return tables_.Find(name); }

 private:
  Zun::cfg::Tables tables_;
};

/// "<window> <user data>" of every ShowWindow call.
inline std::vector<std::string>& ShownWindows() {
  static std::vector<std::string> shown;
  return shown;
}

// No window ever exists here: lookups answer null, and hiding or closing does nothing. Code under
// test that needs an open window has to run on a fixture with the real module.
class FakeWindow : public Zun::ModuleAbstract, public Zun::IWindowCommon {
 public:
  FakeWindow() { bInitEnd = true; }
  int ShowWindow(const std::string& name, const Payload& userData, const Payload&) override {
    ShownWindows().push_back(name + " " + Zun::TString::ToJson(userData));
    // The size after the push serves as the serial id, so the first call returns 1 and the second
    // 2. Numbering starts over when SetUp clears the list.
    return static_cast<int>(ShownWindows().size());
  }
  Zun::WindowWidGroup* SceneGroupCanvas() override { return nullptr; }
  int winPool_Capacity() const override { return 0; }
  void SetwinPool_Capacity(int) override {}
  float winPool_AutoReleaseInterval() const override { return 0; }
  void SetwinPool_AutoReleaseInterval(float) override {}
  std::shared_ptr<const Zun::cfg::WindowTable> GetWindowConfig(const std::string&) override { return nullptr; }
  Zun::IWindowForm* GetWindowForm(int) override { return nullptr; }
  Zun::IWindowForm* GetWindowForm(const std::string&) override { return nullptr; }
  Zun::IWindowForm* GetShowWindow(const std::string&) override { return nullptr; }
  void HideWindow(int, const Payload&) override {}
  void HideWindow(const std::string&, const Payload&, bool) override {}
  void HideWindow(Zun::IWindowForm*, const Payload&, bool) override {}
  void CloseAllLoadingWindowForms() override {}
  void CloseOtherWindowFroms(const std::string&, const std::string&, const std::string&, const Payload&) override {}
  void CloseOtherWindowFroms(const std::vector<std::string>&, const Payload&) override {}
  // Handlers are dropped, so a subscriber to the window events is never called under this fake.
  void AddOpenUIFormSuccess(const Zun::EventHandler<Zun::ShowWindowSuccessEventArgs>&) override {}
  void RemoveOpenUIFormSuccess(const Zun::EventHandler<Zun::ShowWindowSuccessEventArgs>&) override {}
  void AddOpenUIFormFailure(const Zun::EventHandler<Zun::ShowWindowFailureEventArgs>&) override {}
  void RemoveOpenUIFormFailure(const Zun::EventHandler<Zun::ShowWindowFailureEventArgs>&) override {}
  void AddOpenUIFormUpdate(const Zun::EventHandler<Zun::ShowWindowUpdateEventArgs>&) override {}
  void RemoveOpenUIFormUpdate(const Zun::EventHandler<Zun::ShowWindowUpdateEventArgs>&) override {}
  void AddCloseUIFormComplete(const Zun::EventHandler<Zun::HideWindowCompleteEventArgs>&) override {}
  void RemoveCloseUIFormComplete(const Zun::EventHandler<Zun::HideWindowCompleteEventArgs>&) override {}
};

/// Settings assets by asset path ("config/config_game").
inline std::map<std::string, std::string>& SettingsAssets() {
  static std::map<std::string, std::string> assets;
  return assets;
}

// Base for tests that need game classes but no started game.
class GameTest : public Zun::Testing::KernelTest {
 protected:
  // The kernel is set up before the game statics are reset and the types registered. The shared
  // stores are emptied here as well as filled by the tests, so derived fixtures must call this
  // before they write anything.
  void SetUp() override {
    KernelTest::SetUp();
    ResetGameStatics();
    Files() = Zun::Testing::TableFiles();
    ShownWindows().clear();
    SettingsAssets().clear();
    // The lookup happens at request time, so an asset may still be added after SetUp. An absent
    // path gives nullopt, which differs from an asset with empty text.
    Zun::SettingsSource::SetLoader([](std::string_view path) -> std::optional<std::string> {
      auto it = SettingsAssets().find(std::string(path));
      if (it == SettingsAssets().end()) return std::nullopt;
      return it->second;
    });
    // Types are entered after the interfaces and bases they name: IConfigCommon before FakeConfig,
    // WindowLogic before WindowNotify. Keep that order when adding one.
    kiosa::rt::Registry& r = kiosa::rt::registry();
    kiosa::render::registerTypes(r);
    Zun::registerConfigRowTypes(r);
    r.add<Zun::IConfigCommon>("Zun.IConfigCommon").interface();
    Zun::registerNodeTypes(r);
    // The window bases the game's windows derive from (the window module itself is the fake below).
    r.add<Zun::WindowLogic>("Zun.WindowLogic").base<Zun::BaseNode>().abstract().component();
    r.add<Zun::WindowNotify>("Zun.WindowNotify").base<Zun::WindowLogic>().abstract().component();
    Zun::registerServiceWindowTypes(r);
    registerGameTypes(r);
    r.add<FakeConfig>("Zun.ConfigCommon").base<Zun::ModuleAbstract>().implements<Zun::IConfigCommon>().constructible();
    r.add<Zun::IWindowCommon>("Zun.IWindowCommon").interface();
    r.add<FakeWindow>("Zun.WindowCommon").base<Zun::ModuleAbstract>().implements<Zun::IWindowCommon>().constructible();
  }
  void TearDown() override {
    // Undoes SetUp from the top down: game state first, then the settings loader, and the kernel
    // last.
    ResetGameStatics();
    Zun::SettingsSource::Reset();
    KernelTest::TearDown();
  }

  static void ResetGameStatics() { ResetGameState(); }

  /// A restart over the same store: the saved objects and the board are forgotten.
  static void Restart() {
    // Only these objects are dropped. Stored preferences, table files and settings assets stay, so
    // the next instance() shows what was really saved.
    config_local::ResetInstance();
    config_grid_info::ResetInstance();
    config_anhievement::ResetInstance();
    config_grid_info::ResetBoard();
  }

  // Tells a key that was never stored (nullopt) from one stored with an empty value.
  static std::optional<std::string> Stored(const std::string& key) {
    auto& stored = Zun::Testing::StoredPreferences();
    auto it = stored.find(key);
    if (it == stored.end()) return std::nullopt;
    return it->second;
  }

  /// A shop file with rows of these ids: condition 0, one bullet, interval `interval`.
  static std::string ShopRows(const std::vector<int>& ids, float interval = 1.0f) {
    std::string text = "[";
    for (int id : ids) {
      // The text is longer than "[" only once a row has been added, so two ids get one comma
      // between them and an empty list gives "[]".
      if (text.size() > 1) text += ",";
      text += R"({"id":)" + std::to_string(id) + R"(,"type":1,"cost":100,"condition":0,"bullet_count":1,"hurt":10,)" +
              R"("bullet_count_max":20,"shot_interval":)" + Zun::TString::ToJson(interval) + R"(,"cost_bullet":5})";
    }
    return text + "]";
  }
};

}  // namespace game_test
