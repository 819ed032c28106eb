#pragma once
// The button module: makes a button or toggle under a scripted node call the node's
// "onClick_<name>" method (a method registered with the ClickHandler flag), with a cool-down per
// node and name, a click sound chosen by the button's name and the button-click analytics.
//
// Names carry behaviour: "NoClickCombo" lifts the cool-down, "NoClickAudio" silences the click,
// "$ClickAudio_<id>" plays the audio <id> instead of "DefaultBtnClicked". A click runs the handler
// (when the cool-down allows), then plays the sound and sends "C_Button_Click" and
// "C_Button_DedupClick" with the label "<owner>_<name>" (the owner: the nearest window logic,
// else the nearest node; "(Clone)" and a leading "$" removed). A toggle switched on sends the
// analytics first, without a sound, and its handler takes the new value.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/rt/class_info.h"
#include "engine/rt/value.h"
#include "kernel/module/module_abstract.h"

namespace kiosa::ui {
class Button;
class Toggle;
}  // namespace kiosa::ui

namespace Zun {

class BaseNode;

class TButton : public ModuleAbstract {
 public:
  TButton();

  /// Button-click analytics on.
  bool bOpenMobClick = true;

  /// Binds the node's button or toggle to the instance's handler "onClick_" + `sChildName`
  /// (default: the node's name). Binding again replaces the listener.
  void BindBtn(kiosa::SceneObject& node, const kiosa::rt::ClassInfo& type, BaseNode& instance,
               std::string sChildName = {});
  /// With `bValue`: the click sound, then the analytics of the node.
  void onAudioAndMobClick(kiosa::SceneObject& node, bool bValue = true);
  /// Filters the analytics of `btnNode`: its button key and the label it has under `instance`.
  void noMobClick(BaseNode& instance, kiosa::SceneObject& btnNode);

  void Shutdown() override;

  /// The button key: the node's instance identity followed by `sChildName`.
  static std::string ButtonKey(const kiosa::SceneObject& btnNode, const std::string& sChildName);

 private:
  void _addBtnListener(BaseNode& instance, const std::string& sChildName, kiosa::ui::Button* btn,
                       kiosa::ui::Toggle* toggle, const kiosa::rt::MethodInfo& methodInfo);
  /// The cool-down and the call.
  void _invokeBtn(const kiosa::Handle<BaseNode>& instance, const std::string& sChildName,
                  const kiosa::rt::MethodInfo& methodInfo, std::vector<kiosa::rt::Value> parameters);
  void _onClickBtnAudio(const std::string& btnName);
  void _btnMobClick(const kiosa::SceneObject& btnNode, const std::string& sChildName);
  std::string labelOf(const kiosa::SceneObject& btnNode, const std::string& sChildName);
  bool filtered(const std::string& code) const;
  void playAudio(const std::string& audioId);
  static int64_t nowMs();

  ModuleAbstract* _audioCommon = nullptr;
  std::unordered_map<std::string, std::string> _dCacheBtnPath;
  std::vector<std::string> _lFilterCode;
};

}  // namespace Zun
