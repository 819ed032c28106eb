/*
 * Checks the numbered map templates, the level manager's colour lists and the gun's models, and
 * gathers what is wrong as texts. CheckLevelWorld runs the three parts in that order into one
 * list, and a fault in one part does not stop the next. Template text comes through a reader
 * function, so the map checks do not depend on where the files are. ContentRootTemplates supplies
 * the reader that opens real files.
 */
#include "game/content/level_content_check.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/player.h"
#include "engine/resources/resources.h"
#include "engine/rt/json_text.h"
#include "engine/core/scene_object.h"
#include "game/level/map_manager.h"
#include "game/level/prefab_gun.h"
#include "game/state/config_game.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kMapPrefix = "prefab_map";
constexpr const char* kSceneFile = "scenes/game.scene.json";
constexpr size_t kCrowdColours = 7;
constexpr int kGunModels = 9;
constexpr int kModelParts = 2;  // the muzzle and the power text

std::string Fault(const std::string& file, const std::string& id, const std::string& problem) {
  return file + " row - (id " + id + "): " + problem;
}

/// The wave ids and the number of reward points of a template's node tree.
void Walk(const Json& node, std::vector<int>& waves, int& rewards) {
  if (!node.is_object()) return;
  if (const auto components = node.find("components"); components != node.end() && components->is_array())
    for (const Json& c : *components) {
      const std::string type = c.value("type", "");
      if (type == "pos_info") {
        // A wave point without a whole-number id counts as wave 1. Two such points in one template
        // therefore give 1, 1 and fail the numbering check.
        int id = 1;
        if (const auto props = c.find("props"); props != c.end() && props->is_object())
          if (const auto v = props->find("id"); v != props->end() && v->is_number_integer()) id = v->get<int>();
        waves.push_back(id);
      } else if (type == "pos_reword") {
        ++rewards;
      }
    }
  if (const auto children = node.find("children"); children != node.end() && children->is_array())
    for (const Json& child : *children) Walk(child, waves, rewards);
}

// A missing row, an unreadable template or broken JSON ends the check of this map with a single
// fault, because the later steps need the parsed tree. The wave and reward checks are independent,
// so one map can report both.
void CheckMap(int mapId, const Zun::cfg::Tables& tables, const TemplateReader& readTemplate, std::vector<std::string>& faults) {
  const std::string prefabId = kMapPrefix + std::to_string(mapId);
  const Zun::cfg::PrefabTable* row = tables.TbPrefab().GetOrDefault(prefabId);
  if (!row) return faults.push_back(Fault("config/table/tbprefab.json", prefabId, "the map template has no row"));
  const std::string file = row->path + ".prefab.json";
  const std::optional<std::string> text = readTemplate(row->path);
  if (!text) return faults.push_back(Fault(file, prefabId, "the template cannot be read"));
  Json doc;
  try {
    doc = kiosa::rt::parseJson(*text);
  } catch (const std::exception& e) {
    return faults.push_back(Fault(file, prefabId, std::string("the template is not JSON: ") + e.what()));
  }
  std::vector<int> waves;
  int rewards = 0;
  // The node tree may sit under "root" or be the whole document.
  Walk(doc.is_object() && doc.contains("root") ? doc["root"] : doc, waves, rewards);
  // Sorting makes the order of the points in the tree irrelevant: 3, 1, 2 passes. The ids 1, 3
  // fail at index 1, where 2 is expected, and a duplicate fails in the same way. A map without
  // wave points fails through the starting value of numbered.
  std::sort(waves.begin(), waves.end());
  bool numbered = !waves.empty();
  for (size_t i = 0; i < waves.size(); ++i) numbered = numbered && waves[i] == static_cast<int>(i) + 1;
  if (!numbered) faults.push_back(Fault(file, prefabId, "the wave points must be numbered 1..n, n at least 1"));
  if (rewards != 1) faults.push_back(Fault(file, prefabId, "the map must hold one reward point, not " + std::to_string(rewards)));
}

void CheckManager(const map_manager& manager, std::vector<std::string>& faults) {
  if (manager.List_role_mat.size() != kCrowdColours)
    faults.push_back(Fault(kSceneFile, "map_manager", "List_role_mat must hold 7 colours (6 crowds and the dead), not " +
                                                          std::to_string(manager.List_role_mat.size())));
  // The cube list sets the expected length and the other two are compared with it, since one
  // backdrop index is used for all three lists.
  const size_t backdrops = manager.List_cube_color.size();
  if (backdrops == 0 || manager.List_skybox_color.size() != backdrops || manager.List_skybox_mat.size() != backdrops)
    faults.push_back(Fault(kSceneFile, "map_manager",
                           "List_cube_color, List_skybox_color and List_skybox_mat must have one length above 0"));
}

void CheckGunModels(const kiosa::SceneObject& gun, std::vector<std::string>& faults) {
  for (int n = 1; n <= kGunModels; ++n) {
    const std::string name = prefab_gun::ModelName(n);
    // The name comes from prefab_gun itself, so the check looks for the same node names as the
    // gun's code. Only the number of children is tested, not what they are.
    const kiosa::Transform* model = gun.transform().find(name);
    if (!model) faults.push_back(Fault(kSceneFile, "prefab_gun", "the gun model \"" + name + "\" is missing"));
    else if (model->gameObject().childCount() < kModelParts)
      faults.push_back(Fault(kSceneFile, "prefab_gun", "the gun model \"" + name + "\" needs a muzzle (child 0) and a power text (child 1)"));
  }
}

}  // namespace

std::vector<std::string> CheckLevelWorld(const Zun::cfg::Tables& tables, const config_game& tuning,
                                         const TemplateReader& readTemplate, const map_manager* manager,
                                         const kiosa::SceneObject* gun) {
  std::vector<std::string> faults;
  // Map ids start at 1; a floor_count of 0 or less checks no map.
  for (int mapId = 1; mapId <= tuning.floor_count; ++mapId) CheckMap(mapId, tables, readTemplate, faults);
  if (manager) CheckManager(*manager, faults);
  if (gun) CheckGunModels(*gun, faults);
  return faults;
}

TemplateReader ContentRootTemplates() {
  // The root is read once and copied into the returned function. A player must be running when the
  // reader is made, and the reader keeps this root afterwards.
  const std::filesystem::path root = kiosa::Player::current().system<kiosa::Resources>().root().dir();
  return [root](const std::string& path) -> std::optional<std::string> {
    std::ifstream in(root / (path + ".prefab.json"), std::ios::binary);
    // A file that cannot be opened gives nullopt, which CheckMap reports as unreadable. An empty
    // file still gives a text and is left to the JSON parser.
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
}
