#pragma once
// A headless player with the whole framework below the window module registered (kernel,
// runtime services, tables, texts, loading, scenes, templates, nodes), a memory preferences
// store, a wall clock and a screen under the test's control, a throw-away content root holding
// the packaged tables, a stand-in audio module that records what it plays, and a capture of the
// engine log. Every static involved is reset around each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/kernel/framework_reset.h"
#include "content/content_statics.h"
#include "content/config/register_config_types.h"
#include "content/language/language_common.h"
#include "content/language/register_language_types.h"
#include "content/load/load_common.h"
#include "content/load/register_load_types.h"
#include "content/prefab/register_prefab_types.h"
#include "content/scene/register_scene_types.h"
#include "content/scene/scene_input_fix.h"
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/platform/fake_host.h"
#include "engine/platform/preferences.h"
#include "engine/platform/time_zone.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/resources/transform_kinds.h"
#include "engine/rt/class_builder.h"
#include "engine/rt/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/input_injector.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_types.h"
#include "kernel/events/i_event_common.h"
#include "kernel/log/dev_log_switch.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/module/module_entry.h"
#include "kernel/package/engine_api.h"
#include "kernel/pool/reference_pool.h"
#include "kernel/reflection/t_assembly.h"
#include "kernel/register_kernel_tool_types.h"
#include "kernel/register_kernel_types.h"
#include "tests/kernel/service_doubles.h"
#include "kernel/register_runtime_types.h"
#include "kernel/settings/sdk_config.h"
#include "kernel/storage/local_storage_common.h"
#include "kernel/time/time_common.h"
#include "tests/engine/resources/content_dir.h"
#include "ui/facade/ui_statics.h"
#include "ui/node/register_node_types.h"

namespace Zun::Testing {

/// The audio module as far as buttons use it: records the ids it is asked to play.
class RecordingAudio : public ModuleAbstract {
 public:
  RecordingAudio() { bInitEnd = true; }
  void Play(std::string id, bool, kiosa::rt::Value) { Played().push_back(std::move(id)); }
  static std::vector<std::string>& Played() {
    static std::vector<std::string> ids;
    return ids;
  }
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStatics();
    RecordingAudio::Played().clear();
    prefs = std::make_shared<kiosa::MemoryPreferences>();
    LocalStorageCommon::SetPreferences(prefs);
    TimeCommon::SetTimeZone(kiosa::TimeZone::fixed(0));
    player.wallClock().nowMs = [this] { return nowMs; };
    player.screen().width = 800;
    player.screen().height = 600;
    kiosa::rt::Registry& r = kiosa::rt::registry();
    kiosa::rt::registerTypes(r);
    kiosa::registerResourceTypes(r);
    kiosa::ui::registerTypes(r);
    registerKernelTypes(r);
    RegisterServices(r);
    registerRuntimeTypes(r);
    registerKernelToolTypes(r);
    registerConfigTypes(r);
    registerLanguageTypes(r);
    registerLoadTypes(r);
    registerSceneTypes(r);
    registerPrefabTypes(r);
    registerNodeTypes(r);
    RegisterAudio(r);
    content.mkdir("config/table");
    std::filesystem::copy(std::filesystem::path(ZUN_ASSETS_DIR) / "config/table", content.dir() / "config/table",
                          std::filesystem::copy_options::recursive);
    resources().setRoot(content.dir());
    captureToken_ = kiosa::Log::addListener([this](const kiosa::LogRecord& rec) { lines.push_back(rec); });
  }
  void TearDown() override {
    ResetStatics();
    LocalStorageCommon::SetPreferences(nullptr);
    TimeCommon::SetTimeZone(std::nullopt);
  }

  /// The service modules: stand-ins here; the services' tests register the real ones.
  virtual void RegisterServices(kiosa::rt::Registry& r) {
    registerServiceDoubles(r);
  }
  /// The audio module: the recording stand-in here; a test of the audio switches registers the real one.
  virtual void RegisterAudio(kiosa::rt::Registry& r) {
    r.add<RecordingAudio>("Zun.AudioCommon").base<ModuleAbstract>().constructible().method("Play", &RecordingAudio::Play);
  }

  static void ResetStatics() {
    ShutDownFramework();
    SDKConfig::Clear();
    ResetContentStatics();
    EngineAPI::Reset();
    ResetUiStatics();
    ForgetLogAndRegistry();
    kiosa::resetTransformKinds();
  }

  kiosa::Resources& resources() { return player.system<kiosa::Resources>(); }
  /// Device mode: the fake host answers and records; call before the first module is made.
  kiosa::FakeHost& UseFakeHost() {
    player.application().isEditor = false;
    return kiosa::FakeHost::install(player);
  }
  /// The manager, ticking the modules every frame, before the end of start-up.
  void StartFramework() { zun::Init(nullptr); }
  /// The end of start-up as the start-up sequence makes it: the flag, then the queued event.
  void CompleteStartup() {
    zun::SetbInitComplete(true);
    zun::events()->Event(zun::events()->EventType().SDK_Init_Complete);
  }
  void Frames(int n = 1, float dt = 1.0f / 60) { player.run(n, dt); }

  /// A screen-sized overlay canvas that takes pointer hits.
  kiosa::SceneObject* Canvas() {
    if (!canvas_) {
      canvas_ = kiosa::SceneObject::create<kiosa::ui::RectTransform>("Canvas");
      canvas_->addComponent<kiosa::ui::Canvas>();
      canvas_->addComponent<kiosa::ui::GraphicRaycaster>();
    }
    return canvas_;
  }
  /// A UI node whose rectangle is `screen` (pixels, origin bottom-left) under a full-screen parent.
  static kiosa::SceneObject* UiNode(const std::string& name, kiosa::SceneObject* parent, kiosa::Rect screen = {0, 0, 100, 100}) {
    kiosa::SceneObject* o = kiosa::SceneObject::create<kiosa::ui::RectTransform>(name, parent);
    static_cast<kiosa::ui::RectTransform&>(o->transform())
        .setPlacement({0, 0}, {0, 0}, {0, 0}, {screen.width, screen.height}, {screen.x, screen.y});
    return o;
  }
  /// A full-screen node under the canvas, so children measure in screen pixels.
  kiosa::SceneObject* Panel(const std::string& name) {
    kiosa::SceneObject* o = kiosa::SceneObject::create<kiosa::ui::RectTransform>(name, Canvas());
    static_cast<kiosa::ui::RectTransform&>(o->transform()).stretchToParent();
    return o;
  }

  std::vector<std::string> Messages(kiosa::LogType type) const {
    std::vector<std::string> out;
    for (const kiosa::LogRecord& l : lines)
      if (l.type == type) out.push_back(l.message);
    return out;
  }
  size_t CountContaining(std::string_view part) const {
    size_t n = 0;
    for (const kiosa::LogRecord& l : lines) n += l.message.find(part) != std::string::npos;
    return n;
  }

  kiosa::test::ContentDir content;
  kiosa::Player player;
  std::shared_ptr<kiosa::MemoryPreferences> prefs;
  int64_t nowMs = 1'700'000'000'000;
  std::vector<kiosa::LogRecord> lines;

 private:
  kiosa::SceneObject* canvas_ = nullptr;
  kiosa::LogListenerToken captureToken_ = 0;
};

}  // namespace Zun::Testing
