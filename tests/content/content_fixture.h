#pragma once
// The kernel fixture plus a throw-away content root, the load and scene modules' classes, and
// the framework started (manager, agents). Every static of the content layer is reset before and
// after each test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_statics.h"
#include "content/load/load_common.h"
#include "content/load/register_load_types.h"
#include "content/scene/register_scene_types.h"
#include "content/scene/scene_input_fix.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/resources/scene_manager.h"
#include "kernel/register_kernel_tool_types.h"
#include "tests/engine/resources/content_dir.h"
#include "tests/kernel/kernel_fixture.h"

namespace Zun::Testing {

class ContentTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    ResetContentStatics();
    kiosa::rt::Registry& r = kiosa::rt::registry();
    kiosa::registerResourceTypes(r);
    registerKernelToolTypes(r);
    registerLoadTypes(r);
    registerSceneTypes(r);
    resources().setRoot(content.dir());
    player.wallClock().nowMs = [this] { return clockMs; };
  }
  void TearDown() override {
    KernelTest::TearDown();
    ResetContentStatics();
  }

  kiosa::Resources& resources() { return player.system<kiosa::Resources>(); }
  kiosa::SceneManager& scenes() { return player.system<kiosa::SceneManager>(); }
  /// Steps frames of 20 ms, the wall clock moving with them.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      clockMs += 20;
      player.step(0.02f);
    }
  }

  /// Starts the framework and the load module, then steps until the module is ticked.
  LoadCommon& StartLoading() {
    zun::Init({});
    LoadCommon& load = *ModuleEntry::GetModuleInternal<LoadCommon>();
    for (int i = 0; i < 5 && !load.IsInitEnd(false); ++i) Frames();
    EXPECT_TRUE(load.IsInitEnd(false));
    return load;
  }

  int Exceptions(const std::string& part) const {
    int n = 0;
    for (const auto& l : lines)
      if (l.type == kiosa::LogType::Exception && l.message.find(part) != std::string::npos) ++n;
    return n;
  }

  kiosa::test::ContentDir content;
  int64_t clockMs = 1'000'000;
};

/// Records what an asynchronous load delivers to its callbacks.
struct LoadRecorder {
  struct Success {
    std::string path;
    Payload asset;
    float duration;
    Payload userData;
  };
  struct Failure {
    std::string path;
    LoadStatus status;
    std::string message;
  };

  LoadCallbacks Callbacks() {
    return LoadCallbacks(
        [this](const std::string& path, const Payload& asset, float duration, const Payload& userData) {
          successes.push_back({path, asset, duration, userData});
        },
        [this](const std::string& path, LoadStatus status, const std::string& message, const Payload&) {
          failures.push_back({path, status, message});
        },
        [this](const std::string&, float progress, const Payload&) { progress_.push_back(progress); });
  }
  int answers() const { return static_cast<int>(successes.size() + failures.size()); }

  std::vector<Success> successes;
  std::vector<Failure> failures;
  std::vector<float> progress_;
};

}  // namespace Zun::Testing
