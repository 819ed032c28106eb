#pragma once
// Arguments of the scene module's five events and of the framework event announcing a change of
// the active scene. Each Create takes an instance from the reference pool and stores its values
// twice: in the typed properties and, in the same order, as the generic payloads (numbers boxed,
// scene handles as shared kiosa.SceneHandle objects). Clear zeroes both.

#include <memory>
#include <string>

#include "engine/resources/scene_handle.h"
#include "kernel/events/t_event_args.h"

namespace Zun {

class LoadSceneSuccessEventArgs : public TEventArgs {
 public:
  static std::unique_ptr<LoadSceneSuccessEventArgs> Create(std::string sceneAssetName, float duration,
                                                           Payload userData);

  const std::string& SceneAssetName() const { return _sceneAssetName; }
  void SetSceneAssetName(std::string name) { _sceneAssetName = std::move(name); }
  float Duration() const { return _duration; }
  void SetDuration(float duration) { _duration = duration; }
  const Payload& UserData() const { return _userData; }
  void SetUserData(Payload userData) { _userData = std::move(userData); }

  void Clear() override;

 private:
  std::string _sceneAssetName;
  float _duration = 0;
  Payload _userData;
};

class LoadSceneFailureEventArgs : public TEventArgs {
 public:
  static std::unique_ptr<LoadSceneFailureEventArgs> Create(std::string sceneAssetName, std::string errorMessage,
                                                           Payload userData);

  const std::string& SceneAssetName() const { return _sceneAssetName; }
  void SetSceneAssetName(std::string name) { _sceneAssetName = std::move(name); }
  const std::string& ErrorMessage() const { return _errorMessage; }
  void SetErrorMessage(std::string message) { _errorMessage = std::move(message); }
  const Payload& UserData() const { return _userData; }
  void SetUserData(Payload userData) { _userData = std::move(userData); }

  void Clear() override;

 private:
  std::string _sceneAssetName;
  std::string _errorMessage;
  Payload _userData;
};

class LoadSceneUpdateEventArgs : public TEventArgs {
 public:
  static std::unique_ptr<LoadSceneUpdateEventArgs> Create(std::string sceneAssetName, float progress,
                                                          Payload userData);

  const std::string& SceneAssetName() const { return _sceneAssetName; }
  void SetSceneAssetName(std::string name) { _sceneAssetName = std::move(name); }
  float Progress() const { return _progress; }
  void SetProgress(float progress) { _progress = progress; }
  const Payload& UserData() const { return _userData; }
  void SetUserData(Payload userData) { _userData = std::move(userData); }

  void Clear() override;

 private:
  std::string _sceneAssetName;
  float _progress = 0;
  Payload _userData;
};

/// The arguments of an unload's success or failure: the scene and the user data.
class UnloadSceneEventArgs : public TEventArgs {
 public:
  const std::string& SceneAssetName() const { return _sceneAssetName; }
  void SetSceneAssetName(std::string name) { _sceneAssetName = std::move(name); }
  const Payload& UserData() const { return _userData; }
  void SetUserData(Payload userData) { _userData = std::move(userData); }

  void Clear() override;

 protected:
  void Fill(std::string sceneAssetName, Payload userData);

 private:
  std::string _sceneAssetName;
  Payload _userData;
};

class UnloadSceneSuccessEventArgs : public UnloadSceneEventArgs {
 public:
  static std::unique_ptr<UnloadSceneSuccessEventArgs> Create(std::string sceneAssetName, Payload userData);
};

class UnloadSceneFailureEventArgs : public UnloadSceneEventArgs {
 public:
  static std::unique_ptr<UnloadSceneFailureEventArgs> Create(std::string sceneAssetName, Payload userData);
};

/// Queued through the event module when the scene module switches the active scene. Its id is
/// EventId, also after Clear.
class SceneActiveChangedEventArgs : public TEventArgs {
 public:
  static const std::string EventId;

  static std::unique_ptr<SceneActiveChangedEventArgs> Create(kiosa::SceneHandle lastActiveScene,
                                                             kiosa::SceneHandle activeScene);

  const std::string& Id() const override { return EventId; }
  const kiosa::SceneHandle& LastActiveScene() const { return _lastActiveScene; }
  void SetLastActiveScene(kiosa::SceneHandle scene) { _lastActiveScene = std::move(scene); }
  const kiosa::SceneHandle& ActiveScene() const { return _activeScene; }
  void SetActiveScene(kiosa::SceneHandle scene) { _activeScene = std::move(scene); }

  void Clear() override;

 private:
  kiosa::SceneHandle _lastActiveScene;
  kiosa::SceneHandle _activeScene;
};

/// A scene handle as a payload: a shared kiosa.SceneHandle (registered by registerSceneTypes).
Payload BoxSceneHandle(const kiosa::SceneHandle& scene);

}  // namespace Zun
