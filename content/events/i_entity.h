#pragma once
// The template module's view of a shown template instance. The node base of the UI layer
// implements it; the content layer only passes entities around.

#include <string>

#include "engine/core/scene_object.h"
#include "kernel/events/t_event_args.h"

namespace Zun {

class IEntity {
 public:
  virtual ~IEntity() = default;

  virtual int Id() const = 0;
  virtual const std::string& PrefabId() const = 0;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  /// The entity's scene object.
  virtual kiosa::SceneObject* Handle() const = 0;
  virtual void OnRecycle() = 0;
  virtual void OnShow(const Payload& userData) = 0;
  virtual void Hide(const Payload& userData) = 0;
  virtual void OnHide(const Payload& userData) = 0;
  virtual void OnAddChild(IEntity* childPrefab, const Payload& userData) = 0;
  virtual void OnRemoveChild(IEntity* childPrefab, const Payload& userData) = 0;
  virtual void OnAddParent(IEntity* parentPrefab, const Payload& userData) = 0;
  virtual void OnRemoveParent(IEntity* parentPrefab, const Payload& userData) = 0;
  virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) = 0;
};

}  // namespace Zun
