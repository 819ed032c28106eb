/*
 * Turns a Value into display text by switching on its kind. Values that stand for nothing leave
 * early as an empty string, numbers go through realText or std::to_string, and live engine objects
 * go through engineObjectText, which asks the registry for the class.
 */
#include "engine/rt/value_text.h"

#include <charconv>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/rt/json_text.h"
#include "engine/rt/registry.h"

namespace kiosa::rt {
namespace {

template <class F>
std::string realText(F f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  // Keeping F as float matters here: 0.1f prints as "0.1", but widened to double it would print as
  // "0.10000000149011612".
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, end);
}

std::string engineObjectText(const kiosa::Object& obj, const Registry& r) {
  const ClassInfo* cls = r.classOf(obj);
  const std::string className = cls ? cls->fullName() : std::string("kiosa.Object");
  if (const auto* so = dynamic_cast<const kiosa::SceneObject*>(&obj)) return so->name() + " (" + className + ")";
  if (const auto* c = dynamic_cast<const kiosa::Component*>(&obj)) return c->name() + " (" + className + ")";
  return className;
}

}  // namespace

std::string valueText(const Value& v, const Registry& r) {
  // Must precede the switch: the Handle case dereferences get(), which needs a live object.
  if (v.isNone()) return {};
  switch (v.kind()) {
    case Value::Kind::Empty: return {};
    case Value::Kind::Bool: return v.as<bool>() ? "True" : "False";
    case Value::Kind::Int32:
    // Both integer kinds share this read because as<int64_t>() widens an int32.
    case Value::Kind::Int64: return std::to_string(v.as<int64_t>());
    case Value::Kind::Float: return realText(v.as<float>());
    case Value::Kind::Double: return realText(v.as<double>());
    case Value::Kind::String: return v.as<std::string>();
    case Value::Kind::Json: return writeJson(v.as<Json>());
    case Value::Kind::Handle: return engineObjectText(*v.handle()->get(), r);
    case Value::Kind::Object: return v.object()->cls ? v.object()->cls->fullName() : std::string("object");
    case Value::Kind::Ref: return v.reference()->cls->fullName();
    case Value::Kind::Vec3: {
      const kiosa::Vec3 p = v.as<kiosa::Vec3>();
      return "(" + realText(p.x) + ", " + realText(p.y) + ", " + realText(p.z) + ")";
    }
  }
  return {};
}

}  // namespace kiosa::rt
