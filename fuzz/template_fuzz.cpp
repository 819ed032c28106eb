// Templates: any document text loads as a template (and is instantiated and destroyed) or is
// refused with an Error naming it.

#include <stdlib.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/startup/framework_types.h"
#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/resources.h"
#include "engine/rt/registry.h"
#include "fuzz/fuzz_support.h"

namespace {

struct World {
  kiosa::Player player;
  std::filesystem::path root;
};

std::unique_ptr<World>& world() {
  static std::unique_ptr<World> w;
  return w;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  world() = std::make_unique<World>();
  std::string pattern = (std::filesystem::temp_directory_path() / "template-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) __builtin_trap();
  world()->root = pattern;
  std::filesystem::create_directories(world()->root / "prefab");
  Zun::registerFrameworkTypes(kiosa::rt::registry());
  world()->player.system<kiosa::Resources>().setRoot(world()->root);
  std::atexit([] { world().reset(); });  // before the engine's own statics
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(world()->root / "prefab" / "Fuzz.prefab.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  kiosa::Resources& resources = world()->player.system<kiosa::Resources>();
  if (kiosa::Handle<kiosa::ObjectTemplate> made = resources.load<kiosa::ObjectTemplate>("prefab/Fuzz")) {
    kiosa::destroy(kiosa::instantiate(*made, nullptr));
  }
  world()->player.step(1.0f / 60);  // the destroyed object goes at the end of the frame
  resources.unloadAll();
  return 0;
}
