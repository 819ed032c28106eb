/*
 * Copies object graphs through the class registry. CopyFields walks the class chain and hands each
 * non-static field to CopyField, which recurses through CopyObject for shared objects, falls back
 * to JSON, and at worst logs a warning and moves on. Each entry point starts with an empty copies_
 * map, so shared references are kept within one call but not across two.
 */
#include "kernel/utils/t_deep_copy.h"

#include <exception>
#include <unordered_map>
#include <vector>

#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"

namespace Zun::detail {
namespace {

using kiosa::rt::ClassInfo;
using kiosa::rt::MemberInfo;
using kiosa::rt::ObjectRef;
using kiosa::rt::SharedObject;
using kiosa::rt::Value;

/// One copy of a graph: each source object is copied once.
class GraphCopy {
 public:
  SharedObject CopyObject(const SharedObject& source) {
    if (auto it = copies_.find(source.ptr.get()); it != copies_.end()) return it->second;
    if (!source.cls->isConstructible())
      throw Exception("Class '" + source.cls->fullName() + "' has no parameterless constructor.");
    SharedObject copy = source.cls->create().share();
    // Recorded before the fields are filled: in a cycle A to B to A, the inner call finds A's
    // unfinished copy and returns it instead of recursing forever.
    copies_.emplace(source.ptr.get(), copy);
    CopyFields(ObjectRef{source.ptr.get(), source.cls}, ObjectRef{copy.ptr.get(), copy.cls});
    return copy;
  }

  void CopyFields(ObjectRef source, ObjectRef target) {
    std::vector<const ClassInfo*> chain;
    // Inserting at the front puts the root base first, so base fields are copied before derived
    // ones.
    for (const ClassInfo* c = source.cls; c; c = c->base()) chain.insert(chain.begin(), c);
    for (const ClassInfo* c : chain)
      for (const MemberInfo& field : c->fields())
        if (!field.isStatic()) CopyField(field, source, target);
  }

 private:
  void CopyField(const MemberInfo& field, ObjectRef source, ObjectRef target) {
    try {
      Value value = field.get(source);
      // A nested class that cannot be constructed throws here, which sends only this field to the
      // JSON path.
      if (const SharedObject* object = value.object()) value = Value(CopyObject(*object));
      field.set(target, value);
      return;
    } catch (const std::exception&) {
      // Not copyable as a value: through its JSON form below.
    }
    try {
      kiosa::rt::JsonContext ctx{source.cls->registry()};
      field.readJson(target.ptr, field.writeJson(source.ptr, ctx), ctx);
    } catch (const std::exception& e) {
      zun::log()->Warning("TDeepCopy: field '" + source.cls->fullName() + "." + field.name() +
                          "' is not copied: " + e.what());
    }
  }

  std::unordered_map<const void*, SharedObject> copies_;
};

}  // namespace

void DeepCopyFields(ObjectRef source, ObjectRef target) { GraphCopy().CopyFields(source, target); }

SharedObject DeepCopyObject(const SharedObject& source) { return GraphCopy().CopyObject(source); }

}  // namespace Zun::detail
