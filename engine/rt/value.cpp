/*
 * Supplies the parts of Value that reach into ClassInfo, which the header only forward-declares.
 * Typed reads of shared pointers go through castSharedObject, and a read that fails ends in
 * mismatch, whose message comes from describe.
 */
#include "engine/rt/value.h"

#include "engine/rt/registry.h"

namespace kiosa::rt {

namespace detail {
void* castSharedObject(const SharedObject& obj, std::type_index to) {
  if (!obj.ptr || !obj.cls) return nullptr;
  // The target is looked up in the registry of the object's own class; an unregistered type gives
  // null, so is<T>() answers false.
  const ClassInfo* target = obj.cls->registry().find(to);
  return target ? obj.cls->upcast(obj.ptr.get(), *target) : nullptr;
}
}  // namespace detail

const char* kindName(Value::Kind kind) {
  switch (kind) {
    case Value::Kind::Empty: return "empty";
    case Value::Kind::Bool: return "bool";
    case Value::Kind::Int32: return "int";
    case Value::Kind::Int64: return "long";
    case Value::Kind::Float: return "float";
    case Value::Kind::Double: return "double";
    case Value::Kind::String: return "string";
    case Value::Kind::Json: return "json";
    case Value::Kind::Handle: return "handle";
    case Value::Kind::Object: return "object";
    case Value::Kind::Ref: return "reference";
    case Value::Kind::Vec3: return "vector";
  }
  return "?";
}

std::string Value::describe() const {
  if (const SharedObject* o = object(); o && o->cls) return o->cls->fullName();
  if (const WeakObject* r = reference(); r && r->cls) return r->cls->fullName();
  return kindName(kind());
}

void Value::mismatch(const char* wanted) const {
  throw ValueTypeError("a Value holding " + describe() + " cannot be read as " + wanted);
}

bool Value::operator==(const Value& o) const {
  if (kind() != o.kind()) return false;
  // Comparing v_ directly would compare the shared pointers, so two equal documents in separate
  // allocations would differ.
  if (kind() == Kind::Json) return as<Json>() == o.as<Json>();
  return v_ == o.v_;
}

static_assert(sizeof(Value) <= 40, "Value grew; keep it small for the event path");

}  // namespace kiosa::rt
