#pragma once
// The binding to the host application's activity: its class "com.velmoro.kiosa.MyGameActivity"
// and the object in that class's static field "instance", bound once on first use (outside
// editor mode) from the running Player's host environment. In editor mode nothing is bound and
// the calls answer for themselves: "" , true, and nothing.

#include <string>

namespace kiosa {
class HostActivityBinding;
}

namespace Zun {

class EngineAPI {
 public:
  static constexpr const char* kActivityClass = "com.velmoro.kiosa.MyGameActivity";
  static constexpr const char* kInstanceField = "instance";

  /// Sends a request text; the host's reply text ("" in editor mode or without a host).
  static std::string CallFunction_String(const std::string& content);
  /// Whether the host implements the function (true in editor mode, false without a host).
  static bool IsExitPostFuc(const std::string& helper, const std::string& sFuncName);
  /// Asks the host to close the application (not in editor mode).
  static void ExitApp();
  static void ExitGame();

  /// The run's editor setting, from which the manager's bEditor is made.
  static bool EditorMode();
  /// Forgets the binding, so that the next run in this process binds anew.
  static void Reset();

 private:
  static const kiosa::HostActivityBinding* Binding();
};

}  // namespace Zun
