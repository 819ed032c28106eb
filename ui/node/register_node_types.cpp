/*
 * Describes the node, label and entity classes to the type registry, along with the button module
 * and the member-table class. The binder finds fields and handlers through these entries, so they
 * must exist before nodes wake.
 */
#include "ui/node/register_node_types.h"

#include "engine/rt/class_builder.h"
#include "ui/facade/t_button.h"
#include "ui/node/base_node.h"
#include "ui/language/language_label.h"
#include "ui/node/entity.h"
#include "ui/reflection/t_class.h"

namespace Zun {

void registerNodeTypes(kiosa::rt::Registry& r) {
  // A repeated call ends here, before anything is added twice.
  if (!r.firstRegistration("Zun::registerNodeTypes")) return;
  // Each node class follows the class it names as its base.
  r.add<BaseNodeIReference>("Zun.BaseNodeIReference").base<kiosa::Behaviour>().component();
  r.add<BaseNode>("Zun.BaseNode").base<BaseNodeIReference>().abstract().component();
  r.add<Entity>("Zun.Entity").base<BaseNode>().component();
  r.add<LanguageLabel>("Zun.LanguageLabel").base<BaseNode>().abstract().component();
  r.add<LanguageComp>("Zun.LanguageComp").base<LanguageLabel>().component();
  r.add<LanguageComTXPro>("Zun.LanguageComTXPro").base<LanguageLabel>().component();
  r.add<TClass>("Zun.TClass").staticMethod("Clear", &TClass::Clear);
  r.add<TButton>("Zun.TButton").base<ModuleAbstract>().constructible();
}

}  // namespace Zun
