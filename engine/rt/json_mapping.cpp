/*
 * Turns registered objects and boxed values into JSON and reads JSON objects back, walking the
 * member lists held by the class information. objectToJson and objectFromJson build a JsonContext
 * from the options and run writeObject or readObject with it; on a JsonError they add the root
 * name and rethrow. Both directions cast the object to the class whose member is being handled,
 * since a base part may sit at another address.
 */
#include "engine/rt/json_mapping.h"

namespace kiosa::rt {

namespace {

/// The class and its bases, root first.
std::vector<const ClassInfo*> lineage(const ClassInfo& cls) {
  std::vector<const ClassInfo*> chain;
  for (const ClassInfo* c = &cls; c; c = c->base()) chain.insert(chain.begin(), c);
  return chain;
}

void writeMembers(Json& out, std::span<const MemberInfo> members, const void* self, JsonContext& ctx) {
  for (const MemberInfo& m : members) {
    if (!m.isJsonMapped()) continue;
    try {
      // Assigning by key replaces a value already there, so among fields of one name the derived
      // class wins over its base, which was written earlier.
      out[m.name()] = m.writeJson(self, ctx);
    } catch (JsonError& e) {
      // Each enclosing level adds its own name as the exception unwinds, innermost first, which
      // builds the full member path.
      e.within(m.name());
      throw;
    }
  }
}

/// The nearest mapped member of that name, and the object seen as its declaring class.
const MemberInfo* mappedMember(const ClassInfo& cls, std::string_view name) {
  // The first member with the name decides: an unmapped one in a derived class ends the search and
  // hides a mapped base member, so its key is skipped.
  for (const ClassInfo* c = &cls; c; c = c->base()) {
    for (const MemberInfo& m : c->fields())
      if (m.name() == name) return m.isJsonMapped() ? &m : nullptr;
    for (const MemberInfo& m : c->properties())
      if (m.name() == name) return m.isJsonMapped() ? &m : nullptr;
  }
  return nullptr;
}

// A null reference has no class; readObject throws for one, and the error then gets the root
// "object".
std::string rootName(ObjectRef obj) { return obj.cls ? obj.cls->fullName() : "object"; }

}  // namespace

namespace {
/// A text property (optional or not) holding "-".
bool IsDashText(const MemberInfo& m, const Json& value) {
  if (m.kind() != MemberInfo::Kind::Property || !value.is_string() || value.get_ref<const std::string&>() != "-")
    return false;
  const TypeInfo& t = m.type();
  return t.kind == TypeKind::String || (t.kind == TypeKind::Optional && t.element->kind == TypeKind::String);
}
}  // namespace

Json writeObject(ObjectRef obj, JsonContext& ctx) {
  if (!obj) return Json(nullptr);
  JsonContext::Level level(ctx);
  Json out = Json::object();
  const std::vector<const ClassInfo*> chain = lineage(*obj.cls);
  for (const ClassInfo* c : chain) writeMembers(out, c->fields(), obj.cls->upcast(obj.ptr, *c), ctx);
  // The fields of the whole chain are done by now, so stopping here leaves out just the
  // properties.
  if (ctx.publicFieldsOnly) return out;
  for (const ClassInfo* c : chain) writeMembers(out, c->properties(), obj.cls->upcast(obj.ptr, *c), ctx);
  return out;
}

void readObject(const Json& j, ObjectRef obj, JsonContext& ctx) {
  if (!obj) throw JsonError("no object to read into");
  if (!j.is_object()) detail::wrongJson("an object", j);
  JsonContext::Level level(ctx);
  for (auto it = j.begin(); it != j.end(); ++it) {
    const MemberInfo* m = mappedMember(*obj.cls, it.key());
    if (!m) continue;
    static const Json kNull;
    // Only the value handed to the member changes; the source document keeps its "-". The static
    // null gives the reference something that outlives the loop step.
    const Json& cell = ctx.dashTextIsNull && IsDashText(*m, it.value()) ? kNull : it.value();
    try {
      m->readJson(obj.cls->upcast(obj.ptr, m->declaringClass()), cell, ctx);
    } catch (JsonError& e) {
      e.within(m->name());
      throw;
    }
  }
}

Json objectToJson(const Registry& r, ObjectRef obj, JsonOptions o) {
  JsonContext ctx{r, o.maxDepth};
  ctx.publicFieldsOnly = o.publicFieldsOnly;
  try {
    return writeObject(obj, ctx);
  } catch (JsonError& e) {
    e.setRoot(rootName(obj));
    throw;
  }
}

void objectFromJson(const Registry& r, const Json& j, ObjectRef obj, JsonOptions o) {
  JsonContext ctx{r, o.maxDepth};
  ctx.dashTextIsNull = o.dashTextIsNull;
  try {
    readObject(j, obj, ctx);
  } catch (JsonError& e) {
    e.setRoot(rootName(obj));
    throw;
  }
}

Json valueToJson(const Registry& r, const Value& v, JsonOptions o) {
  switch (v.kind()) {
    case Value::Kind::Empty: return Json(nullptr);
    case Value::Kind::Bool: return Json(v.as<bool>());
    case Value::Kind::Int32: return Json(v.as<int32_t>());
    case Value::Kind::Int64: return Json(v.as<int64_t>());
    case Value::Kind::Float: return detail::realToJson(v.as<float>());
    case Value::Kind::Double: return detail::realToJson(v.as<double>());
    case Value::Kind::String: return Json(v.as<std::string>());
    case Value::Kind::Json: return v.as<Json>();
    case Value::Kind::Handle:
    case Value::Kind::Object:
    // A reference whose target has gone comes back empty from ref, and writeObject turns that into
    // null.
    case Value::Kind::Ref: return objectToJson(r, r.ref(v), o);
    case Value::Kind::Vec3: {
      const kiosa::Vec3 p = v.as<kiosa::Vec3>();
      return Json::array({p.x, p.y, p.z});
    }
  }
  return Json(nullptr);
}

}  // namespace kiosa::rt
