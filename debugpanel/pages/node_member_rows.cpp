/*
 * Reads an object's members through the registry and adds a row for each one whose value yields a
 * text. MemberValueText tries its writers in turn, moving on when one returns nothing usable. The
 * writers turn standard exceptions into an empty text and AppendMemberRows skips a member whose
 * read throws, so one bad member does not cost the rows of the others.
 */
#include "debugpanel/pages/node_member_rows.h"

#include "debugpanel/pages/debug_page_node_tree_view.h"
#include "engine/rt/json_mapping.h"
#include "engine/rt/member_list.h"
#include "engine/rt/registry.h"
#include "engine/rt/value_text.h"
#include "kernel/reflection/t_assembly.h"

namespace Zun {

namespace {

using kiosa::rt::Value;

/// The member's declared class (the element's for lists and optionals), or null.
const kiosa::rt::ClassInfo* DeclaredClass(const kiosa::rt::MemberInfo& member) {
  const kiosa::rt::TypeInfo* type = &member.type();
  // Unwraps nested wrappers as well: a list of optionals ends at the type inside the optional.
  while (type->element && (type->kind == kiosa::rt::TypeKind::List || type->kind == kiosa::rt::TypeKind::Optional))
    type = type->element;
  return kiosa::rt::registry().find(type->cpp);
}

/// Matrices and cameras are never handed to the mapper.
bool SkipsMapper(const kiosa::rt::MemberInfo& member) {
  const kiosa::rt::ClassInfo* cls = DeclaredClass(member);
  if (!cls) return false;
  const kiosa::rt::Registry& r = kiosa::rt::registry();
  // Derived classes count too; a name the registry does not know is passed over.
  for (const char* name : {"kiosa.Mat4", "kiosa.Camera"})
    if (const kiosa::rt::ClassInfo* other = r.find(name); other && cls->derivesFrom(*other)) return true;
  return false;
}

/// Nothing, a dead handle or a reference whose object has gone.
bool IsNone(const Value& value) {
  const Value::Kind kind = value.kind();
  if (kind == Value::Kind::Empty) return true;
  // Values of other kinds count as present, so a zero or an empty string still goes on to the
  // writers.
  if (kind != Value::Kind::Handle && kind != Value::Kind::Ref) return false;
  return !kiosa::rt::registry().ref(value);
}

std::string MapperText(const Value& value) {
  try {
    const Value arg[] = {value};
    const Value out = TAssembly::InvokeMethod(DebugPageNodeTreeView::kMapperClass, "ToJson", {}, arg);
    // A result that is not a string counts as no text and lets the next writer try.
    return out.kind() == Value::Kind::String ? out.as<std::string>() : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

/// Public fields only; "{}" for a value that is not an object.
std::string EngineJsonText(const Value& value) {
  const kiosa::rt::Value::Kind kind = value.kind();
  if (kind == Value::Kind::Empty) return {};
  // MemberValueText treats "{}" as no answer, so a plain number passes through here and is shown
  // by its own text.
  if (kind != Value::Kind::Handle && kind != Value::Kind::Object && kind != Value::Kind::Ref) return "{}";
  try {
    kiosa::rt::JsonOptions options;
    options.publicFieldsOnly = true;
    // The same limit goes to building the JSON and to writing it.
    options.maxDepth = 8;
    const kiosa::rt::Registry& r = kiosa::rt::registry();
    return kiosa::rt::writeJson(kiosa::rt::objectToJson(r, r.ref(value), options), kiosa::rt::JsonStyle::Compact,
                                options.maxDepth);
  } catch (const std::exception&) {
    return {};
  }
}

std::string OwnText(const Value& value) {
  try {
    return kiosa::rt::valueText(value, kiosa::rt::registry());
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

std::string MemberValueText(const kiosa::rt::MemberInfo& member, const Value& value) {
  if (IsNone(value)) return {};
  std::string text;
  // Without the mapper class neither JSON form is tried and the value's own text is used directly.
  const bool mapperKnown = TAssembly::GetType(DebugPageNodeTreeView::kMapperClass) != nullptr;
  const bool useMapper = mapperKnown && !SkipsMapper(member);
  if (useMapper) text = MapperText(value);
  // Reached when the mapper gave nothing, and for matrices and cameras, which skip it.
  if ((!useMapper || text.empty()) && mapperKnown) text = EngineJsonText(value);
  if (text.empty() || text == "{}") text = OwnText(value);
  return text;
}

void AppendMemberRows(kiosa::rt::ObjectRef obj, bool includeNonPublic, int iDepth,
                      const std::shared_ptr<NodeTreeViewItemData>& parent, List::ScrollView::DataList::ItemList& list,
                      bool bIsActive) {
  if (!obj) return;
  const std::vector<const kiosa::rt::MemberInfo*> members = kiosa::rt::membersOf(*obj.cls, includeNonPublic);
  for (size_t k = 0; k < members.size(); ++k) {
    const kiosa::rt::MemberInfo& member = *members[k];
    Value value;
    try {
      // A getter may run code and throw; only this member's row is then left out.
      value = member.get(obj);
    } catch (const std::exception&) {
      continue;
    }
    const std::string text = MemberValueText(member, value);
    if (text.empty()) continue;
    // k counts the listed members, not the rows: if the second of three has no text, the rows
    // carry the indices 0 and 2.
    list.push_back(std::make_shared<NodeTreeViewItemData>(parent, static_cast<int32_t>(k), iDepth, 0,
                                                          member.name() + " : " + text, bIsActive,
                                                          member.visibility() != kiosa::rt::Visibility::Public));
  }
}

}  // namespace Zun
