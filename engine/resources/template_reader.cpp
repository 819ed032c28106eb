/*
 * Builds prototype objects from a JSON document in two passes. The first walks the node tree,
 * creates objects and components, records node ids and queues the components. The second fills the
 * queued components' members, so a reference may point to a node that comes later in the document.
 * Problems are added to the caller's list and reading goes on where it can, so one load can report
 * several. The forest is returned when the call added no error and produced at least one root.
 */
#include "engine/resources/template_reader.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "engine/resources/object_template.h"
#include "engine/resources/settings_asset.h"
#include "engine/rt/json_codec.h"

namespace kiosa {
namespace {

// Limit for one Reader: after 20 problems one closing line is added, so it appends at most 21
// entries.
constexpr size_t kMaxErrors = 20;

// Decides between the two authored forms: members of these kinds take node or asset references,
// others take plain values.
bool holdsObjects(const rt::TypeInfo& t) {
  return t.kind == rt::TypeKind::Handle || t.kind == rt::TypeKind::Pointer || t.kind == rt::TypeKind::Value;
}

// Keys with a meaning common to all nodes. They are skipped when looking for a transform kind, so
// a kind registered under one of these names would not be found.
bool isNodeKey(std::string_view key) {
  static constexpr std::string_view kKeys[] = {"id", "name", "active", "layer", "tag", "transform", "components", "children"};
  return std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys);
}

/// Records may be authored as arrays of their fields in order: [1, 2, 3] for a Vec3; a record whose
/// one mapped member is a list property, as that list (a Mat4's sixteen numbers).
void arraysToRecords(const rt::Registry& reg, const rt::TypeInfo& type, Json& j) {
  // Lists and optionals have no fields of their own, so the conversion passes through to the
  // element type. An optional wraps the same JSON value, while a list has one value per entry.
  if ((type.kind == rt::TypeKind::List || type.kind == rt::TypeKind::Optional) && type.element) {
    if (type.kind == rt::TypeKind::List && j.is_array())
      for (Json& e : j) arraysToRecords(reg, *type.element, e);
    else if (type.kind == rt::TypeKind::Optional)
      arraysToRecords(reg, *type.element, j);
    return;
  }
  // Anything that is not an array is left as it is, including a record already authored as an
  // object.
  if ((type.kind != rt::TypeKind::Record && type.kind != rt::TypeKind::Shared) || !j.is_array()) return;
  const rt::ClassInfo* cls = reg.find(type.cpp);
  if (!cls) return;
  std::vector<const rt::MemberInfo*> fields;
  std::vector<const rt::ClassInfo*> chain;
  // Inserting at the front puts the topmost base class first, so inherited fields take the leading
  // array positions. With field a in the base and b in the derived class, [1, 2] becomes {"a": 1,
  // "b": 2}.
  for (const rt::ClassInfo* c = cls; c; c = c->base()) chain.insert(chain.begin(), c);
  for (const rt::ClassInfo* c : chain)
    for (const rt::MemberInfo& f : c->fields())
      if (f.isJsonMapped()) fields.push_back(&f);
  // Without mapped fields the array can stand for a single list property. With two or more mapped
  // properties the target would be ambiguous, so the array stays unchanged.
  if (fields.empty()) {
    std::vector<const rt::MemberInfo*> mapped;
    for (const rt::ClassInfo* c : chain)
      for (const rt::MemberInfo& p : c->properties())
        if (p.isJsonMapped()) mapped.push_back(&p);
    if (mapped.size() == 1 && mapped[0]->type().kind == rt::TypeKind::List)
      j = Json{{mapped[0]->name(), std::move(j)}};
    return;
  }
  // A wrong element count is not reported here; the array stays as authored and goes on to the
  // member's JSON reader.
  if (fields.size() != j.size()) return;
  Json object = Json::object();
  for (size_t i = 0; i < fields.size(); ++i) {
    Json element = j[i];
    // Fields may be records too, so nested arrays such as [[1, 2], 3] are converted at each level.
    arraysToRecords(reg, fields[i]->type(), element);
    object[fields[i]->name()] = std::move(element);
  }
  j = std::move(object);
}

// State for reading one document. The id table and the pending list are filled by the node pass
// and used by the member pass, so use one Reader per document.
class Reader {
 public:
  Reader(const TemplateReadContext& ctx, std::vector<std::string>& errors)
      : ctx_(ctx), errors_(errors), errorsBefore_(errors.size()) {}

  void readDocument(const Json& doc, DocumentShape shape, SceneObject& holder) {
    const char* key = shape == DocumentShape::Template ? "root" : "roots";
    if (!doc.is_object()) return report("document", std::string("expected an object with \"") + key + "\"");
    // An unknown key is reported without stopping, so problems inside the nodes still come up in
    // the same run.
    for (const auto& [k, v] : doc.items())
      if (k != key) report("document", "unknown key '" + k + "'");
    if (!doc.contains(key)) return report("document", std::string("has no \"") + key + "\"");
    const Json& roots = doc[key];
    if (shape == DocumentShape::Template) {
      readNode(roots, holder, "");
    } else if (!roots.is_array()) {
      report("document", "\"roots\" must be an array of nodes");
    } else {
      for (const Json& r : roots) readNode(r, holder, "");
    }
    // Must run after the whole tree is read, since references are looked up in the id table, which
    // is complete only now.
    for (const Pending& p : pending_) readMembers(p);
  }

 private:
  // A component whose members are still to be read. The json pointer refers into the source
  // document and component to an object in the forest, so both must stay alive until the member
  // pass ends.
  struct Pending {
    Component* component;
    const rt::ClassInfo* cls;
    const Json* json;
    std::string where;
  };

  void report(const std::string& where, const std::string& what) {
    // Counts from the list's size at construction, so problems left there by earlier calls do not
    // use up this reader's limit.
    const size_t count = errors_.size() - errorsBefore_;
    if (count < kMaxErrors) errors_.push_back(where + ": " + what);
    else if (count == kMaxErrors) errors_.push_back("... and more problems");
  }

  // Creates a node, then its components and children, depth first. A return before the object is
  // created drops the whole subtree, while later problems are reported and reading continues. An
  // empty parentPath marks a root.
  void readNode(const Json& j, SceneObject& parent, const std::string& parentPath) {
    const std::string place = parentPath.empty() ? "root node" : "a child of '" + parentPath + "'";
    if (!j.is_object()) return report(place, "a node must be an object");
    if (!j.contains("name") || !j["name"].is_string()) return report(place, "a node needs a string \"name\"");
    const std::string name = j["name"].get<std::string>();
    // The path serves messages and the children's labels; references go by id, so siblings may
    // share a name.
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    std::string label = "node '" + path + "'";
    std::optional<int64_t> id;
    if (j.contains("id")) {
      if (!j["id"].is_number_integer()) return report(label, "\"id\" must be an integer");
      id = j["id"].get<int64_t>();
      label = "node " + std::to_string(*id) + " '" + path + "'";
      // A duplicate id rejects the later node, so the table keeps pointing to the first one.
      if (ids_.count(*id)) return report(label, "id " + std::to_string(*id) + " is used by another node");
    }
    // The base kind applies unless a key of the node names another. The kind must be settled
    // before creation because it creates the object.
    const TransformKind* kind = &ctx_.kinds.base();
    std::string kindKey;
    for (const auto& [key, value] : j.items()) {
      if (isNodeKey(key)) continue;
      if (const TransformKind* k = ctx_.kinds.byKey(key)) {
        if (!kindKey.empty()) return report(label, "has both '" + kindKey + "' and '" + key + "'");
        kind = k;
        kindKey = key;
      } else {
        report(label, "unknown key '" + key + "'");
      }
    }
    SceneObject* obj = kind->create(name, &parent, nullptr);
    // Nodes without an id are not entered, so no reference can reach them.
    if (id) ids_[*id] = obj;
    readNodeValues(j, *obj, *kind, kindKey, label);
    if (j.contains("components")) {
      const Json& list = j["components"];
      if (!list.is_array()) report(label, "\"components\" must be an array");
      else
        for (size_t i = 0; i < list.size(); ++i) readComponent(list[i], *obj, i, label);
    }
    if (j.contains("children")) {
      const Json& list = j["children"];
      if (!list.is_array()) report(label, "\"children\" must be an array");
      else
        for (const Json& child : list) readNode(child, *obj, path);
    }
  }

  // Applies the values of the node itself. A wrong value is reported and that setting keeps what
  // the new object had.
  void readNodeValues(const Json& j, SceneObject& obj, const TransformKind& kind, const std::string& kindKey,
                      const std::string& label) {
    if (j.contains("active")) {
      if (!j["active"].is_boolean()) report(label, "\"active\" must be true or false");
      else obj.setActive(j["active"].get<bool>());
    }
    if (j.contains("layer")) {
      // Accepts an integer from 0 up to but not including kCount, or a name known to the layer
      // table. An integer out of range fails the string test as well and ends in the report.
      const Json& layer = j["layer"];
      if (layer.is_number_integer() && layer.get<int64_t>() >= 0 && layer.get<int64_t>() < LayerNames::kCount)
        obj.setLayer(layer.get<int>());
      else if (auto named = layer.is_string() ? ctx_.layers.layerOf(layer.get<std::string>()) : std::nullopt)
        obj.setLayer(*named);
      else
        report(label, "\"layer\" must be a layer index 0-31 or a layer name, got " + layer.dump());
    }
    if (j.contains("tag")) {
      if (!j["tag"].is_string()) report(label, "\"tag\" must be a string");
      else obj.setTag(j["tag"].get<std::string>());
    }
    // Common transform values go first, then those of the kind. Both readers may throw, and the
    // exception becomes a report on this node; if the first throws, the second is skipped.
    try {
      if (j.contains("transform")) readTransformValues(obj.transform(), j["transform"]);
      if (!kindKey.empty() && kind.read) kind.read(obj.transform(), j[kindKey]);
    } catch (const std::exception& e) {
      report(label, e.what());
    }
  }

  void readComponent(const Json& c, SceneObject& obj, size_t index, const std::string& nodeLabel) {
    std::string where = nodeLabel + ": component " + std::to_string(index);
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      return report(where, "a component needs a string \"type\"");
    const std::string type = c["type"].get<std::string>();
    where += " '" + type + "'";
    // Checks the shape of the three member sections here, which is why the member pass can skip a
    // section that is not an object without reporting it again.
    for (const auto& [key, value] : c.items()) {
      if (key == "type" || key == "enabled") continue;
      if (key != "props" && key != "refs" && key != "assets") report(where, "unknown key '" + key + "'");
      else if (!value.is_object()) report(where, "\"" + key + "\" must be an object");
    }
    const rt::ClassInfo* cls = ctx_.registry.find(type);
    if (!cls) return report(where, "unknown class '" + type + "'");
    if (!cls->isComponent()) return report(where, "class '" + type + "' is not a component");
    if (!cls->isAddable()) return report(where, "class '" + type + "' cannot be added to an object");
    Component* component = nullptr;
    try {
      // Adding may throw. The component is then not queued and its members are not read, but the
      // node's other components are.
      component = &cls->addTo(obj);
    } catch (const std::exception& e) {
      return report(where, e.what());
    }
    if (c.contains("enabled")) {
      auto* behaviour = dynamic_cast<Behaviour*>(component);
      if (!c["enabled"].is_boolean()) report(where, "\"enabled\" must be true or false");
      else if (!behaviour) report(where, "\"enabled\" is for behaviours only");
      else behaviour->setEnabled(c["enabled"].get<bool>());
    }
    // Members wait for the second pass; c is an element of the document itself, not a local copy,
    // so its address stays valid.
    pending_.push_back({component, cls, &c, where});
  }

  // Reads props before refs and assets. The order matters for lists of records: props may create
  // the records whose object members the later sections fill in.
  void readMembers(const Pending& p) {
    const rt::ObjectRef self = ctx_.registry.ref(p.component);
    auto section = [&](const char* key, auto&& readOne) {
      if (!p.json->contains(key) || !(*p.json)[key].is_object()) return;
      for (const auto& [name, value] : (*p.json)[key].items()) {
        const rt::MemberInfo* m = p.cls->findMember(name);
        if (!m) {
          report(p.where, "unknown member '" + name + "' of class '" + p.cls->fullName() + "'");
          continue;
        }
        // An exception is caught per member, so one bad member does not keep the rest from being
        // read.
        try {
          readOne(*m, self, value, p.where + ": member '" + name + "'");
        } catch (const std::exception& e) {
          report(p.where + ": member '" + name + "'", e.what());
        }
      }
    };
    section("props", [&](const rt::MemberInfo& m, rt::ObjectRef s, const Json& v, const std::string& w) { readProp(m, s, v, w); });
    section("refs", [&](const rt::MemberInfo& m, rt::ObjectRef s, const Json& v, const std::string& w) { readRef(m, s, v, w); });
    section("assets", [&](const rt::MemberInfo& m, rt::ObjectRef s, const Json& v, const std::string& w) { readAsset(m, s, v, w); });
  }

  void readProp(const rt::MemberInfo& m, rt::ObjectRef self, const Json& value, const std::string& where) {
    // Object lists need their elements resolved by id or path, which plain JSON reading does not
    // do.
    if (m.listKind() == rt::MemberInfo::ListKind::Objects)
      return report(where, "a list of objects is authored under \"refs\" or \"assets\"");
    if (!m.isJsonMapped())
      return report(where, "cannot be authored (read-only, static, not public, or of a type without a JSON form)");
    // Works on a copy because the conversion rewrites its argument in place and the document is
    // const.
    Json v = value;
    arraysToRecords(ctx_.registry, m.type(), v);
    rt::JsonContext jc{ctx_.registry};
    try {
      // The member reads through a pointer to the class that declares it, so the pointer is first
      // converted up from the component's own class.
      m.readJson(self.cls->upcast(self.ptr, m.declaringClass()), v, jc);
    } catch (const rt::JsonError& e) {
      report(where, e.path().empty() ? e.reason() : "at '" + e.path() + "': " + e.reason());
    }
  }

  /// Sets what a reference resolved to: the member itself or one element of a list.
  using Assign = std::function<void(const rt::Value&)>;
  using Resolve = void (Reader::*)(const Json& value, const rt::TypeInfo& type, const Assign& assign,
                                   const std::string& where);

  void readRef(const rt::MemberInfo& m, rt::ObjectRef self, const Json& value, const std::string& where) {
    readReferenceMember(m, self, value, where, &Reader::resolveNode, "a reference");
  }

  void readAsset(const rt::MemberInfo& m, rt::ObjectRef self, const Json& value, const std::string& where) {
    readReferenceMember(m, self, value, where, &Reader::resolveAsset, "an asset");
  }

  // Shared by refs and assets, which differ in the resolver and the wording. A resolver hands its
  // result to a callback, so the same code can set a member or a list element.
  void readReferenceMember(const rt::MemberInfo& m, rt::ObjectRef self, const Json& value, const std::string& where,
                           Resolve resolve, const char* what) {
    using Kind = rt::MemberInfo::ListKind;
    if (m.listKind() == Kind::Objects || m.listKind() == Kind::Records) {
      if (!value.is_array()) return report(where, std::string("a list member takes an array, one entry per element"));
      if (m.listKind() == Kind::Objects) {
        // An object list takes exactly the authored length, so leftover elements are cut off and
        // an empty array empties it.
        m.resizeList(self, value.size());
        // The callback captures i by reference, which works because the resolvers call it before
        // they return.
        for (size_t i = 0; i < value.size(); ++i)
          (this->*resolve)(value[i], *m.type().element, [&](const rt::Value& v) { m.setListElement(self, i, v); },
                           elementLabel(where, i));
      } else {
        // A record list grows but does not shrink, which keeps records that props already wrote.
        // With three records there and two entries here, records 0 and 1 are updated and record 2
        // stays.
        if (m.listSize(self) < value.size()) m.resizeList(self, value.size());
        for (size_t i = 0; i < value.size(); ++i) readRecord(m.listRecord(self, i), value[i], elementLabel(where, i), resolve);
      }
      return;
    }
    // Checked before resolving, so an asset is not loaded for a member that could not hold it.
    if (!holdsObjects(m.type()))
      return report(where, "of type '" + ctx_.registry.typeName(m.type()) + "' cannot hold " + what);
    (this->*resolve)(value, m.type(), [&](const rt::Value& v) { m.set(self, v); }, where);
  }

  static std::string elementLabel(const std::string& where, size_t index) {
    return where + ": element " + std::to_string(index);
  }

  /// One record of a list: members holding objects take references, the others authored values.
  void readRecord(rt::ObjectRef record, const Json& value, const std::string& where, Resolve resolve) {
    // Members left out keep their current values, so refs and assets can both add to the same
    // record.
    if (!value.is_object()) return report(where, "a record is an object of its members");
    for (const auto& [name, v] : value.items()) {
      const rt::MemberInfo* m = record.cls->findMember(name);
      const std::string at = where + ": member '" + name + "'";
      if (!m) {
        report(at, "unknown member of class '" + record.cls->fullName() + "'");
        continue;
      }
      try {
        if (holdsObjects(m->type()))
          (this->*resolve)(v, m->type(), [&](const rt::Value& x) { m->set(record, x); }, at);
        else
          readProp(*m, record, v, at);
      } catch (const std::exception& e) {
        report(at, e.what());
      }
    }
  }

  // Finds the target by id and offers it to the member. Without a component class, the member's
  // own type decides whether the node or one of its components is taken.
  void resolveNode(const Json& value, const rt::TypeInfo& type, const Assign& assign, const std::string& where) {
    if (!value.is_object() || !value.contains("node") || !value["node"].is_number_integer())
      return report(where, "a reference is {\"node\": id} or {\"node\": id, \"component\": class}");
    for (const auto& [key, v] : value.items())
      if (key != "node" && key != "component") return report(where, "unknown reference key '" + key + "'");
    const int64_t id = value["node"].get<int64_t>();
    auto target = ids_.find(id);
    if (target == ids_.end()) return report(where, "dangling reference: no node with id " + std::to_string(id) + " in this file");
    std::vector<Object*> candidates;
    if (value.contains("component")) {
      const Json& c = value["component"];
      const rt::ClassInfo* cls = c.is_string() ? ctx_.registry.find(c.get<std::string>()) : nullptr;
      if (!cls) return report(where, "unknown component class " + c.dump());
      // Matches by class ancestry, so naming a base class also finds components of derived
      // classes.
      for (const auto& comp : target->second->components())
        if (const rt::ClassInfo* k = ctx_.registry.classOf(*comp); k && k->derivesFrom(*cls)) candidates.push_back(comp.get());
      if (candidates.empty()) return report(where, "node " + std::to_string(id) + " has no " + cls->fullName() + " component");
      // When several components match, the first in the node's component order is used.
      candidates.resize(1);
    } else {
      // The node comes before its components, so a member that accepts any object receives the
      // node.
      candidates.push_back(target->second);
      for (const auto& comp : target->second->components()) candidates.push_back(comp.get());
    }
    for (Object* candidate : candidates) {
      try {
        assign(rt::Value(Handle<Object>(candidate)));
        return;
      } catch (const rt::InvocationError& e) {
        // A wrong type means trying the next candidate. Other errors leave the loop and are
        // reported by the caller's catch for the member.
        if (e.kind() != rt::InvocationError::Kind::WrongType) throw;
      }
    }
    report(where, "node " + std::to_string(id) + " has nothing of type '" + ctx_.registry.typeName(type) + "'");
  }

  // Loads the asset through the context and assigns it. The kind asked for comes from the member's
  // type unless the reference gives one.
  void resolveAsset(const Json& value, const rt::TypeInfo& type, const Assign& assign, const std::string& where) {
    if (!value.is_object() || !value.contains("path") || !value["path"].is_string())
      return report(where, "an asset reference is {\"path\": p} with optional \"sub\" and \"kind\"");
    AssetKind kind = assetKindOfType(type.cpp);
    std::string sub;
    for (const auto& [key, v] : value.items()) {
      if (key == "path") continue;
      if (key == "sub" && v.is_string()) {
        sub = v.get<std::string>();
      } else if (key == "kind" && v.is_string() && assetKindByName(v.get<std::string>())) {
        // An explicit kind replaces the derived one, which helps where the member's type maps to
        // Any. An unknown kind name ends in the error branch below.
        kind = *assetKindByName(v.get<std::string>());
      } else {
        return report(where, "bad asset reference key '" + key + "'");
      }
    }
    const std::string path = value["path"].get<std::string>();
    std::string error;
    Handle<Asset> asset = ctx_.loadAsset(path, kind, sub, error);
    // An empty handle means the load failed, and the text the loader put in error becomes the
    // report.
    if (!asset) return report(where, error);
    try {
      assign(rt::Value(Handle<Object>(asset)));
    } catch (const rt::InvocationError& e) {
      // Only a type mismatch gets this message, which names the kind actually loaded; other
      // failures pass on to the member's catch.
      if (e.kind() != rt::InvocationError::Kind::WrongType) throw;
      report(where, std::string("the ") + kindName(asset->kind()) + " asset '" + path + "' does not fit type '" +
                        ctx_.registry.typeName(type) + "'");
    }
  }

  const TemplateReadContext& ctx_;
  std::vector<std::string>& errors_;
  const size_t errorsBefore_;
  std::unordered_map<int64_t, SceneObject*> ids_;
  std::vector<Pending> pending_;
};

}  // namespace

std::unique_ptr<PrototypeForest> readTemplateDocument(const Json& doc, DocumentShape shape,
                                                      const TemplateReadContext& ctx, std::string label,
                                                      std::vector<std::string>& errors) {
  auto forest = std::make_unique<PrototypeForest>(std::move(label));
  // The list may already hold problems from earlier calls, so success is judged by whether it
  // grew.
  const size_t before = errors.size();
  Reader(ctx, errors).readDocument(doc, shape, forest->holder());
  // A document can be free of errors and still have no node, as with "roots": []. That gets its
  // own message, so a null result comes with at least one new error. The partly built forest is
  // destroyed on return.
  if (errors.size() != before || forest->roots().empty()) {
    if (errors.size() == before) errors.push_back("document: no node");
    return nullptr;
  }
  return forest;
}

// Compares exact types, so a class derived from one of these gives Any, as does an unrelated type.
AssetKind assetKindOfType(std::type_index type) {
  if (type == typeid(TextAsset)) return AssetKind::Text;
  if (type == typeid(SettingsAsset)) return AssetKind::Settings;
  if (type == typeid(ObjectTemplate)) return AssetKind::Template;
  if (type == typeid(TextureAsset)) return AssetKind::Texture;
  if (type == typeid(Sprite)) return AssetKind::Sprite;
  if (type == typeid(AudioClipAsset)) return AssetKind::AudioClip;
  return AssetKind::Any;
}

// Goes through kindName, so the accepted spellings are the ones used in messages. The match is
// exact, including case, and an unknown name gives nullopt rather than Any.
std::optional<AssetKind> assetKindByName(std::string_view name) {
  for (AssetKind k : {AssetKind::Any, AssetKind::Text, AssetKind::Settings, AssetKind::Template, AssetKind::Texture,
                      AssetKind::Sprite, AssetKind::AudioClip})
    if (name == kindName(k)) return k;
  return std::nullopt;
}

}  // namespace kiosa
