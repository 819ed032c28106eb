/*
 * Keeps track of a player's scenes: it resolves names against the build list, builds scenes from
 * their files, and hands out numbered handles that stay comparable after a scene is gone. A start
 * scene is built synchronously, while asynchronous loads and unloads wait in a queue that a
 * per-frame hook advances until their latency runs out. Handles rest on a table of raw scene
 * pointers, so that table is pruned against the world before lookups. Changes of the active scene
 * are found by comparing the world with the last one noticed, after operations here that may
 * switch it and once per frame for switches made directly on the world.
 */
#include "engine/resources/scene_manager.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/resources/asset_path.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/json_document.h"
#include "engine/resources/resources.h"

namespace kiosa {
namespace {

constexpr const char* kBuildListPath = "scenes/build";

std::string leafOf(std::string_view path) { return std::string(assetLeafName(path)); }

}  // namespace

bool SceneHandle::isValid() const { return get() != nullptr; }

// Looks the id up in whichever player is current. Ids are counted per manager from 1, so a handle
// is meaningful only while the player that issued it is current.
Scene* SceneHandle::get() const {
  Player* player = Player::currentOrNull();
  SceneManager* scenes = player ? player->findSystem<SceneManager>() : nullptr;
  return scenes ? scenes->resolve(*this) : nullptr;
}

SceneManager::SceneManager(Player& player) : player_(player), resources_(player.system<Resources>()) {
  hook_ = player_.addHook(FramePhase::Input, [this] { advance(); }, -900);
  // Seeding both fields means the first change reports the scene that was active at construction
  // as previous, not an empty handle.
  lastActiveScene_ = &player_.world().activeScene();
  lastActive_ = handleOf(*lastActiveScene_);
}

// The hook captures this, so it has to go before the members do. Callers may still hold shared
// pointers to pending operations, which are therefore abandoned explicitly.
SceneManager::~SceneManager() {
  player_.removeHook(hook_);
  for (const auto& op : operations_) op->abandon();
}

SceneManager& SceneManager::get() { return Player::current().system<SceneManager>(); }

// ---- build list ----

const std::vector<std::string>& SceneManager::buildList() {
  if (buildList_) return *buildList_;
  // Set before reading, so a missing or malformed file leaves an empty list that counts as read.
  // The file is not tried again; setBuildList can still replace the list.
  buildList_.emplace();
  Handle<TextAsset> file = resources_.load<TextAsset>(kBuildListPath);
  if (!file) return *buildList_;
  std::string error;
  std::optional<Json> list = parseJsonDocument(file->text(), error);
  if (!list || !list->is_array()) {
    Log::error(std::string("Build list '") + kBuildListPath + "' is not a JSON array of scene paths" +
               (error.empty() ? "." : ": " + error));
    return *buildList_;
  }
  for (const Json& entry : *list) {
    // Refused entries are skipped and later ones move up: with a number between two valid paths,
    // the second path gets index 1, not 2.
    std::string refusal = entry.is_string() ? assetPathError(entry.get<std::string>(), PathUse::Asset)
                                            : "a build list entry must be a scene path, got " + entry.dump();
    if (!refusal.empty())
      Log::error(std::string("Build list '") + kBuildListPath + "': " + refusal);
    else
      buildList_->push_back(entry.get<std::string>());
  }
  return *buildList_;
}

void SceneManager::setBuildList(std::vector<std::string> scenePaths) { buildList_ = std::move(scenePaths); }

// Full paths are tried over the whole list before leaf names. With "a/Game" and "b/Game" listed,
// "b/Game" finds itself, while "Game" finds "a/Game" because it comes first.
std::optional<std::string> SceneManager::scenePathOf(std::string_view nameOrPath) {
  const std::vector<std::string>& list = buildList();
  for (const std::string& p : list)
    if (p == nameOrPath) return p;
  for (const std::string& p : list)
    if (assetLeafName(p) == nameOrPath) return p;
  return std::nullopt;
}

int SceneManager::buildIndexOf(std::string_view nameOrPath) {
  std::optional<std::string> path = scenePathOf(nameOrPath);
  if (!path) return -1;
  const std::vector<std::string>& list = buildList();
  return static_cast<int>(std::find(list.begin(), list.end(), *path) - list.begin());
}

// ---- handles ----

void SceneManager::prune() {
  World& world = player_.world();
  // A record goes when its scene has left the world or was renamed, so a renamed scene gets a new
  // id and its old handles stop resolving. The persistent scene is exempt from both tests.
  std::erase_if(known_, [&world](const Known& k) {
    if (k.scene == &world.persistentScene()) return false;
    const auto& scenes = world.scenes();
    const bool present = std::any_of(scenes.begin(), scenes.end(), [&k](const auto& s) { return s.get() == k.scene; });
    // Presence is tested by address first, and the short circuit keeps name() from being called on
    // a scene that may be deleted.
    return !present || k.scene->name() != k.name;
  });
}

// Gives the same id for as long as the scene's record survives pruning, and otherwise issues the
// next one. Ids are not reused, so an old handle never equals that of a later scene.
SceneHandle SceneManager::handleOf(Scene& scene) {
  prune();
  for (const Known& k : known_)
    if (k.scene == &scene) return {k.id, k.name};
  known_.push_back({nextId_++, &scene, scene.name()});
  return {known_.back().id, known_.back().name};
}

Scene* SceneManager::resolve(const SceneHandle& handle) {
  if (handle.id == 0) return nullptr;
  prune();
  for (const Known& k : known_)
    if (k.id == handle.id) return k.scene->isLoaded() ? k.scene : nullptr;
  return nullptr;
}

SceneHandle SceneManager::activeScene() { return handleOf(player_.world().activeScene()); }

bool SceneManager::setActiveScene(const SceneHandle& handle) {
  Scene* scene = resolve(handle);
  if (!scene || !player_.world().setActiveScene(*scene)) return false;
  noticeActiveChange();
  return true;
}

SceneHandle SceneManager::sceneByName(std::string_view name) {
  for (const auto& s : player_.world().scenes())
    if (s->isLoaded() && s->name() == name) return handleOf(*s);
  return {};
}

SceneHandle SceneManager::sceneAtBuildIndex(int index) {
  const std::vector<std::string>& list = buildList();
  if (index < 0 || index >= static_cast<int>(list.size())) return {};
  // Matching is by leaf name among loaded scenes, so a scene of that name counts however it was
  // created.
  return sceneByName(assetLeafName(list[static_cast<size_t>(index)]));
}

SceneHandle SceneManager::persistentScene() { return handleOf(player_.world().persistentScene()); }

std::vector<SceneHandle> SceneManager::loadedScenes() {
  std::vector<SceneHandle> out;
  for (const auto& s : player_.world().scenes())
    if (s->isLoaded()) out.push_back(handleOf(*s));
  return out;
}

// ---- active scene ----

SceneManager::ListenerToken SceneManager::onActiveSceneChanged(ActiveSceneListener listener) {
  listeners_.push_back({nextToken_, std::move(listener)});
  return nextToken_++;
}

void SceneManager::removeActiveSceneListener(ListenerToken token) {
  std::erase_if(listeners_, [token](const Listener& l) { return l.token == token; });
}

// Compares only the current state with the last one noticed: a direct switch from A to B and back
// to A between two calls goes unreported.
void SceneManager::noticeActiveChange() {
  Scene* active = &player_.world().activeScene();
  if (active == lastActiveScene_) return;  // the active scene cannot be deleted, so no ABA here
  lastActiveScene_ = active;
  const SceneHandle now = handleOf(*active);
  // Updated before listeners run, so one that reacts to A to B by activating C causes a nested
  // report of B to C, not a repeat of A to B.
  const SceneHandle previous = std::exchange(lastActive_, now);
  // Listeners may add or remove others while being called. The copy keeps the iteration valid; a
  // listener added meanwhile waits for the next change, and the check below skips one removed
  // meanwhile.
  const std::vector<Listener> snapshot = listeners_;
  for (const Listener& l : snapshot) {
    const bool stillListening =
        std::any_of(listeners_.begin(), listeners_.end(), [&l](const Listener& x) { return x.token == l.token; });
    if (stillListening) guarded("Active scene change", [&] { l.fn(previous, now); });
  }
}

// ---- loading ----

Scene* SceneManager::build(const std::string& path, Scene* into, bool makeActive, std::string& error) {
  // Read completely before the world is touched, so a failed read neither creates a scene nor
  // changes the active one. Listeners are not told here; that is left to the callers.
  std::unique_ptr<PrototypeForest> forest = resources_.readScene(path, error);
  if (!forest) return nullptr;
  prune();  // before a new scene may take the address of one deleted since
  Scene& scene = into ? *into : player_.world().createScene(leafOf(path));
  if (makeActive) player_.world().setActiveScene(scene);  // objects made while building go there
  const std::vector<const SceneObject*> roots = forest->roots();
  cloneTrees(roots, {nullptr, &scene}, "", resources_.registry(), transformKinds());
  return &scene;
}

bool SceneManager::openStartScene() {
  const std::vector<std::string>& list = buildList();
  if (list.empty()) {
    Log::error("There is no start scene: the build list is empty.");
    return false;
  }
  const std::string path = list.front();
  World& world = player_.world();
  Scene& before = world.activeScene();
  // An existing scene of this name is filled in place if it has no roots; one with content counts
  // as loaded and is refused.
  Scene* reuse = world.findScene(leafOf(path));
  if (reuse && reuse->rootCount() > 0) {
    Log::error("Scene '" + leafOf(path) + "' cannot be opened: it is loaded already.");
    return false;
  }
  std::string error;
  Scene* scene = build(path, reuse, true, error);
  if (!scene) {
    Log::error(error);
    return false;
  }
  // Runs only after the new scene is active, and keeps an empty scene whose name is on the build
  // list. Notifying afterwards gives listeners one change for the whole switch.
  if (&before != scene && before.rootCount() == 0 && buildIndexOf(before.name()) < 0) world.unloadScene(before);
  noticeActiveChange();
  return true;
}

bool SceneManager::isLoading(std::string_view name) const {
  // Finished operations stay queued until the end of advance(), so isDone() is checked to keep a
  // completion handler from seeing its own load as still running.
  return std::any_of(operations_.begin(), operations_.end(), [name](const auto& op) {
    return op->kind() == SceneOperation::Kind::Load && !op->isDone() && assetLeafName(op->scenePath()) == name;
  });
}

std::shared_ptr<SceneOperation> SceneManager::loadSceneAsync(std::string_view nameOrPath) {
  const std::optional<std::string> path = scenePathOf(nameOrPath);
  const std::string shown(nameOrPath);
  if (!path) {
    Log::error("Scene '" + shown + "' cannot be loaded: it is not on the build list.");
    return nullptr;
  }
  const std::string name = leafOf(*path);
  // The check uses the leaf name, so two listed paths ending in the same name cannot be loaded
  // side by side.
  if (sceneByName(name).id != 0 || isLoading(name)) {
    Log::error("Scene '" + name + "' cannot be loaded: it is loaded or being loaded already.");
    return nullptr;
  }
  // Only the file's existence is checked now, to refuse at once; its content is read on completion
  // and can still fail then.
  const std::vector<AssetFile> files = resources_.root().filesOf(*path);
  if (std::none_of(files.begin(), files.end(), [](const AssetFile& f) { return f.kind == AssetKind::Scene; })) {
    Log::error("Scene '" + name + "' cannot be loaded: there is no file " + *path + ".scene.json.");
    return nullptr;
  }
  auto op = std::make_shared<SceneOperation>(SceneOperation::Kind::Load, *path, resources_.latencyOf(*path));
  operations_.push_back(op);
  return op;
}

void SceneManager::completeLoad(SceneOperation& op) {
  std::string error;
  // Loads are additive: a new scene is created and the active one stays until someone calls
  // setActiveScene.
  Scene* scene = build(op.scenePath(), nullptr, false, error);
  if (!scene) {
    Log::error(error);
    return op.finish({}, error);
  }
  op.finish(handleOf(*scene), {});
}

std::shared_ptr<SceneOperation> SceneManager::unloadSceneAsync(std::string_view name) {
  const SceneHandle handle = sceneByName(name);
  if (handle.id == 0) {
    Log::error("Scene '" + std::string(name) + "' cannot be unloaded: it is not loaded.");
    return nullptr;
  }
  return unloadSceneAsync(handle);
}

std::shared_ptr<SceneOperation> SceneManager::unloadSceneAsync(const SceneHandle& handle) {
  Scene* scene = resolve(handle);
  World& world = player_.world();
  if (!scene || scene == &world.persistentScene()) {
    Log::error("Scene '" + handle.name + "' cannot be unloaded: it is not loaded.");
    return nullptr;
  }
  if (loadedScenes().size() <= 1) {
    Log::error("Scene '" + handle.name + "' cannot be unloaded: it is the last loaded scene.");
    return nullptr;
  }
  // The path serves the latency lookup; a scene that is not on the build list uses its name
  // instead.
  const std::string path = scenePathOf(scene->name()).value_or(scene->name());
  auto op = std::make_shared<SceneOperation>(SceneOperation::Kind::Unload, path, resources_.latencyOf(path));
  // Taken while the scene is still in the world, because its record is pruned afterwards. The
  // operation can thus still name the scene when it completes.
  op->scene_ = handleOf(*scene);
  // The scene leaves the world now, and listeners hear of a resulting active change before this
  // function returns. The queued operation only delays the completion report.
  world.unloadScene(*scene);
  operations_.push_back(op);
  noticeActiveChange();
  return op;
}

void SceneManager::advance() {
  // Operations started by completion handlers are appended past `count` and advance next frame.
  const size_t count = operations_.size();
  for (size_t i = 0; i < count; ++i) {
    // Holds its own reference because a completion handler may start operations and make the
    // vector reallocate.
    std::shared_ptr<SceneOperation> op = operations_[i];
    if (op->isDone() || !op->tick()) continue;
    if (op->kind() == SceneOperation::Kind::Load)
      completeLoad(*op);
    else
      op->finish(op->scene(), {});
  }
  // Erasing waits until after the loop so that indices below count stay valid.
  std::erase_if(operations_, [](const auto& op) { return op->isDone(); });
  noticeActiveChange();
}

}  // namespace kiosa
