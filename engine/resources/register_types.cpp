/*
 * Describes scene objects and transforms to the type registry, so that their properties and
 * methods can be reached by name. A property registered with a getter alone can be read but not
 * set; where such a value may change, a method does it. registerResourceTypes is the one way in,
 * and it makes sure that a registry gets the descriptions once.
 */
#include "engine/resources/register_types.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/rt/class_builder.h"

namespace kiosa {
namespace {

// activeSelf and parent are given a getter alone, so they change through the methods setActive and
// setParent. Object is named as the base but not added here, so it has to come from an earlier
// registration.
void registerSceneObject(rt::Registry& r) {
  r.add<SceneObject>("kiosa.SceneObject")
      .base<Object>()
      .property("name", &SceneObject::name, &SceneObject::setName)
      .property("layer", &SceneObject::layer, &SceneObject::setLayer)
      .property("tag", &SceneObject::tag, &SceneObject::setTag)
      .property("activeSelf", &SceneObject::activeSelf)
      .property("activeInHierarchy", &SceneObject::activeInHierarchy)
      .property("transform", &SceneObject::transform)
      .property("parent", &SceneObject::parent)
      .property("childCount", &SceneObject::childCount)
      .method("setActive", &SceneObject::setActive)
      .method("setParent", &SceneObject::setParent)
      .method("setSiblingIndex", &SceneObject::setSiblingIndex)
      .method("child", &SceneObject::child)
      .method("compareTag", &SceneObject::compareTag);
}

// The world values position, rotation and eulerAngles have setters too, so code that sets every
// settable property sets the same placement twice; lossyScale, the matrices and the directions
// have getters alone.
void registerTransform(rt::Registry& r) {
  // Made with its object, never added: no adder. Local values come first, so that a JSON form
  // read back sets the local placement before the world one (which then agrees with it).
  r.add<Transform>("kiosa.Transform")
      .base<Component>()
      .component()
      .abstract()
      .property("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
      .property("localEulerAngles", &Transform::localEulerAngles, &Transform::setLocalEulerAngles)
      .property("localScale", &Transform::localScale, &Transform::setLocalScale)
      .property("localRotation", &Transform::localRotation, &Transform::setLocalRotation)
      .property("position", &Transform::position, &Transform::setPosition)
      .property("rotation", &Transform::rotation, &Transform::setRotation)
      .property("eulerAngles", &Transform::eulerAngles, &Transform::setEulerAngles)
      .property("lossyScale", &Transform::lossyScale)
      .property("localToWorldMatrix", &Transform::localToWorldMatrix)
      .property("worldToLocalMatrix", &Transform::worldToLocalMatrix)
      .property("forward", &Transform::forward)
      .property("right", &Transform::right)
      .property("up", &Transform::up)
      .property("parent", &Transform::parent)
      .property("root", &Transform::root)
      .property("childCount", &Transform::childCount)
      .property("siblingIndex", &Transform::siblingIndex)
      .method("setParent", &Transform::setParent)
      .method("child", &Transform::child)
      .method("find", &Transform::find)
      .method("setSiblingIndex", &Transform::setSiblingIndex)
      .method("setAsFirstSibling", &Transform::setAsFirstSibling)
      .method("setAsLastSibling", &Transform::setAsLastSibling)
      .method("isChildOf", &Transform::isChildOf)
      .method("translate", &Transform::translate)
      .method("rotate", &Transform::rotate)
      .method("lookAt", &Transform::lookAt)
      .method("transformPoint", &Transform::transformPoint)
      .method("inverseTransformPoint", &Transform::inverseTransformPoint)
      .method("transformDirection", &Transform::transformDirection);
}

}  // namespace

void registerResourceTypes(rt::Registry& r) {
  // The key marks the registry as done, so a second call leaves before adding either class again.
  // The mark is asked of the registry passed in, so another registry still gets both.
  if (!r.firstRegistration("kiosa::registerResourceTypes")) return;
  registerSceneObject(r);
  registerTransform(r);
}

}  // namespace kiosa
