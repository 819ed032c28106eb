#pragma once
// The base of every scripted scene node. It turns the engine's notifications into two layers of
// hooks, the framework's (zun_Awake, zun_OnEnable, ...) and the game's (ZunAwake, ZunOnEnable,
// ...), framework hook first:
//
//   creation    start-up finished: zun_Awake, ZunAwake. Otherwise the node is held back: its
//               scene object is deactivated and it waits for "sdkInitComplete"; then, in order,
//               zun_Awake, ZunAwake, zun_OnEnable, ZunOnEnable, and before its first frame
//               zun_Start, ZunStart.
//   enable      zun_OnEnable, ZunOnEnable, every time.
//   first frame zun_Start, ZunStart.
//   disable     zun_OnDisable, ZunOnDisable, only while start-up is complete (not during exit).
//   destruction zun_OnDestroy, ZunOnDestroy, only while start-up is complete and only for a node
//               that woke; a node destroyed while held back also gives up its subscription.
//
// zun_Awake binds the node's descendants by name to same-named fields of the node's class, wires
// buttons and toggles to "onClick_<name>" methods and fills the node cache read by Find (see
// NodeClassExtension). A node class must be registered in the type registry (with BaseNode, or a
// class below it, as its base) for its fields and handlers to be found.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "kernel/base/type_name.h"
#include "kernel/events/t_event_args.h"
#include "ui/node/base_node_i_reference.h"

namespace Zun {

class BaseNode : public BaseNodeIReference {
 public:
  /// Text keys looked up by string_view without a copy.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using NodeCache = std::unordered_map<std::string, kiosa::Handle<kiosa::SceneObject>, TextHash, std::equal_to<>>;

  /// True once the creation-time binding step (zun_Awake) has run.
  bool bInitBingEnd = false;
  /// The node's own object and its bound descendants by name ("(Clone)" removed).
  NodeCache dNodeCache;
  /// Per button name, the time in epoch milliseconds at which its handler last ran.
  std::unordered_map<std::string, int64_t> dBtnClickCollTime;

  /// The node cached under `sName`, or null (with `bLog`, the Warning
  /// "{0}:nodeName = {1} is no exist" with the class name and the name).
  kiosa::SceneObject* Find(std::string_view sName, bool bLog = true) const;
  /// That node's component T, or null (with `bLog`, the Warning
  /// "{0}:node = {1},Component = {2} is no exist" when the node lacks one).
  template <class T>
  T* Find(std::string_view sName, bool bLog = true) const {
    kiosa::SceneObject* node = Find(sName, bLog);
    if (!node) return nullptr;
    T* component = node->getComponent<T>();
    if (!component && bLog) warnMissingComponent(sName, ShortTypeName(FullTypeName<T>()));
    return component;
  }

  /// The class name used in messages: the registered short name, else the C++ name.
  std::string ClassName() const;

  virtual void ZunAwake() {}
  virtual void ZunOnEnable() {}
  virtual void ZunStart() {}
  virtual void ZunOnDisable() {}
  virtual void ZunOnDestroy() {}

 protected:
  /// Handed to the binder; no checking is attached to it.
  virtual bool isCheckNodeName() const;
  /// False: no binding, and an empty node cache.
  virtual bool bBindClassInstance() const { return true; }

  /// The framework layer. A framework override calls the base hook first.
  virtual void zun_Awake();
  virtual void zun_OnEnable() {}
  virtual void zun_Start() {}
  virtual void zun_OnDisable() {}
  virtual void zun_OnDestroy();

 private:
  void awake() final;
  void onEnable() final;
  void start() final;
  void onDisable() final;
  void onDestroy() final;

  void wake();
  void onSdkInitEnd(TEventArgs& e);
  void warnMissingComponent(std::string_view sName, const std::string& componentName) const;

  bool woke_ = false;        // the creation hooks ran
  bool subscribed_ = false;  // held back, waiting for "sdkInitComplete"
};

}  // namespace Zun
