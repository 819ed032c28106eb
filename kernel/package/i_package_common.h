#pragma once
// The bridge to the host application (zun::package()): requests to the host, the application's
// name, version, platform and debug mode, vibration, and the framework's exit.

#include <optional>
#include <string>
#include <vector>

#include "engine/rt/value.h"
#include "kernel/text/t_string.h"

namespace Zun {

class IPackageCommon {
 public:
  virtual ~IPackageCommon() = default;

  /// The framework's version text.
  virtual std::string GetSdkVer() = 0;
  /// The application's version text.
  virtual std::string GetVersionName() = 0;
  /// The host's version code; nothing in editor mode.
  virtual std::optional<std::string> GetVersion() = 0;
  /// The application's name, the prefix of storage keys and analytics ids.
  virtual std::string GetCurrentName() = 0;
  /// The host runs a debug build (always in editor mode).
  virtual bool IsDebugMode() = 0;
  /// The store platform's name ("Google" when the host does not say).
  virtual std::string GetPlatformName() = 0;
  /// The install came without a campaign (asked once per run).
  virtual bool IsOrganicUser() = 0;
  /// Sends {helper, func, arg} to the host; the reply's first element as text, or nothing.
  virtual std::optional<std::string> Post(const std::string& helper, const std::string& func,
                                          const std::vector<kiosa::rt::Value>& args) = 0;
  /// Post, then nothing or "" gives T's default, anything else TString::ToType<T>.
  template <class T>
  T Post(const std::string& helper, const std::string& func, const std::vector<kiosa::rt::Value>& args) {
    std::optional<std::string> result = Post(helper, func, args);
    if (!result || result->empty()) return T{};
    return TString::ToType<T>(*result);
  }
  /// Whether the host implements the function (true in editor mode).
  virtual bool CheckPost(const std::string& sClassName, const std::string& sFunName) = 0;
  /// Marks the framework as exiting and raises "Game_Exit" at once.
  virtual void ExitGame() = 0;
  /// The stored vibration switch (on by default).
  virtual bool IsVibrate() = 0;
  /// Stores the switch; switching off also stops the vibrator.
  virtual void SetIsVibrate(bool bOpen) = 0;
  virtual void PlayVibrator(int time) = 0;
  virtual void PlayVibratorLoop(const std::vector<int>& lTime, bool bLoop) = 0;
  virtual void StopVibrator() = 0;
};

}  // namespace Zun
