/*
 * Turns what the template module does into text a test can compare. SetUp registers the probe
 * classes and writes tables and templates; StartPrefab must then run before prefab is used, since
 * it waits for the tables and fetches the module. From there the module calls hooks on the probes,
 * each hook appends a line to one shared journal, and HooksOf picks out the lines of a single
 * entity. The journal and the update action are static and outlive a test, so SetUp resets both.
 */
#pragma once
// The content fixture with the configuration tables (the packaged ones, with template rows of the
// test's own), a few templates, the template module, and a probe entity registered as the plain
// entity class that writes every hook it receives to a journal.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/config/config_common.h"
#include "content/config/register_config_types.h"
#include "content/prefab/prefab_common.h"
#include "content/prefab/register_prefab_types.h"
#include "engine/rt/class_builder.h"
#include "kernel/log/i_game_log.h"
#include "tests/content/content_fixture.h"

namespace Zun::Testing {

/// "<id>:<hook> <detail>" lines of every probe entity, in call order.
inline std::vector<std::string>& Journal() {
  // A static inside an inline function is a single object for the whole program, so every source
  // file that includes this header sees the same journal.
  static std::vector<std::string> lines;
  return lines;
}

/// An entity that behaves as the node layer's one (visibility drives activity, a close parks
/// the instance under the module's origin) and journals its hooks.
class ProbeEntity : public kiosa::Behaviour, public IPrefabEntity {
 public:
  /// Runs inside OnUpdate of the entity with that id.
  static std::function<void(int id)>& UpdateAction() {
    static std::function<void(int)> action;
    return action;
  }

  int Id() const override { return id_; }
  const std::string& PrefabId() const override { return prefabId_; }
  // Both flags are needed: an entity that has not been shown yet, or has been closed, reads as
  // invisible.
  bool Visible() const override { return available_ && visible_; }
  void SetVisible(bool visible) override {
    // Ignored outside the time between show and close, so a late call can't activate an instance
    // that is already parked.
    if (!available_ || visible_ == visible) return;
    visible_ = visible;
    gameObject().setActive(visible);
  }
  kiosa::SceneObject* Handle() const override { return &gameObject(); }
  void OnInit(int entityId, const std::string& prefabId, bool isNewInstance, const Payload& userData,
              const Payload&) override {
    // Set before the note, which writes the id in front of the line. A pooled instance takes a new
    // id here, while its older lines keep the old one.
    id_ = entityId;
    prefabId_ = prefabId;
    const std::string user = data(userData);
    note("OnInit", prefabId + (isNewInstance ? " new" : " pooled") + (user.empty() ? "" : " " + user));
  }
  void OnShow(const Payload& userData) override {
    available_ = true;
    if (!visible_) {
      visible_ = true;
      gameObject().setActive(true);
    }
    note("OnShow", data(userData));
  }
  // Goes through the module instead of closing directly, so the entity's record and the recycle
  // queue are kept up to date.
  void Hide(const Payload& userData) override { zun::prefab()->HidePrefabEntity(id_, userData, false); }
  void OnHide(const Payload&) override { note("OnHide"); }
  void OnClose(bool, const Payload& userData) override {
    note("OnClose", data(userData));
    // The probe calls its own OnHide from the close, which is why OnHide directly follows OnClose
    // in the journal.
    OnHide(userData);
    if (available_ && visible_) {
      visible_ = false;
      gameObject().setActive(false);
    }
    if (auto* prefab = dynamic_cast<PrefabCommon*>(zun::prefab())) gameObject().setParent(prefab->prefabOriginContent());
    // Cleared last, because the visibility step above still reads it.
    available_ = false;
  }
  void OnRecycle() override { note("OnRecycle"); }
  void OnAddChild(IEntity* child, const Payload&) override { note("OnAddChild", std::to_string(child->Id())); }
  void OnRemoveChild(IEntity* child, const Payload&) override { note("OnRemoveChild", std::to_string(child->Id())); }
  void OnAddParent(IEntity* parent, const Payload&) override { note("OnAddParent", std::to_string(parent->Id())); }
  void OnRemoveParent(IEntity* parent, const Payload&) override { note("OnRemoveParent", std::to_string(parent->Id())); }
  void OnUpdate(float, float) override {
    note("OnUpdate");
    // The note comes first, so whatever the action causes is journaled after "OnUpdate". Calling
    // an empty std::function would throw, hence the test.
    if (UpdateAction()) UpdateAction()(id_);
  }

 private:
  // A payload that is not a string counts as no detail, and the line then ends with the hook's
  // name.
  static std::string data(const Payload& p) { return p.is<std::string>() ? p.as<std::string>() : ""; }
  // Builds lines such as "101:OnInit block new u"; without a detail there is no trailing space.
  void note(const std::string& hook, const std::string& detail = "") const {
    Journal().push_back(std::to_string(id_) + ":" + hook + (detail.empty() ? "" : " " + detail));
  }
  int id_ = 0;
  std::string prefabId_;
  bool available_ = false;
  bool visible_ = false;
};

/// A custom entity class a table row can name.
class CustomEntity : public ProbeEntity {};

class PrefabTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    Journal().clear();
    ProbeEntity::UpdateAction() = nullptr;
    kiosa::rt::Registry& r = kiosa::rt::registry();
    registerConfigTypes(r);
    registerPrefabTypes(r);
    // This is the name used for rows with an empty customClassName. "NoSuchEntity" from the table
    // below stays unregistered on purpose, to make its row fail.
    r.add<ProbeEntity>("Zun.Entity").base<kiosa::Behaviour>().component();
    r.add<CustomEntity>("CustomEntity").base<ProbeEntity>().component();
    content.mkdir("config/table");
    std::filesystem::copy(std::filesystem::path(ZUN_ASSETS_DIR) / "config/table", content.dir() / "config/table",
                          std::filesystem::copy_options::recursive);
    // Written after the copy, so these rows replace a packaged table of the same name. In the
    // other order the copy, which has no overwrite option, would throw on the existing file.
    // "block" and "custom" share a path and so share pooled instances.
    content.write("config/table/tbprefab.json", R"([
      {"id": "block", "path": "prefab/Block", "customClassName": "", "des": "pooled"},
      {"id": "boom", "path": "prefab/Boom", "customClassName": "", "des": "destroyed on hide", "bDestroy": true},
      {"id": "custom", "path": "prefab/Block", "customClassName": "CustomEntity", "des": "shares Block's instances"},
      {"id": "reset", "path": "prefab/Offset", "customClassName": "", "des": "placed anew", "bPosScaleDefault": false},
      {"id": "broken", "path": "prefab/Block", "customClassName": "NoSuchEntity", "des": "unknown class"},
      {"id": "gone", "path": "prefab/Missing", "customClassName": "", "des": "no template"}])");
    content.write("prefab/Block.prefab.json", R"({"root": {"name": "Block"}})");
    content.write("prefab/Boom.prefab.json", R"({"root": {"name": "Boom"}})");
    content.write("prefab/Offset.prefab.json",
                  R"({"root": {"name": "Offset", "transform": {"position": [3, 4, 5], "scale": [2, 2, 2]}}})");
    content.write("prefab/Loose.prefab.json", R"({"root": {"name": "Loose", "transform": {"position": [7, 0, 0]}}})");
  }
  void TearDown() override {
    // Removed before the base tear-down, because the action may refer to locals of a test body
    // that has already returned.
    ProbeEntity::UpdateAction() = nullptr;
    ContentTest::TearDown();
  }

  /// The framework, the loaded tables and the template module.
  PrefabCommon& StartPrefab() {
    StartLoading();
    ConfigCommon& config = *ModuleEntry::GetModuleInternal<ConfigCommon>();
    for (int i = 0; i < 5 && !config.bInitEnd; ++i) Frames();
    // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function returning
    // void.
    EXPECT_TRUE(config.bInitEnd) << config.sLoadError();
    prefab = ModuleEntry::GetModuleInternal<PrefabCommon>();
    return *prefab;
  }
  /// Journal lines of one entity, without its id.
  std::vector<std::string> HooksOf(int id) const {
    // The colon keeps one id from matching the start of a longer one: "10:" does not fit
    // "101:OnShow".
    const std::string prefix = std::to_string(id) + ":";
    std::vector<std::string> out;
    for (const std::string& line : Journal())
      if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
  }
  // Gives null when the entity is not a probe.
  ProbeEntity* ProbeOf(int id) const { return dynamic_cast<ProbeEntity*>(prefab->GetEntity(id)); }

  PrefabCommon* prefab = nullptr;
};

}  // namespace Zun::Testing
