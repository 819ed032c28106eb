// "elements": one of each code-built control, stacked over the screen.

#include <memory>
#include <string>

#include "app/demo/demo.h"
#include "debugpanel/ui/elements_showcase.h"

namespace {

class ElementsDemo final : public Demo {
 public:
  void start(DemoContext& context) override {
    const Zun::WID::ShowcaseResult made = Zun::WID::BuildElementsShowcase(createDemoCanvas("ElementsDemo"));
    context.say(std::to_string(made.templates) + " templates, " + std::to_string(made.objects) + " objects");
  }
};

}  // namespace

std::unique_ptr<Demo> makeElementsDemo() { return std::make_unique<ElementsDemo>(); }
