/*
 * Puts the sprite module's interface, its class and the static `image` property of `zun` into the
 * type registry; a repeated call stops at the first-registration check.
 */
#include "content/image/register_image_types.h"

#include "content/image/image_common.h"
#include "engine/rt/class_builder.h"
#include "kernel/manager/zun.h"

namespace Zun {

void registerImageTypes(kiosa::rt::Registry& r) {
  if (!r.firstRegistration("Zun::registerImageTypes")) return;
  r.add<IImageCommon>("Zun.IImageCommon").interface();
  r.extend<zun>().staticProperty("image", &zun::image);
  r.add<ImageCommon>("Zun.ImageCommon").base<ModuleAbstract>().implements<IImageCommon>().constructible();
}

}  // namespace Zun
