// "start-up": how many modules start-up brought up and how many windows it left open.

#include <memory>
#include <string>

#include "app/demo/demo.h"
#include "app/diagnostics/ui_probe.h"
#include "kernel/module/module_entry.h"

namespace {

class StartupDemo final : public Demo {
 public:
  void start(DemoContext& context) override {
    size_t modules = 0;
    for (const auto& module : Zun::ModuleEntry::Modules()) modules += module ? 1 : 0;
    context.say("modules " + std::to_string(modules));
    context.say("windows open " + std::to_string(openWindowNames().size()));
  }
};

}  // namespace

std::unique_ptr<Demo> makeStartupDemo() { return std::make_unique<StartupDemo>(); }
