// "saves": reads how many runs came before from local storage and stores one more, so that
// consecutive runs print "demo saves: runs before 0", "... 1", and so on.

#include <memory>
#include <string>

#include "app/demo/demo.h"
#include "kernel/manager/zun.h"
#include "kernel/storage/i_local_storage_common.h"

namespace {

constexpr const char* kRunsKey = "DemoSaves.Runs";

class SavesDemo final : public Demo {
 public:
  void start(DemoContext& context) override {
    Zun::ILocalStorageCommon& storage = *Zun::zun::localStorage();
    const int before = storage.GetObject<int>(kRunsKey, kiosa::rt::Value(0), false);
    context.say("runs before " + std::to_string(before));
    storage.SetObject(kRunsKey, kiosa::rt::Value(before + 1), false);
  }
};

}  // namespace

std::unique_ptr<Demo> makeSavesDemo() { return std::make_unique<SavesDemo>(); }
