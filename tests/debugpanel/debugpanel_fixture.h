/*
 * Gives the debug panel tests a player without a window, with the classes they need registered and
 * the log recorded. SetUp starts from a reset framework, registers the engine classes before the
 * kernel, node and panel ones, and marks start-up as complete without running zun::Init; a test
 * that needs the manager calls InitFramework itself. The framework and registry are global state,
 * so Reset runs before and after each test.
 */
#pragma once
// A headless player after the framework's start-up (nodes wake at once), the engine's UI and the
// debug panel's classes registered, a screen-sized overlay canvas and a log capture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/config/register_config_types.h"
#include "content/language/register_language_types.h"
#include "debugpanel/register_debugpanel_types.h"
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/resources/register_types.h"
#include "engine/resources/transform_kinds.h"
#include "engine/rt/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_types.h"
#include "kernel/manager/zun.h"
#include "kernel/register_kernel_tool_types.h"
#include "kernel/register_kernel_types.h"
#include "kernel/register_runtime_types.h"
#include "services/register_service_types.h"
#include "tests/kernel/framework_reset.h"
#include "ui/facade/ui_statics.h"
#include "ui/node/register_node_types.h"

namespace Zun::Testing {

class DebugPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    player.screen().width = 400;
    player.screen().height = 300;
    kiosa::rt::Registry& r = kiosa::rt::registry();
    kiosa::rt::registerTypes(r);
    kiosa::registerResourceTypes(r);
    kiosa::ui::registerTypes(r);
    registerKernelTypes(r);
    registerKernelToolTypes(r);
    registerNodeTypes(r);
    registerDebugPanelTypes(r);
    zun::SetbInitComplete(true);
    // The listener writes into this fixture, so it must not outlive it. TearDown calls Reset while
    // the members still exist.
    token_ = kiosa::Log::addListener([this](const kiosa::LogRecord& rec) { lines.push_back(rec); });
  }
  void TearDown() override { Reset(); }

  static void Reset() {
    ShutDownFramework();
    ResetUiStatics();
    ForgetLogAndRegistry();
    kiosa::resetTransformKinds();
  }

  /// The framework initialised with the service, runtime, table and language classes.
  static void InitFramework() {
    kiosa::rt::Registry& r = kiosa::rt::registry();
    registerServiceTypes(r);
    registerRuntimeTypes(r);
    registerConfigTypes(r);
    registerLanguageTypes(r);
    zun::Init(nullptr);
  }

  void Frames(int n = 1, float dt = 1.0f / 60) { player.run(n, dt); }

  kiosa::SceneObject& Canvas() {
    // Created on first use, so tests that need no canvas have none; later calls return the same
    // object. The pointer does not own it.
    if (!canvas_) {
      canvas_ = kiosa::SceneObject::create<kiosa::ui::RectTransform>("Canvas");
      canvas_->addComponent<kiosa::ui::Canvas>();
      canvas_->addComponent<kiosa::ui::GraphicRaycaster>();
    }
    return *canvas_;
  }

  size_t Count(kiosa::LogType type, const std::string& part = {}) const {
    size_t n = 0;
    // Each match adds 1, as the condition converts to 0 or 1. An empty part is found in every
    // message, so the default counts by type alone.
    for (const auto& l : lines) n += l.type == type && l.message.find(part) != std::string::npos;
    return n;
  }

  kiosa::Player player;
  std::vector<kiosa::LogRecord> lines;

 private:
  kiosa::SceneObject* canvas_ = nullptr;
  kiosa::LogListenerToken token_ = 0;
};

}  // namespace Zun::Testing
