// The engine's own components authored in a template and copied by instantiate.

#include <gtest/gtest.h>

#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"
#include "engine/anim/register_types.h"
#include "engine/anim/trail_renderer.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/ragdoll.h"
#include "engine/physics/register_types.h"
#include "engine/physics/rigid_body.h"
#include "engine/resources/instantiate.h"
#include "engine/rt/class_builder.h"
#include "tests/engine/resources/test_types.h"

namespace kiosa::test {
namespace {

/// A behaviour holding an animation curve and a rotation as authored values.
class Curved : public Behaviour {
 public:
  // The three fields are compound values, each written differently in the template: a list of
  // keys, four numbers and sixteen numbers.
  AnimationCurve curve;
  Quat turn;
  Mat4 place;
};

// The values are chosen to show conversions: Euler angles outside 0 to 360, curve keys out of time
// order, and enums written as numbers. Only nodes that something refers to need an id, as the
// Ragdoll does with node 2, the Skeleton.
constexpr const char* kBody = R"({"root": {
  "id": 1, "name": "Body", "transform": {"position": [1, 2, 3], "euler": [0, -90, 450]},
  "components": [
    {"type": "kiosa.Camera", "props": {"orthographic": true, "orthographicSize": 7, "fieldOfView": 40,
        "clipPlanes": [0.5, 80], "rect": [0, 0, 0.5, 1], "depth": 2, "cullingMask": 3,
        "clearFlags": 1, "backgroundColor": [0.1, 0.2, 0.3, 1]}},
    {"type": "kiosa.BoxCollider", "props": {"size": [2, 3, 4], "center": [0, 1, 0], "isTrigger": true}},
    {"type": "kiosa.RigidBody", "props": {"mass": 3, "drag": 0.5, "bounciness": 0.25, "useGravity": false,
        "velocity": [1, 0, 0]}},
    {"type": "kiosa.Animator", "props": {"defaultState": "walk", "speed": 2,
        "states": [{"name": "idle", "length": 1, "loop": true}, {"name": "walk", "length": 0.5, "loop": false}]}},
    {"type": "kiosa.TrailRenderer", "props": {"time": 2, "minVertexDistance": 0.2, "startWidth": 3, "endWidth": 1,
        "startColor": [1, 0, 0, 1], "emitting": false}},
    {"type": "kiosa.Ragdoll", "props": {"muscleWeight": 0.5, "limbDrag": 2}, "refs": {"dummySkeleton": {"node": 2}}},
    {"type": "Test.Curved", "props": {
        "curve": {"keys": [{"time": 1, "value": 10}, {"time": 0, "value": 0}]},
        "turn": [0, 0.7071068, 0, 0.7071068],
        "place": [1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 3, 0, 4, 5, 6, 1]}}],
  "children": [
    {"id": 2, "name": "Skeleton", "children": [
      {"name": "Hip", "components": [{"type": "kiosa.RigidBody"}, {"type": "kiosa.SphereCollider", "props": {"radius": 0.3}}],
       "children": [{"name": "Leg", "components": [
          {"type": "kiosa.RigidBody"},
          {"type": "kiosa.CapsuleCollider", "props": {"radius": 0.2, "height": 1.5, "direction": 2}}]}]}]},
    {"name": "Ground", "components": [{"type": "kiosa.PlaneCollider", "props": {"enabled": false}}]}]}})";

class EngineComponents : public RegisteredContentTest {
 protected:
  // The template names its component types as strings, so every type must be registered before the
  // template is loaded.
  EngineComponents() {
    registerPhysicsTypes(registry);
    registerAnimationTypes(registry);
    registry.add<Curved>("Test.Curved")
        .base<Behaviour>()
        .component()
        .field("curve", &Curved::curve)
        .field("turn", &Curved::turn)
        .field("place", &Curved::place);
    content.write("prefab/Body.prefab.json", kBody);
  }
};

// The first object is built from the template and the second is cloned from the first, and both
// must pass the same checks. All of them run before any frame, so they see the authored values and
// not the results of simulation.
TEST_F(EngineComponents, AreAuthoredInATemplateAndCopiedByInstantiate) {
  Handle<ObjectTemplate> body = resources.load<ObjectTemplate>("prefab/Body");
  ASSERT_TRUE(body) << (log.errors().empty() ? "" : log.errors()[0]);
  SceneObject* first = instantiate(*body, nullptr);
  SceneObject* second = instantiate(*first, nullptr);
  for (SceneObject* o : {first, second}) {
    SCOPED_TRACE(o->name());
    // Angles are brought into the range from 0 to 360: -90 becomes 270 and 450 becomes 90.
    EXPECT_EQ(o->transform().localEulerAngles(), (Vec3{0, 270, 90}));

    const Camera& cam = *o->getComponent<Camera>();
    EXPECT_TRUE(cam.orthographic());
    EXPECT_EQ(cam.orthographicSize(), 7);
    EXPECT_EQ(cam.fieldOfView(), 40);
    // The authored clipPlanes pair [0.5, 80] is split into the near and far planes.
    EXPECT_EQ(cam.nearClipPlane(), 0.5f);
    EXPECT_EQ(cam.farClipPlane(), 80);
    EXPECT_EQ(cam.rect(), (Rect{0, 0, 0.5f, 1}));
    EXPECT_EQ(cam.depth(), 2);
    EXPECT_EQ(cam.cullingMask(), 3u);
    EXPECT_EQ(cam.clearFlags(), CameraClearFlags::SolidColor);
    EXPECT_EQ(cam.backgroundColor(), (Color{0.1f, 0.2f, 0.3f, 1}));

    const BoxCollider& box = *o->getComponent<BoxCollider>();
    EXPECT_EQ(box.size(), (Vec3{2, 3, 4}));
    EXPECT_EQ(box.center(), (Vec3{0, 1, 0}));
    EXPECT_TRUE(box.isTrigger());
    const RigidBody& rb = *o->getComponent<RigidBody>();
    EXPECT_EQ(rb.mass(), 3);
    EXPECT_EQ(rb.drag(), 0.5f);
    EXPECT_EQ(rb.bounciness(), 0.25f);
    EXPECT_FALSE(rb.useGravity());
    // Holds only while no frame has run, since a drag of 0.5 would slow the body.
    EXPECT_EQ(rb.velocity(), (Vec3{1, 0, 0}));

    const Animator& anim = *o->getComponent<Animator>();
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(anim.states().size(), 2u);
    EXPECT_EQ(anim.states()[1].name, "walk");
    EXPECT_EQ(anim.states()[1].length, 0.5f);
    EXPECT_FALSE(anim.states()[1].loop);
    EXPECT_EQ(anim.speed(), 2);

    const TrailRenderer& trail = *o->getComponent<TrailRenderer>();
    EXPECT_EQ(trail.time(), 2);
    EXPECT_EQ(trail.minVertexDistance(), 0.2f);
    EXPECT_EQ(trail.startWidth(), 3);
    EXPECT_EQ(trail.endWidth(), 1);
    EXPECT_EQ(trail.startColor(), (Color{1, 0, 0, 1}));
    EXPECT_FALSE(trail.emitting());

    const Ragdoll& ragdoll = *o->getComponent<Ragdoll>();
    // The reference must be redirected to the matching node of each copy. If it kept pointing at
    // the source, moving one body would drive the skeleton of another.
    EXPECT_EQ(ragdoll.dummySkeleton(), o->child(0)) << "the copy's skeleton, not the original's";
    // Hip and Leg are the bones, parent first. The RigidBody on the root is not counted, because
    // it lies outside the skeleton.
    ASSERT_EQ(ragdoll.boneCount(), 2);
    EXPECT_EQ(&ragdoll.bone(1)->gameObject(), o->child(0)->child(0)->child(0));
    // The template sets neither the kinematic flag nor a BoneCollisionReporter on Hip; both come
    // from the ragdoll's own setup, which has therefore happened by the time instantiate returns.
    // In the clone, the reporter must name the clone's ragdoll.
    EXPECT_TRUE(ragdoll.bone(0)->isKinematic());
    EXPECT_EQ(ragdoll.bone(0)->getComponent<BoneCollisionReporter>()->ragdoll(), &ragdoll);
    EXPECT_EQ(ragdoll.muscleWeight(), 0.5f);
    EXPECT_EQ(ragdoll.limbDrag(), 2);

    const SceneObject* hip = o->child(0)->child(0);
    EXPECT_EQ(hip->getComponent<SphereCollider>()->radius(), 0.3f);
    const CapsuleCollider& leg = *hip->child(0)->getComponent<CapsuleCollider>();
    EXPECT_EQ(leg.radius(), 0.2f);
    EXPECT_EQ(leg.height(), 1.5f);
    // Direction 2 in the template stands for the Z axis, as axes are counted from 0.
    EXPECT_EQ(leg.direction(), CapsuleCollider::Axis::Z);
    EXPECT_FALSE(o->child(1)->getComponent<PlaneCollider>()->enabled());

    const Curved& curved = *o->getComponent<Curved>();
    ASSERT_EQ(curved.curve.length(), 2);
    EXPECT_EQ(curved.curve.keys()[0].time, 0) << "keys sorted by time";
    EXPECT_EQ(curved.curve.evaluate(1), 10);
    // Compared with a tolerance, since the authored number is a rounded square root of one half.
    EXPECT_NEAR(curved.turn.y, 0.7071068f, 1e-6f);
    // The diagonal scales by 1, 2 and 3 and the last four numbers move by 4, 5 and 6, so (1, 1, 1)
    // goes to (1 + 4, 2 + 5, 3 + 6). Read row by row, the translation would land in the wrong
    // place.
    EXPECT_EQ(curved.place.transformPoint({1, 1, 1}), (Vec3{5, 7, 9})) << "a Mat4 as sixteen numbers, column-major";
  }
  // The streamed text is evaluated only when the check fails, which means there is at least one
  // error for [0] to return.
  EXPECT_TRUE(log.errors().empty()) << log.errors()[0];

  // The start of the animator needs a frame, so the current state is checked here, after the
  // comparisons that a frame would disturb.
  frames();
  EXPECT_EQ(first->getComponent<Animator>()->currentState(), "walk") << "the default state is entered at start";
}

// Reads and writes engine objects by member name alone. Each find result is dereferenced without a
// check, so the names must match the registered ones exactly.
TEST_F(EngineComponents, SceneObjectAndTransformAreReachedThroughTheRegistry) {
  SceneObject* parent = SceneObject::create("Parent");
  SceneObject* child = SceneObject::create("Child", parent);
  parent->transform().setLocalPosition({10, 0, 0});
  const rt::ClassInfo& t = *registry.find("kiosa.Transform");
  const rt::ObjectRef tr = registry.ref(&child->transform());
  // 'position' is in world space: with the parent at x = 10, a world x of 11 gives a local x of 1.
  // A Vec3 travels as a boxed shared_ptr, and the getter below hands it back in the same form.
  t.findMember("position")->set(tr, registry.box(std::make_shared<Vec3>(Vec3{11, 2, 0})));
  EXPECT_EQ(child->transform().localPosition(), (Vec3{1, 2, 0}));
  t.findMember("localEulerAngles")->set(tr, registry.box(std::make_shared<Vec3>(Vec3{-90, 0, 0})));
  EXPECT_EQ(t.findMember("localEulerAngles")->get(tr).as<std::shared_ptr<Vec3>>()->x, 270);
  EXPECT_EQ(t.findMember("parent")->get(tr).as<Handle<Transform>>().get(), &parent->transform());
  // findMethods returns a list, from which the first entry is taken; the argument 0 is the child's
  // index.
  EXPECT_EQ(t.findMethods("child").front()->invoke(registry.ref(&parent->transform()), {0}).as<Handle<Transform>>().get(),
            &child->transform());

  const rt::ClassInfo& so = *registry.find("kiosa.SceneObject");
  // Compared by address, so looking up by object and by name must lead to the same ClassInfo.
  EXPECT_EQ(registry.classOf(*child), &so);
  so.findMethods("setActive").front()->invoke(registry.ref(child), {false});
  EXPECT_FALSE(child->activeSelf());
  EXPECT_EQ(so.findMember("childCount")->get(registry.ref(parent)).as<int32_t>(), 1);
}

}  // namespace
}  // namespace kiosa::test
