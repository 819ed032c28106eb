#pragma once
// The UI fixture with the real service modules, the window module and its built-in toast, a
// fixed seed for the simulation, and helpers that follow the ads messages, the host's traffic
// and the simulation's overlays frame by frame on the virtual clock.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/config/config_common.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "kernel/events/i_event_common.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/message/message_common.h"
#include "services/ads/ads_common.h"
#include "services/ads/simulation_common.h"
#include "services/register_service_types.h"
#include "tests/ui/ui_fixture.h"
#include "ui/window/i_window_form.h"
#include "ui/window/register_window_types.h"
#include "ui/window/window_common.h"
#include "ui/window/window_logic.h"

namespace Zun::Testing {

class AdsTest : public UiTest {
 protected:
  static constexpr float kFrame = 0.01f;  // seconds of real time per frame

  void SetUp() override {
    UiTest::SetUp();
    registerWindowTypes(kiosa::rt::registry());
    Simulation_Common::SetSeed(1234);
    player.application().productName = "App";
    content.mkdir("prefab/module/common");
    std::filesystem::copy(std::filesystem::path(ZUN_ASSETS_DIR) / "prefab/module/common",
                          content.dir() / "prefab/module/common", std::filesystem::copy_options::recursive);
  }
  void TearDown() override {
    UiTest::TearDown();
    Simulation_Common::SetSeed(std::nullopt);
  }
  void RegisterServices(kiosa::rt::Registry& r) override {
    registerServiceTypes(r);
  }

  /// The service's own class and template for a window row (the packaged table may name the
  /// game's class for it).
  void UseServiceWindowRow(const std::string& id, const std::string& windowClass, const std::string& path) {
    const std::filesystem::path table = content.dir() / "config/table/tbwindow.json";
    nlohmann::ordered_json rows = nlohmann::ordered_json::parse(std::ifstream(table));
    for (auto& row : rows)
      if (row["id"] == id) {
        row["customClassName"] = windowClass;
        row["path"] = path;
      }
    std::ofstream(table) << rows.dump();
  }
  /// Starts the framework with its tables and windows and follows the ads messages.
  void Start() {
    StartFramework();
    CompleteStartup();
    for (int i = 0; i < 10 && !ModuleEntry::GetModuleInternal<ConfigCommon>()->bInitEnd; ++i) Frames(1, kFrame);
    windows = ModuleEntry::GetModuleInternal<WindowCommon>();
    const Events::EnumMobClickType ids;
    for (const std::string& id : {ids.AD_Reward_Start, ids.AD_Reward_Success, ids.AD_Fullscreen_Start,
                                  ids.AD_Fullscreen_Success, std::string("Ads_Play_Complete"),
                                  std::string("Ads_Play_State_Change"), std::string("C_Window_Open")})
      zun::events()->On(id, TEventHandler::Keyed(this, id, [this](TEventArgs& e) { heard.push_back(Heard(e)); }));
    Frames(1, kFrame);
    heard.clear();
  }
  /// A restart: every module shut down, the stored preferences kept, then started again.
  void Restart() {
    ModuleEntry::Shutdown();
    Start();
  }

  AdsCommon& ads() { return *ModuleEntry::GetModuleInternal<AdsCommon>(); }
  /// Frames of kFrame seconds.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) Frames(1, kFrame);
  }
  double Now() const { return player.time().realtimeSinceStartup; }
  /// The simulation's white overlay, when one is open.
  kiosa::SceneObject* Overlay() { return Mask(1); }
  /// The open click mask of that order, if any.
  kiosa::SceneObject* Mask(int order) {
    const std::string name = "GlobalClickMask" + std::to_string(order);
    for (kiosa::Scene* scene : {&player.world().activeScene(), &player.world().persistentScene()})
      for (const auto& root : scene->roots())
        if (root->name() == name && !root->destroyRequested()) return root.get();
    return nullptr;
  }
  /// A callback that notes `name` among the heard lines.
  std::function<void()> Note(std::string name) {
    return [this, name] { heard.push_back(name); };
  }

  /// The texts of the shown toasts, oldest first.
  std::vector<std::string> Toasts() {
    std::vector<std::string> out;
    for (const IWindowForm* form : windows->GetAllLoadedWindowForms())
      if (form->PathName() == "TipHint" && form->Logic() && form->Logic()->Visible())
        if (const auto* label = form->Handle().getComponentInChildren<kiosa::ui::Text>()) out.push_back(label->text());
    return out;
  }

  bool Logged(kiosa::LogType type, const std::string& part) const {
    for (const kiosa::LogRecord& l : lines)
      if (l.type == type && l.message.find(part) != std::string::npos) return true;
    return false;
  }

  static std::string Heard(TEventArgs& e) {
    const Payload& p = e.GetOneData();
    if (p.kind() == Payload::Kind::Json) return e.Id() + " " + p.as<kiosa::rt::Json>().dump();
    if (p.is<bool>()) return e.Id() + (p.as<bool>() ? " true" : " false");
    if (p.is<std::string>()) return e.Id() + " " + p.as<std::string>();
    return e.Id();
  }

  WindowCommon* windows = nullptr;
  std::vector<std::string> heard;
};

}  // namespace Zun::Testing
