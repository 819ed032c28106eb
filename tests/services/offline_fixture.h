#pragma once
// The ads fixture in device mode with the marquee and offline-income classes, the packaged
// offline dialog, settings of the test's own for the offline module, and helpers to tap a node of
// the screen, to read the wallet and the analytics sent, and to build marquees in code.

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "content/language/i_language_common.h"
#include "engine/anim/register_types.h"
#include "engine/platform/fake_host.h"
#include "engine/ui/input_injector.h"
#include "engine/ui/rect_transform.h"
#include "kernel/manager/zun.h"
#include "kernel/settings/settings_source.h"
#include "services/marquee/marquee_arc.h"
#include "services/marquee/marquee_control.h"
#include "services/marquee/marquee_line.h"
#include "services/offline/module_offline_config.h"
#include "services/offline/module_offline_core.h"
#include "services/offline/notify_offline_marquee.h"
#include "services/pay/i_pay_common.h"
#include "tests/services/ads_fixture.h"
#include "ui/window/i_window_form.h"

namespace Zun::Testing {

class OfflineTest : public AdsTest {
 protected:
  static constexpr int64_t kEpoch = 1'800'000'000;

  void SetUp() override {
    AdsTest::SetUp();
    kiosa::registerAnimationTypes(kiosa::rt::registry());
    registerServiceWindowTypes(kiosa::rt::registry());
    for (const char* folder : {"prefab/module/offline", "sprite"}) {
      content.mkdir(folder);
      std::filesystem::copy(std::filesystem::path(ZUN_ASSETS_DIR) / folder, content.dir() / folder,
                            std::filesystem::copy_options::recursive);
    }
    UseServiceWindowRow("NotifyOffline", "NotifyOfflineMarquee", "prefab/module/offline/NotifyOffline");
    SettingsSource::SetLoader([this](std::string_view path) -> std::optional<std::string> {
      if (path == "config/ModuleOfflineConfig") return settings;
      return std::nullopt;
    });
    ModuleOfflineConfig::Clear();
    SetNow(kEpoch);
    host = &UseFakeHost();
  }
  void TearDown() override {
    if (HasFailure())
      for (const kiosa::LogRecord& l : lines)
        if (l.type == kiosa::LogType::Error || l.type == kiosa::LogType::Warning || l.type == kiosa::LogType::Exception)
          std::cout << "log: " << l.message << "\n";
    AdsTest::TearDown();
    ModuleOfflineConfig::Clear();
    SettingsSource::Reset();
  }

  void SetNow(int64_t epochSeconds) { nowMs = epochSeconds * 1000; }
  /// Frames of kFrame seconds with the wall clock moving along.
  void Pass(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) {
      nowMs += static_cast<int64_t>(kFrame * 1000);
      Frames(1, kFrame);
    }
  }
  /// The framework with its windows, in US English, and the offline module.
  ModuleOfflineCore& StartOffline() {
    Start();
    zun::language()->SetCustomLanguage("US");
    return *dynamic_cast<ModuleOfflineCore*>(zun::module::offline());
  }

  NotifyOfflineMarquee* Dialog() {
    IWindowForm* form = windows ? windows->GetShowWindow("NotifyOffline") : nullptr;
    return form ? dynamic_cast<NotifyOfflineMarquee*>(form->Logic()) : nullptr;
  }
  /// The screen centre of a node of the dialog.
  kiosa::Vec2 CentreOf(const std::string& name) {
    kiosa::SceneObject* node = Dialog() ? Dialog()->Find(name) : nullptr;
    EXPECT_NE(node, nullptr) << name;
    if (!node) return {};
    const auto corners = static_cast<kiosa::ui::RectTransform&>(node->transform()).worldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  }
  void Tap(const std::string& name) {
    input.tap(CentreOf(name));
    Frames(1, kFrame);
  }
  double Gold() { return zun::pay()->GetGold(); }
  /// The labels of the analytics events of that id (prefixed with the application's name) sent.
  std::vector<std::string> Sent(const std::string& id) const {
    std::vector<std::string> out;
    for (const kiosa::HostRequest& r : host->requests())
      if (r.func == "UploadToGA" && r.args.size() == 2 && r.args[0] == "App_" + id) out.push_back(r.args[1]);
    return out;
  }

  /// A marquee node under the canvas at `screen` with `cells` cells of `cellSize` in a row
  /// (centred, `gap` apart) and a pointer; the components are added once the children exist.
  template <class Sweep>
  kiosa::SceneObject* MarqueeNode(int cells, kiosa::Vec2 cellSize, float gap, kiosa::Rect screen) {
    kiosa::SceneObject* root = UiNode("marquee", Panel("Screen"), screen);
    kiosa::SceneObject* grid = kiosa::SceneObject::create<kiosa::ui::RectTransform>("nodeGridParent", root);
    static_cast<kiosa::ui::RectTransform&>(grid->transform()).stretchToParent();
    const float step = cellSize.x + gap;
    for (int i = 0; i < cells; ++i) {
      kiosa::SceneObject* cell = kiosa::SceneObject::create<kiosa::ui::RectTransform>("grid" + std::to_string(i), grid);
      static_cast<kiosa::ui::RectTransform&>(cell->transform())
          .setPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, cellSize,
                        {(static_cast<float>(i) - (cells - 1) * 0.5f) * step, 0});
      kiosa::SceneObject* text = kiosa::SceneObject::create<kiosa::ui::RectTransform>("txt_rate", cell);
      text->addComponent<kiosa::ui::Text>();
    }
    kiosa::SceneObject* pointer = kiosa::SceneObject::create<kiosa::ui::RectTransform>("nodeRun", root);
    static_cast<kiosa::ui::RectTransform&>(pointer->transform())
        .setPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0, 0});
    root->addComponent<Sweep>();
    return root;
  }
  static std::string CellText(const kiosa::SceneObject& marquee, int i) {
    return marquee.transform().find("nodeGridParent")->child(i)->gameObject().getComponentInChildren<kiosa::ui::Text>(true)->text();
  }

  std::string settings = R"({"bOpenModule": true, "bAd_gain": true})";
  kiosa::FakeHost* host = nullptr;
  kiosa::ui::InputInjector input{player};
};

}  // namespace Zun::Testing
