/*
 * Fills a registry with the engine's object bases and its math value types through chained builder
 * calls. Bases come before the classes that name them, and a guard at the top makes later calls on
 * the same registry return at once.
 */
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/rt/class_builder.h"

namespace kiosa::rt {

void registerTypes(Registry& r) {
  // Without this check a second call would throw, since add refuses a name that is already
  // registered.
  if (!r.firstRegistration("kiosa::rt::registerTypes")) return;
  r.add<Object>("kiosa.Object").abstract();
  r.add<Component>("kiosa.Component").base<Object>().abstract().component();
  r.add<Behaviour>("kiosa.Behaviour").base<Component>().abstract().component().property(
      "enabled", &Behaviour::enabled, &Behaviour::setEnabled);
  r.add<Vec2>("kiosa.Vec2").constructible().field("x", &Vec2::x).field("y", &Vec2::y);
  r.add<Vec3>("kiosa.Vec3").constructible().field("x", &Vec3::x).field("y", &Vec3::y).field("z", &Vec3::z);
  r.add<Vec4>("kiosa.Vec4").constructible().field("x", &Vec4::x).field("y", &Vec4::y).field("z", &Vec4::z).field("w", &Vec4::w);
  r.add<Quat>("kiosa.Quat").constructible().field("x", &Quat::x).field("y", &Quat::y).field("z", &Quat::z).field("w", &Quat::w);
  // As a property this passes through the getter and setter, and writeObject leaves it out under
  // publicFieldsOnly.
  r.add<Mat4>("kiosa.Mat4").constructible().property("elements", &Mat4::elements, &Mat4::setElements);
  r.add<Color>("kiosa.Color").constructible().field("r", &Color::r).field("g", &Color::g).field("b", &Color::b).field("a", &Color::a);
  r.add<Rect>("kiosa.Rect")
      .constructible()
      .field("x", &Rect::x)
      .field("y", &Rect::y)
      .field("width", &Rect::width)
      .field("height", &Rect::height);
}

}  // namespace kiosa::rt
