/*
 * Fills pooled argument objects for the outcomes of showing and hiding prefab entities, and
 * empties them again. A Create acquires an instance, copies its parameters into the typed fields,
 * then hands the same values to setParam for the generic payloads. Clear runs the base class part
 * first and then resets the fields declared here, so both halves must be kept in step when a value
 * is added.
 */
#include "content/events/prefab_event_args.h"

#include "kernel/pool/reference_pool.h"

namespace Zun {
namespace {

// A null object gives an empty Payload, not a payload that holds a null handle.
Payload EntityPayload(kiosa::Object* object) {
  return object ? Payload(kiosa::Handle<kiosa::Object>(object)) : Payload();
}

}  // namespace

std::unique_ptr<ShowPrefabSuccessEventArgs> ShowPrefabSuccessEventArgs::Create(IEntity* prefabEntity, float duration,
                                                                               Payload userData) {
  // The cast goes from the interface to the engine base class at run time. It gives null when the
  // entity is no kiosa::Object or is itself null; Entity() then still returns the given pointer
  // while the first payload stays empty.
  return Create(prefabEntity, dynamic_cast<kiosa::Object*>(prefabEntity), duration, std::move(userData));
}

std::unique_ptr<ShowPrefabSuccessEventArgs> ShowPrefabSuccessEventArgs::Create(IEntity* prefabEntity,
                                                                               kiosa::Object* object, float duration,
                                                                               Payload userData) {
  auto e = ReferencePool::Acquire<ShowPrefabSuccessEventArgs>();
  e->SetEntity(prefabEntity);
  e->SetDuration(duration);
  e->SetUserData(userData);
  // Strings and user data are moved only in this last step. The setters above take copies, so
  // moving earlier would store moved-from values in the typed fields.
  e->setParam(EntityPayload(object), duration, std::move(userData), {}, {});
  return e;
}

void ShowPrefabSuccessEventArgs::Clear() {
  TEventArgs::Clear();
  _entity = nullptr;
  _duration = 0;
  _userData = Payload();
}

std::unique_ptr<ShowPrefabFailureEventArgs> ShowPrefabFailureEventArgs::Create(int entityId, std::string sPrefabPath,
                                                                               std::string errorMessage,
                                                                               Payload userData) {
  auto e = ReferencePool::Acquire<ShowPrefabFailureEventArgs>();
  e->SetEntityId(entityId);
  e->SetPrefabPath(sPrefabPath);
  e->SetErrorMessage(errorMessage);
  e->SetUserData(userData);
  // Unused slots are filled with {}: four values here leave the fifth empty, while the success
  // form above has three values and leaves two.
  e->setParam(entityId, std::move(sPrefabPath), std::move(errorMessage), std::move(userData), {});
  return e;
}

void ShowPrefabFailureEventArgs::Clear() {
  // The base call covers the payloads stored by setParam; the lines below cover only the typed
  // copies.
  TEventArgs::Clear();
  _entityId = 0;
  _prefabPath.clear();
  _errorMessage.clear();
  _userData = Payload();
}

std::unique_ptr<ShowPrefabUpdateEventArgs> ShowPrefabUpdateEventArgs::Create(int entityId, std::string sPrefabPath,
                                                                             float progress, Payload userData) {
  auto e = ReferencePool::Acquire<ShowPrefabUpdateEventArgs>();
  e->SetEntityId(entityId);
  e->SetPrefabPath(sPrefabPath);
  e->SetProgress(progress);
  e->SetUserData(userData);
  e->setParam(entityId, std::move(sPrefabPath), progress, std::move(userData), {});
  return e;
}

void ShowPrefabUpdateEventArgs::Clear() {
  TEventArgs::Clear();
  _entityId = 0;
  _prefabPath.clear();
  _progress = 0;
  _userData = Payload();
}

std::unique_ptr<HidePrefabCompleteEventArgs> HidePrefabCompleteEventArgs::Create(int entityId, std::string sPrefabId,
                                                                                 Payload userData) {
  auto e = ReferencePool::Acquire<HidePrefabCompleteEventArgs>();
  e->SetEntityId(entityId);
  e->SetPrefabId(sPrefabId);
  e->SetUserData(userData);
  // The id is the second payload here, where the other entityId-based arguments carry the prefab
  // path.
  e->setParam(entityId, std::move(sPrefabId), std::move(userData), {}, {});
  return e;
}

void HidePrefabCompleteEventArgs::Clear() {
  TEventArgs::Clear();
  _entityId = 0;
  _prefabId.clear();
  _userData = Payload();
}

}  // namespace Zun
