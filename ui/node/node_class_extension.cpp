/*
 * Connects a node class's fields and click handlers to scene nodes by name. A first pass goes over
 * the node and its descendants, filling the cache, the fields and the buttons; a second goes over
 * the component fields and lets what they refer to override the cache. The second pass must come
 * last, as it also sees the fields the first one filled.
 */
#include "ui/node/node_class_extension.h"

#include <array>
#include <vector>

#include "engine/rt/registry.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "ui/facade/t_button.h"
#include "ui/facade/zun_ui.h"
#include "ui/reflection/component_lookup.h"
#include "ui/reflection/t_class.h"
#include "ui/reflection/t_node.h"

namespace Zun {
namespace {

using kiosa::SceneObject;
using kiosa::rt::MemberInfo;
using kiosa::rt::Value;

constexpr std::array<char, 1> kSubtreeMarks{'$'};

kiosa::rt::ObjectRef refOf(BaseNode& instance) { return kiosa::rt::registry().ref(&instance); }

/// The engine object a node-typed field refers to, or null (empty, destroyed, or not an object).
kiosa::Object* referenced(const MemberInfo& field, kiosa::rt::ObjectRef self) {
  const Value v = field.get(self);
  const kiosa::Handle<kiosa::Object>* h = v.handle();
  return h ? h->get() : nullptr;
}

// A component gives its owner and a scene object gives itself; null passes through as null.
SceneObject* nodeOf(kiosa::Object* o) {
  if (auto* c = dynamic_cast<kiosa::Component*>(o)) return &c->gameObject();
  return dynamic_cast<SceneObject*>(o);
}

}  // namespace

std::string WithoutClone(std::string name) {
  static constexpr std::string_view kClone = "(Clone)";
  // Each search resumes where the last erase happened: "Item(Clone)(Clone)" is cut at 4, found
  // again at 4 and ends as "Item".
  for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone, at)) name.erase(at, kClone.size());
  return name;
}

const kiosa::rt::ClassInfo& NodeClassExtension::BaseNodeClass() { return kiosa::rt::registry().get<BaseNode>(); }

const kiosa::rt::ClassInfo& NodeClassExtension::NodeClassOf(const BaseNode& instance) {
  if (const kiosa::rt::ClassInfo* cls = kiosa::rt::registry().classOf(instance)) return *cls;
  zun::log()->Warning("{0}: the node class is not registered, so its fields and click handlers are not bound",
                      instance.ClassName());
  // As BaseNode is also the stop class of the chain table, this fallback yields no fields to bind.
  return BaseNodeClass();
}

void NodeClassExtension::BindClassInstance(BaseNode& instance, bool, BaseNode::NodeCache& lCacheNode) {
  lCacheNode.clear();
  const kiosa::rt::ClassInfo& type = NodeClassOf(instance);
  TButton& button = ui::button();

  // The node's own object comes first, so its name can be bound too, and a descendant of the same
  // name takes over the cache entry.
  std::vector<SceneObject*> nodes{&instance.gameObject()};
  TNode::GetAllChildren(instance.gameObject(), nodes, '_', kSubtreeMarks);
  for (SceneObject* node : nodes) {
    const std::string key = WithoutClone(node->name());
    lCacheNode[key] = node;
    BindNode(*node, type, instance, key);
    button.BindBtn(*node, type, instance, key);
  }

  const kiosa::rt::ObjectRef self = refOf(instance);
  for (const auto& [name, field] : TClass::GetFieldInfoDepth(type, &BaseNodeClass()).Entries()) {
    if (field->visibility() != kiosa::rt::Visibility::Public) continue;
    if (NodeFieldKindOf(field->type()) != NodeFieldKind::Component) continue;
    // With two nodes named "icon" and an empty public component field "icon", the first pass
    // caches the second node, while the field keeps the component found on the first. Here the two
    // differ, so a warning is logged and the entry goes back to the first node.
    SceneObject* node = nodeOf(referenced(*field, self));
    if (!node) continue;
    const std::string& nodeName = node->name();
    // A node with a marked name stays out of the cache even when a field refers to it.
    if (!nodeName.empty() && (nodeName.front() == '_' || nodeName.front() == '$')) continue;
    auto cached = lCacheNode.find(name);
    if (cached != lCacheNode.end() && cached->second.get() != node)
      zun::log()->Warning("节点名字和序列化名字相同，但是值不一样，请确认是否正确，若确定，请忽略该提示。属性名字:" + name +
                          "  节点名字:" + nodeName);
    lCacheNode[name] = node;
    // The handler is looked up by field name: a field "btn_ok" that refers to a node called
    // "Button" is bound as "btn_ok". For a field filled by the first pass, this repeats a call
    // with the same node and name.
    button.BindBtn(*node, type, instance, name);
  }
}

void NodeClassExtension::BindNode(SceneObject& node, const kiosa::rt::ClassInfo& type, BaseNode& instance,
                                  std::string sChildName) {
  if (sChildName.empty()) sChildName = node.name();
  const MemberInfo* field = TClass::GetFieldInfoDepth(type, &BaseNodeClass()).Find(sChildName);
  if (!field) return;
  const kiosa::rt::ObjectRef self = refOf(instance);
  const NodeFieldKind kind = NodeFieldKindOf(field->type());
  // A component already in place is kept, be it authored or bound from an earlier node of the same
  // name.
  if (kind == NodeFieldKind::Component && dynamic_cast<kiosa::Component*>(referenced(*field, self))) {
    _bingNodeLog(*field, sChildName);
    return;
  }
  kiosa::Object* value = nullptr;
  switch (kind) {
    case NodeFieldKind::SceneObject: value = &node; break;
    // When the node has no such component the result is null, and the field is then set to an
    // empty value.
    case NodeFieldKind::Component: value = FindComponent(node, field->type().cpp); break;
    case NodeFieldKind::Other:
      zun::log()->Error("属性跟节点同名了,节点名：{0}", sChildName);
      return;
  }
  // A failed assignment is logged and swallowed, so one unsuitable field does not stop the binding
  // of the remaining nodes.
  try {
    field->set(self, value ? Value(kiosa::Handle<kiosa::Object>(value)) : Value());
  } catch (const std::exception& e) {
    zun::log()->Error("{0}: the field '{1}' cannot take the node: {2}", instance.ClassName(), sChildName,
                      std::string(e.what()));
  }
}

void NodeClassExtension::_bingNodeLog(const MemberInfo& field, const std::string& name) {
  if (NodeFieldKindOf(field.type()) == NodeFieldKind::Component)
    zun::log()->Debug("节点已经赋值了(可能序列化了，在编辑器里设置了),节点名：{0}", name);
  else
    zun::log()->Error("属性跟节点同名了,节点名：{0}", name);
}

std::string NodeClassExtension::GetNodePath(const BaseNode& instance, const SceneObject* nodePar) {
  return TNode::GetNodeChildPath(instance.gameObject(), nodePar);
}

}  // namespace Zun
