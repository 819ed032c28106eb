#pragma once
// The game started to its home window over the packaged content, with the home window, its
// tables and its dialogs at hand.

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "app/startup/startup_sequence.h"
#include "content/config/i_config_common.h"
#include "content/language/i_language_common.h"
#include "game/home/my_layer_main.h"
#include "game/state/trial_data.h"
#include "tests/game/panel/panel_fixture.h"

namespace game_test {

class HomeTest : public PanelTest {
 protected:
  /// Saves the tutorial step and the first-visit flag before the start (the default: the
  /// tutorial done and no first visit, so that nothing starts by itself).
  void Prepare(int guide = 5, bool firstEntry = false) {
    RegisterTypes();
    config_local& local = config_local::instance();
    local.guide = guide;
    local.bFirst_entry = firstEntry;
    local.Save();
    config_local::ResetInstance();
  }
  void TearDown() override {
    PanelTest::TearDown();
    if (!content_.empty()) std::filesystem::remove_all(content_);
  }
  /// The game's content will be the packaged one with this file (a path under assets/) replaced.
  void Content(const std::string& file, const std::string& text) { files_[file] = text; }
  /// The packaged text of a content file.
  static std::string Packaged(const std::string& file) {
    std::ifstream in(std::string(ZUN_ASSETS_DIR) + "/" + file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  /// Starts the game and steps until the home window has opened. Without `checkContent` start-up
  /// skips the content check, for content the game must bear though the check refuses it.
  MyLayerMain& OpenHome(bool checkContent = true) {
    if (!kiosa::rt::registry().find("kiosa.render.Light")) kiosa::render::registerTypes(kiosa::rt::registry());
    Zun::StartGame(running(), ContentRoot());
    if (!checkContent) Zun::StartupSequence::SetContentCheck(nullptr);
    for (int i = 0; i < 60 && !Home(); ++i) Frames(1);
    if (!Home())
      for (const auto& l : lines)
        if (l.type != kiosa::LogType::Log) ADD_FAILURE() << l.message;
    EXPECT_NE(Home(), nullptr);
    Zun::zun::language()->SetCustomLanguage("US");
    return *Home();
  }
  static MyLayerMain* Home() {
    // Asking for the window module before start-up has made it would make it too early.
    if (!Zun::zun::bInitComplete()) return nullptr;
    Zun::IWindowForm* form = Zun::zun::window()->GetShowWindow("LayerMain");
    return form ? dynamic_cast<MyLayerMain*>(form->Logic()) : nullptr;
  }
  /// Closes and opens the home window again.
  MyLayerMain& Reopen() {
    Zun::zun::window()->HideWindow("LayerMain");
    Frames(2);
    Zun::zun::window()->ShowWindow("LayerMain", false);
    for (int i = 0; i < 30 && !Home(); ++i) Frames(1);
    EXPECT_NE(Home(), nullptr);
    return *Home();
  }
  /// The levels 1..count.
  static std::string LevelRows(int count) {
    std::string text = "[";
    for (int id = 1; id <= count; ++id)
      text += (id > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(id) + R"(,"role_hp":[1,2],"map_id":"1"})";
    return text + "]";
  }
  /// Seconds of frames at 1/60 s.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  bool ErrorLogged(const std::string& text) const {
    for (const auto& l : lines)
      if (l.type == kiosa::LogType::Error && l.message.find(text) != std::string::npos) return true;
    return false;
  }

 private:
  /// The packaged content, or a copy of it with the replaced files.
  std::string ContentRoot() {
    if (files_.empty()) return ZUN_ASSETS_DIR;
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test.test_suite_name()) + "_" + test.name();
    for (char& ch : name)
      if (ch == '/') ch = '_';
    // The process id keeps runs of one test in several checkouts at once apart.
    content_ = std::filesystem::temp_directory_path() /
               ("mergeshoot_content_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(content_);
    std::filesystem::copy(ZUN_ASSETS_DIR, content_, std::filesystem::copy_options::recursive);
    for (const auto& [file, text] : files_) std::ofstream(content_ / file) << text;
    return content_.string();
  }

  std::map<std::string, std::string> files_;
  std::filesystem::path content_;
};

}  // namespace game_test
