/*
 * Connects buttons and toggles to handler methods found by name through reflection, and adds the
 * cool-down, sound and analytics around each call. BindBtn resolves the method once and installs a
 * listener; each click then goes through _invokeBtn, and the name of the node decides the sound.
 * Listeners hold handles to the owner and the node, because a handler may destroy either.
 * Analytics labels are cached per button key and checked against a filter list, and both last
 * until Shutdown.
 */
#include "ui/facade/t_button.h"

#include <algorithm>

#include "engine/core/player.h"
#include "engine/rt/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "kernel/settings/sdk_config.h"
#include "kernel/shells/service_interfaces.h"
#include "kernel/time/i_time_common.h"
#include "ui/facade/zun_ui.h"
#include "ui/node/base_node.h"
#include "ui/node/node_class_extension.h"
#include "ui/reflection/t_class.h"

namespace Zun {
namespace {

using kiosa::SceneObject;
using kiosa::rt::Value;

constexpr std::string_view kNoClickCombo = "NoClickCombo";
constexpr std::string_view kNoClickAudio = "NoClickAudio";
constexpr std::string_view kClickAudio = "$ClickAudio_";
constexpr const char* kDefaultClickAudio = "DefaultBtnClicked";

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string withoutAll(std::string text, std::string_view part) {
  // The search resumes at the place of the cut, so copies that follow each other all go. The part
  // must not be empty, or the loop would never end.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

/// "<owner>_<name>" with a leading "$" dropped and every "(Clone)" removed.
std::string clickLabel(const std::string& ownerName, const std::string& name) {
  // Owner "$Shop(Clone)" and name "btnBuy" give "Shop_btnBuy". Only a "$" at the very front goes;
  // one that starts the button's own name stays.
  std::string label = ownerName + "_" + name;
  if (!label.empty() && label.front() == '$') label.erase(0, 1);
  return WithoutClone(std::move(label));
}

/// The nearest window logic on the node or above it (when that class exists), else the nearest
/// node class.
const BaseNode* ownerOf(const SceneObject& btnNode) {
  const kiosa::rt::Registry& reg = kiosa::rt::registry();
  if (const kiosa::rt::ClassInfo* windowLogic = reg.find("Zun.WindowLogic")) {
    // The climb starts at the button itself and the first match wins, so a window inside another
    // window owns its own buttons. Without a match the lookup below decides.
    for (const SceneObject* o = &btnNode; o; o = o->parent()) {
      std::vector<BaseNode*> nodes;
      o->getComponents(nodes);
      for (const BaseNode* n : nodes)
        if (const kiosa::rt::ClassInfo* cls = reg.classOf(*n); cls && cls->derivesFrom(*windowLogic)) return n;
    }
  }
  return btnNode.getComponentInParent<BaseNode>();
}

}  // namespace

TButton::TButton() { bInitEnd = true; }

// Instance 42 with the name "btnBuy" gives "42btnBuy", so buttons of the same name on different
// nodes keep separate cache and filter entries.
std::string TButton::ButtonKey(const SceneObject& btnNode, const std::string& sChildName) {
  return std::to_string(btnNode.instanceId()) + sChildName;
}

void TButton::BindBtn(SceneObject& node, const kiosa::rt::ClassInfo& type, BaseNode& instance, std::string sChildName) {
  if (sChildName.empty()) sChildName = node.name();
  auto* btn = node.getComponent<kiosa::ui::Button>();
  auto* toggle = node.getComponent<kiosa::ui::Toggle>();
  if (!btn && !toggle) return;
  const std::string handlerName = "onClick_" + sChildName;
  const kiosa::rt::MethodInfo* method =
      TClass::GetMethodInfo(type, handlerName, true, &NodeClassExtension::BaseNodeClass());
  // A missing handler is skipped silently, since a node may have a button without one; a method
  // that exists but lacks the flag is reported.
  if (!method) return;
  if (!method->has(kiosa::rt::ClickHandler)) {
    zun::log()->Warning("{0}.{1} is not registered as a click handler, so '{2}' stays unbound", type.fullName(),
                        handlerName, sChildName);
    return;
  }
  _addBtnListener(instance, sChildName, btn, toggle, *method);
}

void TButton::_addBtnListener(BaseNode& instance, const std::string& sChildName, kiosa::ui::Button* btn,
                              kiosa::ui::Toggle* toggle, const kiosa::rt::MethodInfo& methodInfo) {
  const kiosa::Handle<BaseNode> owner(&instance);
  // The listeners keep this bare pointer, so the method info has to outlive them.
  const kiosa::rt::MethodInfo* method = &methodInfo;
  // A node with both components is bound through its button only.
  if (btn) {
    const kiosa::Handle<SceneObject> node(&btn->gameObject());
    btn->onClick().removeAllListeners();
    btn->onClick().addListener([owner, sChildName, method, node] {
      TButton& module = ui::button();
      module._invokeBtn(owner, sChildName, *method, {});
      // The handle is read again because the handler may have destroyed the node. A click that the
      // cool-down dropped still gets its sound and analytics.
      if (SceneObject* n = node.get()) module.onAudioAndMobClick(*n, true);
    });
    return;
  }
  const kiosa::Handle<SceneObject> node(&toggle->gameObject());
  toggle->onValueChanged().removeAllListeners();
  toggle->onValueChanged().addListener([owner, sChildName, method, node](bool value) {
    TButton& module = ui::button();
    // Runs before the handler, while the node is still there to be named. Switching off sends
    // nothing, but the handler is called for both values.
    if (SceneObject* n = node.get(); n && value) module._btnMobClick(*n, n->name());
    module._invokeBtn(owner, sChildName, *method, {Value(value)});
  });
}

void TButton::_invokeBtn(const kiosa::Handle<BaseNode>& instance, const std::string& sChildName,
                         const kiosa::rt::MethodInfo& methodInfo, std::vector<Value> parameters) {
  BaseNode* node = instance.get();
  if (!node) return;
  auto last = node->dBtnClickCollTime.find(sChildName);
  const int64_t lastMs = last == node->dBtnClickCollTime.end() ? 0 : last->second;
  const int64_t now = nowMs();
  // The interval itself is still blocked: with an interval of 300 and a last run at 1000, a click
  // at 1300 is dropped and one at 1301 runs. A dropped click does not restart the wait.
  if (!contains(sChildName, kNoClickCombo) && now - lastMs <= SDKConfig::instance().iClickInterval) return;
  methodInfo.invoke(kiosa::rt::registry().ref(node), parameters);
  // The owner is resolved again because the handler may have destroyed it. The stored time was
  // taken before the call, so the handler's own running time counts towards the cool-down.
  if (BaseNode* stillThere = instance.get()) stillThere->dBtnClickCollTime[sChildName] = now;
}

void TButton::onAudioAndMobClick(SceneObject& node, bool bValue) {
  if (!bValue) return;
  _onClickBtnAudio(node.name());
  _btnMobClick(node, node.name());
}

void TButton::_onClickBtnAudio(const std::string& btnName) {
  if (contains(btnName, kNoClickAudio)) return;
  // The prefix counts only at the start of the name, while "NoClickAudio" above works anywhere in
  // it. "$ClickAudio_coin" plays "coin".
  if (btnName.rfind(kClickAudio, 0) == 0)
    playAudio(withoutAll(btnName, kClickAudio));
  else
    playAudio(kDefaultClickAudio);
}

void TButton::_btnMobClick(const SceneObject& btnNode, const std::string& sChildName) {
  if (!bOpenMobClick || !zun::bInitComplete()) return;
  const std::string key = ButtonKey(btnNode, sChildName);
  if (filtered(key)) return;
  // The owner is searched for on the first click only, so moving the button or renaming its owner
  // later does not change the label. A button without an owner caches an empty label and sends
  // nothing.
  auto cached = _dCacheBtnPath.find(key);
  if (cached == _dCacheBtnPath.end()) cached = _dCacheBtnPath.emplace(key, labelOf(btnNode, sChildName)).first;
  const std::string& label = cached->second;
  // The filter is checked a second time because noMobClick stores labels as well as keys; a
  // filtered label silences every button that shares it.
  if (label.empty() || filtered(label)) return;
  IMobClickCpp& mobClick = *zun::mobClick();
  mobClick.Event(mobClick.EventType().Button_Click, label, false, true);
  mobClick.Event(mobClick.EventType().Button_DedupClick, label, true, true);
}

std::string TButton::labelOf(const SceneObject& btnNode, const std::string& sChildName) {
  const BaseNode* owner = ownerOf(btnNode);
  return owner ? clickLabel(owner->gameObject().name(), sChildName) : std::string();
}

void TButton::noMobClick(BaseNode& instance, SceneObject& btnNode) {
  // The label is built from the given instance rather than from the owner search, so it matches a
  // click's label only when both lead to the same owner name.
  for (const std::string& code :
       {ButtonKey(btnNode, btnNode.name()), clickLabel(instance.gameObject().name(), btnNode.name())})
    if (!filtered(code)) _lFilterCode.push_back(code);
}

bool TButton::filtered(const std::string& code) const {
  return std::find(_lFilterCode.begin(), _lFilterCode.end(), code) != _lFilterCode.end();
}

void TButton::playAudio(const std::string& audioId) {
  // The module is looked up on the first sound and kept until Shutdown. While its class is not
  // registered, clicks stay silent and the next one looks again.
  if (!_audioCommon) {
    const kiosa::rt::ClassInfo* audioClass = kiosa::rt::registry().find("Zun.AudioCommon");
    if (!audioClass) return;
    _audioCommon = ModuleEntry::GetModuleInternal(*audioClass);
  }
  const kiosa::rt::Registry& reg = kiosa::rt::registry();
  try {
    reg.invoke(reg.ref(_audioCommon), "Play", {Value(audioId), Value(false), Value()});
  } catch (const std::exception& e) {
    zun::log()->Error("TButton: the click audio '{0}' did not play: {1}", audioId, std::string(e.what()));
  }
}

int64_t TButton::nowMs() {
  if (ITimeCommon* clock = zun::time()) return clock->GetDateTime(false);
  return kiosa::Player::current().wallClock().nowMs();
}

void TButton::Shutdown() {
  ModuleAbstract::Shutdown();
  _dCacheBtnPath.clear();
  _lFilterCode.clear();
  _audioCommon = nullptr;
  // The shared pointer is cleared only while it still points to this module, so another one
  // registered there is left in place.
  if (ui::_button() == this) ui::_button() = nullptr;
}

}  // namespace Zun
