#pragma once
// Registration of the node classes and the button module; after the kernel's and the content's.
// A node class of the game or of a service is registered with BaseNode (or a class below it) as
// its base, its node fields, and its "onClick_<name>" methods flagged kiosa::rt::ClickHandler:
//
//   r.add<MyLayerMain>("MyLayerMain").base<Zun::BaseNode>().component()
//       .field("btn_start", &MyLayerMain::btn_start)
//       .method("onClick_btn_start", &MyLayerMain::onClick_btn_start, kiosa::rt::ClickHandler);

#include "engine/rt/registry.h"

namespace Zun {

void registerNodeTypes(kiosa::rt::Registry& r);

}  // namespace Zun
