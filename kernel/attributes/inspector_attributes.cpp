/*
 * Fills a pick list from a registered class, either from the text values of its public fields or
 * from what a static function returns. The field route raises an exception on trouble, while the
 * function route leaves List unset for a missing function or an unsuitable result. Both collect
 * into a local vector and assign List last, so a partial list is never stored.
 */
#include "kernel/attributes/inspector_attributes.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/rt/json_text.h"
#include "kernel/base/exception.h"

namespace Zun {
namespace {

using kiosa::rt::ClassInfo;
using kiosa::rt::MemberInfo;
using kiosa::rt::Value;

void AppendTextValues(const ClassInfo& type, kiosa::rt::ObjectRef object, bool staticFields,
                      std::vector<std::string>& out) {
  std::vector<const ClassInfo*> chain;
  // Inserting at the front puts the root class first, so inherited fields come before the class's
  // own.
  for (const ClassInfo* c = &type; c; c = c->base()) chain.insert(chain.begin(), c);
  for (const ClassInfo* c : chain) {
    for (const MemberInfo& field : c->fields()) {
      if (field.isStatic() != staticFields || field.visibility() != kiosa::rt::Visibility::Public) continue;
      Value value = field.get(object);
      // The test precedes the kind check, so an empty public field raises even if it was not meant
      // as text.
      if (value.empty()) throw Exception("Field '" + type.fullName() + "." + field.name() + "' holds nothing.");
      if (value.kind() == Value::Kind::String) out.push_back(value.as<std::string>());
    }
  }
}

}  // namespace

CustomStringListAttribute::CustomStringListAttribute(const ClassInfo& type) {
  if (!type.isConstructible()) throw Exception("Class '" + type.fullName() + "' has no parameterless constructor.");
  kiosa::rt::OwnedObject object = type.create();
  std::vector<std::string> texts;
  AppendTextValues(type, object.ref(), false, texts);
  AppendTextValues(type, object.ref(), true, texts);
  List = std::move(texts);
}

CustomStringListAttribute::CustomStringListAttribute(const ClassInfo& type, std::string_view functionName) {
  const kiosa::rt::MethodInfo* function = nullptr;
  // The loop does not stop at a match; if several fit, the last one is used.
  for (const kiosa::rt::MethodInfo* m : type.findMethods(functionName))
    if (m->isStatic() && m->visibility() == kiosa::rt::Visibility::Public && m->parameterTypes().empty()) function = m;
  if (!function) {
    kiosa::Log::error("NO SUCH METHOD " + std::string(functionName) + " FOR " + type.fullName());
    return;
  }
  Value result = function->invoke(kiosa::rt::ObjectRef{}, {});
  if (result.kind() != Value::Kind::Json) return;
  const kiosa::rt::Json& json = result.as<kiosa::rt::Json>();
  if (!json.is_array()) return;
  std::vector<std::string> texts;
  for (const kiosa::rt::Json& item : json) {
    // One item that is not text rejects the whole list: ["a", 1] leaves List unset.
    if (!item.is_string()) return;
    texts.push_back(item.get<std::string>());
  }
  List = std::move(texts);
}

}  // namespace Zun
