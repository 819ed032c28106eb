// The host's two entries into the running framework: every input is sent as a callback text and
// as an event text, then a frame runs. No text may end the process.

#include <memory>
#include <string>

#include <cstdlib>

#include "app/startup/framework_run.h"
#include "engine/core/player.h"
#include "engine/render/register_engine_types.h"
#include "engine/rt/registry.h"
#include "fuzz/fuzz_support.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"

namespace {

std::unique_ptr<kiosa::Player>& player() {
  static std::unique_ptr<kiosa::Player> p;
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  player() = std::make_unique<kiosa::Player>();
  // The content check reads the level templates' meshes, as the executable registers them.
  kiosa::render::registerEngineTypes(kiosa::rt::registry());
  static bool started = false;
  Zun::StartFramework(*player(), ZUN_ASSETS_DIR, [] { started = true; });
  for (int frame = 0; frame < 6000 && !started; ++frame) player()->step(1.0f / 60);
  if (!started) __builtin_trap();
  // The framework goes before the engine's own statics, as in the executable.
  std::atexit([] {
    Zun::StopFramework();
    player().reset();
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzz::text(data, size));
  Zun::ZunManager* manager = Zun::zun::instance();
  if (!manager) return 0;
  manager->PlatformCallBack(text);
  manager->PlatformEventMessage(text);
  player()->step(1.0f / 60);
  return 0;
}
