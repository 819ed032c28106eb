#include "content/scene/scene_common.h"

#include <algorithm>

#include "kernel/module/live_module.h"
#include "content/load/load_common.h"
#include "content/scene/scene_input_fix.h"
#include "engine/resources/scene_manager.h"
#include "kernel/base/exception.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "kernel/text/t_string.h"

namespace Zun {
namespace {

/// A callback that reaches the module's handler only while the module lives.
template <class... A>
auto Answer(std::weak_ptr<SceneCommon*> self, void (SceneCommon::*handler)(A...)) {
  return [self, handler](A... args) {
    std::shared_ptr<SceneCommon*> module = self.lock();
    if (module && *module) ((*module)->*handler)(args...);
  };
}

void Erase(std::vector<std::string>& list, const std::string& name) { std::erase(list, name); }

}  // namespace

SceneCommon::SceneCommon() : _alive(std::make_shared<SceneCommon*>(this)) {
  _loadSceneCallbacks.emplace(Answer(_alive, &SceneCommon::loadSceneSuccessCallback),
                              Answer(_alive, &SceneCommon::loadSceneFailureCallback),
                              Answer(_alive, &SceneCommon::loadSceneUpdateCallback));
  _unloadSceneCallbacks.emplace(Answer(_alive, &SceneCommon::UnloadSceneSuccessCallback),
                                Answer(_alive, &SceneCommon::UnloadSceneFailureCallback));
  _loadCommon = ModuleEntry::GetModuleInternal<LoadCommon>();
  _eventCommon = zun::events();
  kiosa::SceneManager& scenes = kiosa::SceneManager::get();
  _firstScene = scenes.sceneAtBuildIndex(0);
  _announcedActive = scenes.activeScene();
  _loadSceneMode = LoadSceneMode::Single;
  bInitEnd = true;
  _eventCommon->On(SceneActiveChangedEventArgs::EventId, ActiveChangedHandler());
  _initEventSystem();
}

SceneCommon::~SceneCommon() { *_alive = nullptr; }

void SceneCommon::Shutdown() {
  if (IEventCommon* events = FindLiveModule<IEventCommon>(); events && events == _eventCommon)
    events->Off(SceneActiveChangedEventArgs::EventId, ActiveChangedHandler());
  const std::vector<std::string> loaded = _loadedSceneAssetNames;
  for (const std::string& name : loaded) {
    if (SceneIsUnloading(name)) continue;
    try {
      UnloadScene(name);
    } catch (const std::exception& e) {
      zun::log()->Error(e.what());
    }
  }
  *_alive = nullptr;
  _loadedSceneAssetNames.clear();
  _loadingSceneAssetNames.clear();
  _unloadingSceneAssetNames.clear();
  _sceneOrder.Clear();
  LoadSceneSuccess.Clear();
  LoadSceneFailure.Clear();
  LoadSceneUpdate.Clear();
  UnloadSceneSuccess.Clear();
  UnloadSceneFailure.Clear();
  ModuleAbstract::Shutdown();
}

// ---- events ----

void SceneCommon::AddLoadSceneSuccess(const EventHandler<LoadSceneSuccessEventArgs>& h) { LoadSceneSuccess.Add(h); }
void SceneCommon::RemoveLoadSceneSuccess(const EventHandler<LoadSceneSuccessEventArgs>& h) {
  LoadSceneSuccess.Remove(h);
}
void SceneCommon::AddLoadSceneFailure(const EventHandler<LoadSceneFailureEventArgs>& h) { LoadSceneFailure.Add(h); }
void SceneCommon::RemoveLoadSceneFailure(const EventHandler<LoadSceneFailureEventArgs>& h) {
  LoadSceneFailure.Remove(h);
}
void SceneCommon::AddLoadSceneUpdate(const EventHandler<LoadSceneUpdateEventArgs>& h) { LoadSceneUpdate.Add(h); }
void SceneCommon::RemoveLoadSceneUpdate(const EventHandler<LoadSceneUpdateEventArgs>& h) {
  LoadSceneUpdate.Remove(h);
}
void SceneCommon::AddUnloadSceneSuccess(const EventHandler<UnloadSceneSuccessEventArgs>& h) {
  UnloadSceneSuccess.Add(h);
}
void SceneCommon::RemoveUnloadSceneSuccess(const EventHandler<UnloadSceneSuccessEventArgs>& h) {
  UnloadSceneSuccess.Remove(h);
}
void SceneCommon::AddUnloadSceneFailure(const EventHandler<UnloadSceneFailureEventArgs>& h) {
  UnloadSceneFailure.Add(h);
}
void SceneCommon::RemoveUnloadSceneFailure(const EventHandler<UnloadSceneFailureEventArgs>& h) {
  UnloadSceneFailure.Remove(h);
}

// ---- state ----

bool SceneCommon::Listed(const std::vector<std::string>& list, const std::string& sceneAssetName) const {
  if (sceneAssetName.empty()) throw Exception("Scene asset name is invalid.");
  const std::string address = _loadCommon->GetSceneAddress(sceneAssetName);
  return std::find(list.begin(), list.end(), sceneAssetName) != list.end() ||
         std::find(list.begin(), list.end(), address) != list.end();
}

bool SceneCommon::SceneIsLoaded(const std::string& n) const { return Listed(_loadedSceneAssetNames, n); }
bool SceneCommon::SceneIsLoading(const std::string& n) const { return Listed(_loadingSceneAssetNames, n); }
bool SceneCommon::SceneIsUnloading(const std::string& n) const { return Listed(_unloadingSceneAssetNames, n); }

std::vector<std::string> SceneCommon::SceneOrder() const {
  return std::vector<std::string>(_sceneOrder.begin(), _sceneOrder.end());
}

std::string SceneCommon::LoadedEntryOf(const std::string& sceneName) const {
  for (const std::string& entry : _loadedSceneAssetNames)
    if (entry == sceneName) return entry;
  for (const std::string& entry : _loadedSceneAssetNames)
    if (LoadCommon::GetSceneName(entry) == sceneName) return entry;
  return {};
}

// ---- requests ----

void SceneCommon::LoadScene(const std::string& sceneAssetName) { LoadScene(sceneAssetName, Payload()); }

void SceneCommon::LoadScene(const std::string& sceneAssetName, const Payload& userData) {
  if (sceneAssetName.empty()) throw Exception("Scene asset name is invalid.");
  if (SceneIsUnloading(sceneAssetName))
    throw Exception(TString::format("Scene asset '{0}' is being unloaded.", sceneAssetName));
  if (SceneIsLoading(sceneAssetName))
    throw Exception(TString::format("Scene asset '{0}' is being loaded.", sceneAssetName));
  if (SceneIsLoaded(sceneAssetName))
    throw Exception(TString::format("Scene asset '{0}' is already loaded.", sceneAssetName));
  const std::string address = _loadCommon->GetSceneAddress(sceneAssetName);
  _loadingSceneAssetNames.push_back(address);
  _loadCommon->LoadSceneAsync(address, *_loadSceneCallbacks, userData);
}

void SceneCommon::UnloadScene(const std::string& sceneAssetName) { UnloadScene(sceneAssetName, Payload()); }

void SceneCommon::UnloadScene(const std::string& sceneAssetName, const Payload& userData) {
  if (sceneAssetName.empty()) throw Exception("Scene asset name is invalid.");
  if (SceneIsUnloading(sceneAssetName))
    throw Exception(TString::format("Scene asset '{0}' is being unloaded.", sceneAssetName));
  if (SceneIsLoading(sceneAssetName))
    throw Exception(TString::format("Scene asset '{0}' is being loaded.", sceneAssetName));
  if (!SceneIsLoaded(sceneAssetName))
    throw Exception(TString::format("Scene asset '{0}' is not loaded yet.", sceneAssetName));
  const std::string address = _loadCommon->GetSceneAddress(sceneAssetName);
  const std::vector<std::string> orderBefore = SceneOrder();
  _unloadingSceneAssetNames.push_back(address);
  _sceneOrder.Remove(address);
  try {
    _loadCommon->UnloadScene(address, *_unloadSceneCallbacks, userData);
  } catch (...) {
    // The load module refused at once: the scene is as it was, not stuck as unloading.
    Erase(_unloadingSceneAssetNames, address);
    _sceneOrder.Clear();
    for (const std::string& name : orderBefore) _sceneOrder.AddLast(name);
    throw;
  }
}

// ---- the load module's answers ----

void SceneCommon::loadSceneSuccessCallback(const std::string& sceneAssetName, float duration,
                                           const Payload& userData) {
  Erase(_loadingSceneAssetNames, sceneAssetName);
  if (std::find(_loadedSceneAssetNames.begin(), _loadedSceneAssetNames.end(), sceneAssetName) ==
      _loadedSceneAssetNames.end())
    _loadedSceneAssetNames.push_back(sceneAssetName);
  if (!_sceneOrder.Contains(sceneAssetName)) _sceneOrder.AddFirst(sceneAssetName);
  refreshSceneOrder();
  LoadSceneSuccess.Raise(sceneAssetName, duration, userData);
}

void SceneCommon::loadSceneFailureCallback(const std::string& sceneAssetName, LoadStatus status,
                                           const std::string& errorMessage, const Payload& userData) {
  Erase(_loadingSceneAssetNames, sceneAssetName);
  const std::string message =
      TString::format("Load scene failure, scene asset name '{0}', status '{1}', error message '{2}'.",
                      sceneAssetName, LoadStatusName(status), errorMessage);
  if (!LoadSceneFailure.HasSubscribers()) throw Exception(message);
  LoadSceneFailure.Raise(sceneAssetName, message, userData);
}

void SceneCommon::loadSceneUpdateCallback(const std::string& sceneAssetName, float progress,
                                          const Payload& userData) {
  LoadSceneUpdate.Raise(sceneAssetName, progress, userData);
}

void SceneCommon::UnloadSceneSuccessCallback(const std::string& sceneAssetName, const Payload& userData) {
  Erase(_unloadingSceneAssetNames, sceneAssetName);
  Erase(_loadedSceneAssetNames, sceneAssetName);
  UnloadSceneSuccess.Raise(sceneAssetName, userData);
  _sceneOrder.Remove(sceneAssetName);
  refreshSceneOrder();
}

void SceneCommon::UnloadSceneFailureCallback(const std::string& sceneAssetName, const Payload& userData) {
  Erase(_unloadingSceneAssetNames, sceneAssetName);
  if (!UnloadSceneFailure.HasSubscribers())
    throw Exception(TString::format("Unload scene failure, scene asset name '{0}'.", sceneAssetName));
  UnloadSceneFailure.Raise(sceneAssetName, userData);
}

// ---- the active scene ----

void SceneCommon::refreshSceneOrder() {
  kiosa::SceneHandle target = _firstScene;
  std::string targetName = _firstScene.name;
  if (const auto* first = _sceneOrder.First()) {
    targetName = first->Value();
    target = kiosa::SceneManager::get().sceneByName(LoadCommon::GetSceneName(targetName));
  }
  if (!target.isValid()) {
    zun::log()->Error(TString::format("Active scene '{0}' is invalid.", targetName));
    return;
  }
  setActiveScene(target);
}

void SceneCommon::setActiveScene(const kiosa::SceneHandle& scene) {
  kiosa::SceneManager& scenes = kiosa::SceneManager::get();
  if (!(scenes.activeScene() == scene) && !scenes.setActiveScene(scene)) {
    zun::log()->Error(TString::format("Active scene '{0}' is invalid.", scene.name));
    return;
  }
  if (_announcedActive == scene) return;
  kiosa::SceneHandle previous = std::exchange(_announcedActive, scene);
  _eventCommon->Event(SceneActiveChangedEventArgs::Create(std::move(previous), scene));
  _initEventSystem();
}

void SceneCommon::_initEventSystem() { FixSceneInput(); }

void SceneCommon::onSceneActiveChanged(TEventArgs& e) {
  if (_loadSceneMode != LoadSceneMode::Single) return;
  auto* change = dynamic_cast<SceneActiveChangedEventArgs*>(&e);
  if (!change) return;
  const kiosa::SceneHandle& previous = change->LastActiveScene();
  if (!previous.isValid()) return;
  const std::string entry = LoadedEntryOf(previous.name);
  if (entry.empty()) {
    kiosa::SceneManager::get().unloadSceneAsync(previous);
    return;
  }
  if (!SceneIsUnloading(entry)) UnloadScene(entry);
}

}  // namespace Zun
