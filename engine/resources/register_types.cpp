#include "engine/resources/register_types.h"

#include "engine/core/transform.h"
#include "engine/rt/class_builder.h"

namespace kiosa {

void registerResourceTypes(rt::Registry& r) {
  if (r.find<Transform>()) return;
  r.add<Transform>("kiosa.Transform")
      .base<Component>()
      .component()
      .abstract()
      .property("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
      .property("localEulerAngles", &Transform::localEulerAngles, &Transform::setLocalEulerAngles)
      .property("localScale", &Transform::localScale, &Transform::setLocalScale);
}

}  // namespace kiosa
