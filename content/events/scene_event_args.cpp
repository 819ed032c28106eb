/*
 * Fills and empties the pooled arguments for scene loads, unloads and active scene changes. A
 * Create acquires an instance, sets the typed fields and passes the same values to setParam for
 * the generic payloads. The two unload outcomes share one base class that does both the filling
 * and the clearing. Where a parameter serves both halves, the copying use comes first and the
 * moving use last.
 */
#include "content/events/scene_event_args.h"

#include "engine/rt/registry.h"
#include "kernel/pool/reference_pool.h"

namespace Zun {

// A namespace-scope string is constructed during static initialization, so static initializers in
// other source files can't rely on it being ready.
const std::string SceneActiveChangedEventArgs::EventId = "Zun.SceneActiveChangedEventArgs";

Payload BoxSceneHandle(const kiosa::SceneHandle& scene) {
  // The scene handle is copied into a new shared object, so a later SetActiveScene or
  // SetLastActiveScene doesn't change a payload already boxed.
  return kiosa::rt::registry().box(std::make_shared<kiosa::SceneHandle>(scene));
}

std::unique_ptr<LoadSceneSuccessEventArgs> LoadSceneSuccessEventArgs::Create(std::string sceneAssetName,
                                                                             float duration, Payload userData) {
  auto e = ReferencePool::Acquire<LoadSceneSuccessEventArgs>();
  e->SetSceneAssetName(sceneAssetName);
  e->SetDuration(duration);
  e->SetUserData(userData);
  // The name and user data were copied by the setters above and can be moved now; used the other
  // way round, the setters would receive moved-from values.
  e->setParam(std::move(sceneAssetName), duration, std::move(userData), {}, {});
  return e;
}

void LoadSceneSuccessEventArgs::Clear() {
  TEventArgs::Clear();
  _sceneAssetName.clear();
  _duration = 0;
  _userData = Payload();
}

std::unique_ptr<LoadSceneFailureEventArgs> LoadSceneFailureEventArgs::Create(std::string sceneAssetName,
                                                                             std::string errorMessage,
                                                                             Payload userData) {
  auto e = ReferencePool::Acquire<LoadSceneFailureEventArgs>();
  e->SetSceneAssetName(sceneAssetName);
  e->SetErrorMessage(errorMessage);
  e->SetUserData(userData);
  // The error message takes the second slot, where the success form has the duration and the
  // update form the progress.
  e->setParam(std::move(sceneAssetName), std::move(errorMessage), std::move(userData), {}, {});
  return e;
}

void LoadSceneFailureEventArgs::Clear() {
  TEventArgs::Clear();
  _sceneAssetName.clear();
  _errorMessage.clear();
  _userData = Payload();
}

std::unique_ptr<LoadSceneUpdateEventArgs> LoadSceneUpdateEventArgs::Create(std::string sceneAssetName, float progress,
                                                                           Payload userData) {
  auto e = ReferencePool::Acquire<LoadSceneUpdateEventArgs>();
  e->SetSceneAssetName(sceneAssetName);
  e->SetProgress(progress);
  e->SetUserData(userData);
  e->setParam(std::move(sceneAssetName), progress, std::move(userData), {}, {});
  return e;
}

void LoadSceneUpdateEventArgs::Clear() {
  TEventArgs::Clear();
  _sceneAssetName.clear();
  _progress = 0;
  _userData = Payload();
}

// Shared by the success and failure Create below, which differ only in the type they acquire. It
// writes every typed field of this class, so nothing from an earlier use remains in them.
void UnloadSceneEventArgs::Fill(std::string sceneAssetName, Payload userData) {
  SetSceneAssetName(sceneAssetName);
  SetUserData(userData);
  setParam(std::move(sceneAssetName), std::move(userData), {}, {}, {});
}

// Neither derived class adds fields or overrides Clear, so this one serves both. A field added to
// one of them would need its own override that calls this.
void UnloadSceneEventArgs::Clear() {
  TEventArgs::Clear();
  _sceneAssetName.clear();
  _userData = Payload();
}

std::unique_ptr<UnloadSceneSuccessEventArgs> UnloadSceneSuccessEventArgs::Create(std::string sceneAssetName,
                                                                                 Payload userData) {
  auto e = ReferencePool::Acquire<UnloadSceneSuccessEventArgs>();
  e->Fill(std::move(sceneAssetName), std::move(userData));
  return e;
}

std::unique_ptr<UnloadSceneFailureEventArgs> UnloadSceneFailureEventArgs::Create(std::string sceneAssetName,
                                                                                 Payload userData) {
  auto e = ReferencePool::Acquire<UnloadSceneFailureEventArgs>();
  e->Fill(std::move(sceneAssetName), std::move(userData));
  return e;
}

std::unique_ptr<SceneActiveChangedEventArgs> SceneActiveChangedEventArgs::Create(kiosa::SceneHandle lastActiveScene,
                                                                                 kiosa::SceneHandle activeScene) {
  auto e = ReferencePool::Acquire<SceneActiveChangedEventArgs>();
  // The order is the reverse of the other Create methods: boxing reads the handles by const
  // reference and copies them, so it must come before the moves below.
  e->setParam(BoxSceneHandle(lastActiveScene), BoxSceneHandle(activeScene), {}, {}, {});
  e->SetLastActiveScene(std::move(lastActiveScene));
  e->SetActiveScene(std::move(activeScene));
  return e;
}

void SceneActiveChangedEventArgs::Clear() {
  TEventArgs::Clear();
  // Assigning a default handle replaces the stored scene, so an idle pooled instance doesn't hold
  // on to it.
  _lastActiveScene = kiosa::SceneHandle();
  _activeScene = kiosa::SceneHandle();
}

}  // namespace Zun
