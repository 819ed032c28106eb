#pragma once
// The scene module's interface (zun::scene()): additive scene loads and unloads by scene asset
// name, five module events, and the load mode (single: the scene that was active before a switch
// is unloaded after it; additive: nothing is unloaded).

#include <cstdint>
#include <string>

#include "content/events/scene_event_args.h"
#include "kernel/events/event_handler.h"

namespace Zun {

enum class LoadSceneMode : uint8_t { Single = 0, Additive = 1 };

class ISceneCommon {
 public:
  virtual ~ISceneCommon() = default;

  virtual void AddLoadSceneSuccess(const EventHandler<LoadSceneSuccessEventArgs>& handler) = 0;
  virtual void RemoveLoadSceneSuccess(const EventHandler<LoadSceneSuccessEventArgs>& handler) = 0;
  virtual void AddLoadSceneFailure(const EventHandler<LoadSceneFailureEventArgs>& handler) = 0;
  virtual void RemoveLoadSceneFailure(const EventHandler<LoadSceneFailureEventArgs>& handler) = 0;
  virtual void AddLoadSceneUpdate(const EventHandler<LoadSceneUpdateEventArgs>& handler) = 0;
  virtual void RemoveLoadSceneUpdate(const EventHandler<LoadSceneUpdateEventArgs>& handler) = 0;
  virtual void AddUnloadSceneSuccess(const EventHandler<UnloadSceneSuccessEventArgs>& handler) = 0;
  virtual void RemoveUnloadSceneSuccess(const EventHandler<UnloadSceneSuccessEventArgs>& handler) = 0;
  virtual void AddUnloadSceneFailure(const EventHandler<UnloadSceneFailureEventArgs>& handler) = 0;
  virtual void RemoveUnloadSceneFailure(const EventHandler<UnloadSceneFailureEventArgs>& handler) = 0;

  virtual void LoadScene(const std::string& sceneAssetName) = 0;
  virtual void LoadScene(const std::string& sceneAssetName, const Payload& userData) = 0;
  virtual void UnloadScene(const std::string& sceneAssetName) = 0;
  virtual void UnloadScene(const std::string& sceneAssetName, const Payload& userData) = 0;

  virtual LoadSceneMode LoadMode() const = 0;
  virtual void SetLoadMode(LoadSceneMode mode) = 0;
};

}  // namespace Zun
