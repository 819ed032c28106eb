#pragma once
// The node side of a template instance shown by the template module (zun::prefab()): it keeps
// the entity id, the template id and the caller's data of the current show, and turns
// visibility into the activity of its scene object. Subclasses override the template hooks
// (OnInit, OnShow, OnUpdate, OnClose, OnRecycle and the attach hooks); an override of OnShow
// calls the base first. The game-layer node hooks and the per-frame operation are sealed: an
// entity works in the template hooks.

#include <string>
#include <type_traits>

#include "content/prefab/i_prefab_entity.h"
#include "ui/node/base_node.h"

namespace Zun {

class Entity : public BaseNode, public IPrefabEntity {
 public:
  int Id() const final { return _id; }
  const std::string& PrefabId() const final { return _sPrefabId; }
  /// Available and visible.
  bool Visible() const final { return _bAvailable && _bVisible; }
  /// While available, a change shows or hides the scene object; otherwise nothing.
  void SetVisible(bool visible) final;
  kiosa::SceneObject* Handle() const final { return &gameObject(); }
  /// Between show and close: the instance is in use.
  bool Available() const { return _bAvailable; }

  /// The user data of the current show as T; T's empty value when there is none, a type error
  /// when it holds another type.
  template <class T>
  T UseData() const {
    return dataAs<T>(_userData);
  }
  template <class T>
  T OtherData() const {
    return dataAs<T>(_otherData);
  }

  void OnInit(int entityId, const std::string& prefabId, bool isNewInstance, const Payload& userData,
              const Payload& otherData) override;
  void OnRecycle() override {}
  void OnShow(const Payload& userData) override;
  void Hide(const Payload& userData) override { Hide(userData, false); }
  void Hide(const Payload& userData, bool bDestroy);
  void Hide() { Hide(Payload(), false); }
  void OnClose(bool isShutdown, const Payload& userData) override;
  void OnHide(const Payload&) override {}
  void OnAddChild(IEntity*, const Payload&) override {}
  void OnRemoveChild(IEntity*, const Payload&) override {}
  void OnAddParent(IEntity*, const Payload&) override {}
  void OnRemoveParent(IEntity*, const Payload&) override {}
  void OnUpdate(float, float) override {}

  void ZunAwake() final {}
  void ZunOnEnable() final {}
  void ZunStart() final {}
  void ZunOnDisable() final {}

 protected:
  /// Activates or deactivates the entity's scene object.
  virtual void internalSetVisible(bool visible);
  /// Sealed with the engine's own default, which does nothing and so costs no per-frame call.
  void update() final { kiosa::Behaviour::update(); }

 private:
  template <class T>
  static T dataAs(const Payload& data) {
    if constexpr (std::is_same_v<T, Payload>)
      return data;
    else
      return data.empty() ? T{} : T(data.as<T>());
  }

  int _id = 0;
  bool _bAvailable = false;
  bool _bVisible = false;
  std::string _sPrefabId;
  Payload _userData;
  Payload _otherData;
};

}  // namespace Zun
