// "exit": watches the framework's exit. Prints "demo exit: Game_Exit" each time the event is
// raised, and "demo exit: shut down <probe> (priority <p>)" as two probe modules, one below and one
// above every framework module, are shut down.

#include <cstdio>
#include <memory>
#include <string>

#include "app/demo/demo.h"
#include "engine/rt/class_builder.h"
#include "kernel/events/i_event_common.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"

namespace {

template <int Priority>
class ExitProbe final : public Zun::ModuleAbstract {
 public:
  ExitProbe() { bInitEnd = true; }
  int iPriority() const override { return Priority; }
  void Shutdown() override {
    std::printf("demo exit: shut down %s (priority %d)\n", sModuleName().c_str(), Priority);
    std::fflush(stdout);
    ModuleAbstract::Shutdown();
  }
};
using LowestProbe = ExitProbe<-1000>;
using HighestProbe = ExitProbe<1000>;

template <class Probe>
void startProbe(const char* name) {
  kiosa::rt::Registry& registry = kiosa::rt::registry();
  if (!registry.find(typeid(Probe))) registry.add<Probe>(name).template base<Zun::ModuleAbstract>().constructible();
  Zun::ModuleEntry::GetModuleInternal<Probe>();
}

class ExitDemo final : public Demo {
 public:
  void start(DemoContext& context) override {
    startProbe<LowestProbe>("Demo.LowestProbe");
    startProbe<HighestProbe>("Demo.HighestProbe");
    Zun::IEventCommon& events = *Zun::zun::events();
    events.On(events.EventType().Game_Exit,
              Zun::TEventHandler::Keyed(this, "exit", [&context](Zun::TEventArgs&) { context.say("Game_Exit"); }));
    context.say("watching");
  }
};

}  // namespace

std::unique_ptr<Demo> makeExitDemo() { return std::make_unique<ExitDemo>(); }
