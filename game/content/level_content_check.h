#pragma once
// The checks of the level world's content beside the tables: the maps the bag draws from and the
// level manager's colour lists in the game scene. Faults read as the table checks' do, with the
// template's or scene's file and "-" for the row.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/config/tables.h"

class config_game;
class map_manager;
namespace kiosa {
class SceneObject;
}

/// A template's JSON text by asset path ("prefab/level/prefab_map1"), or nullopt.
using TemplateReader = std::function<std::optional<std::string>(const std::string& path)>;

/// Maps 1..floor_count: each has a tbprefab row and a template with wave points numbered 1..n
/// (n at least 1) and one reward point. The manager (when given): seven crowd colours, and
/// backdrop lists (cube colours, fog colours, sky textures) of one length above 0. The gun's node
/// (when given): the models 1..9, each with a muzzle (child 0) and a power text node (child 1).
std::vector<std::string> CheckLevelWorld(const Zun::cfg::Tables& tables, const config_game& tuning,
                                         const TemplateReader& readTemplate, const map_manager* manager,
                                         const kiosa::SceneObject* gun = nullptr);

/// The template reader over the running player's content root.
TemplateReader ContentRootTemplates();
