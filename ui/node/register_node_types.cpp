#include "ui/node/register_node_types.h"

#include "engine/rt/class_builder.h"
#include "ui/facade/t_button.h"
#include "ui/node/base_node.h"
#include "ui/node/entity.h"

namespace Zun {

void registerNodeTypes(kiosa::rt::Registry& r) {
  r.add<BaseNodeIReference>("Zun.BaseNodeIReference").base<kiosa::Behaviour>().component();
  r.add<BaseNode>("Zun.BaseNode").base<BaseNodeIReference>().abstract().component();
  r.add<Entity>("Zun.Entity").base<BaseNode>().component();
  r.add<TButton>("Zun.TButton").base<ModuleAbstract>().constructible();
}

}  // namespace Zun
