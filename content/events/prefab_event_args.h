#pragma once
// Arguments of the template module's four events. Each Create takes an instance from the
// reference pool and stores its values twice: in the typed properties and, in the same order,
// as the generic payloads (OneData ... FourData). Clear zeroes both.

#include <memory>
#include <string>

#include "content/events/i_entity.h"
#include "engine/core/object.h"
#include "kernel/events/t_event_args.h"

namespace Zun {

class ShowPrefabSuccessEventArgs : public TEventArgs {
 public:
  /// The entity payload is the entity's engine object (a handle), or empty when it is none.
  static std::unique_ptr<ShowPrefabSuccessEventArgs> Create(IEntity* prefabEntity, float duration, Payload userData);
  /// The same for an entity whose engine object is already known (`object` is `prefabEntity`).
  static std::unique_ptr<ShowPrefabSuccessEventArgs> Create(IEntity* prefabEntity, kiosa::Object* object,
                                                            float duration, Payload userData);

  IEntity* Entity() const { return _entity; }
  void SetEntity(IEntity* entity) { _entity = entity; }
  float Duration() const { return _duration; }
  void SetDuration(float duration) { _duration = duration; }
  const Payload& UserData() const { return _userData; }
  void SetUserData(Payload userData) { _userData = std::move(userData); }

  void Clear() override;

 private:
  IEntity* _entity = nullptr;
  float _duration = 0;
  Payload _userData;
};

class ShowPrefabFailureEventArgs : public TEventArgs {
 public:
  static std::unique_ptr<ShowPrefabFailureEventArgs> Create(int entityId, std::string sPrefabPath,
                                                            std::string errorMessage, Payload userData);

  int EntityId() const { return _entityId; }
  void SetEntityId(int id) { _entityId = id; }
  const std::string& PrefabPath() const { return _prefabPath; }
  void SetPrefabPath(std::string path) { _prefabPath = std::move(path); }
  const std::string& ErrorMessage() const { return _errorMessage; }
  void SetErrorMessage(std::string message) { _errorMessage = std::move(message); }
  const Payload& UserData() const { return _userData; }
  void SetUserData(Payload userData) { _userData = std::move(userData); }

  void Clear() override;

 private:
  int _entityId = 0;
  std::string _prefabPath;
  std::string _errorMessage;
  Payload _userData;
};

class ShowPrefabUpdateEventArgs : public TEventArgs {
 public:
  static std::unique_ptr<ShowPrefabUpdateEventArgs> Create(int entityId, std::string sPrefabPath, float progress,
                                                           Payload userData);

  int EntityId() const { return _entityId; }
  void SetEntityId(int id) { _entityId = id; }
  const std::string& PrefabPath() const { return _prefabPath; }
  void SetPrefabPath(std::string path) { _prefabPath = std::move(path); }
  float Progress() const { return _progress; }
  void SetProgress(float progress) { _progress = progress; }
  const Payload& UserData() const { return _userData; }
  void SetUserData(Payload userData) { _userData = std::move(userData); }

  void Clear() override;

 private:
  int _entityId = 0;
  std::string _prefabPath;
  float _progress = 0;
  Payload _userData;
};

class HidePrefabCompleteEventArgs : public TEventArgs {
 public:
  static std::unique_ptr<HidePrefabCompleteEventArgs> Create(int entityId, std::string sPrefabId, Payload userData);

  int EntityId() const { return _entityId; }
  void SetEntityId(int id) { _entityId = id; }
  const std::string& PrefabId() const { return _prefabId; }
  void SetPrefabId(std::string id) { _prefabId = std::move(id); }
  const Payload& UserData() const { return _userData; }
  void SetUserData(Payload userData) { _userData = std::move(userData); }

  void Clear() override;

 private:
  int _entityId = 0;
  std::string _prefabId;
  Payload _userData;
};

}  // namespace Zun
