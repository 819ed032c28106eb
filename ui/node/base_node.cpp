/*
 * Runs a scene node's life cycle around SDK start-up. A node created after start-up wakes at once;
 * one created earlier is deactivated and subscribes to the init event, whose handler wakes it
 * later. Two flags carry this state to destruction: woke_ decides whether the destroy hooks run,
 * subscribed_ whether a subscription must be given up.
 */
#include "ui/node/base_node.h"

#include "engine/rt/registry.h"
#include "kernel/events/i_event_common.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/module/live_module.h"
#include "kernel/module/module_entry.h"
#include "kernel/settings/sdk_config.h"
#include "ui/node/node_class_extension.h"

namespace Zun {
namespace {

TEventHandler sdkInitHandler(BaseNode* node, void (BaseNode::*method)(TEventArgs&)) {
  return TEventHandler::Bind(node, method);
}

/// The live event module, without creating one: a subscription cannot outlive its module.
IEventCommon* liveEvents() { return FindLiveModule<IEventCommon>(); }

}  // namespace

// A cached node that has since been destroyed reads as null through its handle, so it is reported
// just like a name that was never cached.
kiosa::SceneObject* BaseNode::Find(std::string_view sName, bool bLog) const {
  auto it = dNodeCache.find(sName);
  kiosa::SceneObject* node = it == dNodeCache.end() ? nullptr : it->second.get();
  if (!node && bLog) zun::log()->Warning("{0}:nodeName = {1} is no exist", ClassName(), sName);
  return node;
}

void BaseNode::warnMissingComponent(std::string_view sName, const std::string& componentName) const {
  zun::log()->Warning("{0}:node = {1},Component = {2} is no exist", ClassName(), sName, componentName);
}

std::string BaseNode::ClassName() const {
  if (const kiosa::rt::ClassInfo* cls = kiosa::rt::registry().classOf(*this)) return std::string(cls->shortName());
  return ShortTypeName(FullTypeName(typeid(*this)));
}

bool BaseNode::isCheckNodeName() const { return SDKConfig::instance().bForceNodeNaming; }

void BaseNode::zun_Awake() {
  // A class that opts out of binding keeps an empty cache, yet bInitBingEnd still becomes true.
  if (bBindClassInstance()) NodeClassExtension::BindClassInstance(*this, isCheckNodeName(), dNodeCache);
  bInitBingEnd = true;
}

void BaseNode::zun_OnDestroy() {
  dNodeCache.clear();
  dBtnClickCollTime.clear();
}

void BaseNode::awake() {
  dBtnClickCollTime.clear();
  if (zun::bInitComplete()) {
    wake();
    return;
  }
  // Keeps the node inactive until onSdkInitEnd turns it on again.
  gameObject().setActive(false);
  IEventCommon& events = *zun::events();
  events.On(events.EventType().SDK_Init_Complete, sdkInitHandler(this, &BaseNode::onSdkInitEnd));
  subscribed_ = true;
}

void BaseNode::wake() {
  // Set before the hooks run, so onDestroy treats the node as woken even if a hook did not finish.
  woke_ = true;
  zun_Awake();
  ZunAwake();
}

void BaseNode::onSdkInitEnd(TEventArgs&) {
  IEventCommon& events = *zun::events();
  // The handler is built anew from the same node and method, so the removal relies on it comparing
  // equal to the one given to On.
  events.Off(events.EventType().SDK_Init_Complete, sdkInitHandler(this, &BaseNode::onSdkInitEnd));
  subscribed_ = false;
  // Disabling the component first keeps the activation below from raising onEnable before
  // zun_Awake and ZunAwake have run. The final setEnabled(true) then raises it in the right order.
  setEnabled(false);
  gameObject().setActive(true);
  wake();
  setEnabled(true);
}

void BaseNode::onEnable() {
  zun_OnEnable();
  ZunOnEnable();
}

void BaseNode::start() {
  zun_Start();
  ZunStart();
}

void BaseNode::onDisable() {
  // Also silences the disable caused by awake deactivating a node that is held back.
  if (!zun::bInitComplete()) return;
  zun_OnDisable();
  ZunOnDisable();
}

void BaseNode::onDestroy() {
  if (zun::bInitComplete() && woke_) {
    zun_OnDestroy();
    ZunOnDestroy();
  }
  // Tested apart from the hooks, because a held-back node has a subscription to give up although
  // it never woke.
  if (!subscribed_) return;
  subscribed_ = false;
  if (IEventCommon* events = liveEvents())
    events->Off(events->EventType().SDK_Init_Complete, sdkInitHandler(this, &BaseNode::onSdkInitEnd));
}

}  // namespace Zun
