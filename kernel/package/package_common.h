#pragma once
// The host bridge (zun::package()): each request is one JSON text {helper, func, arg} handed to
// the host synchronously; the reply is a JSON array whose first element is the result. It also
// answers the framework's questions about the application (name, version, platform, debug mode,
// organic install), switches and drives vibration, and runs the framework's exit.
//
// Editor mode (the run's setting) reaches no host: every Post gives nothing, CheckPost is true,
// the debug mode is on, the platform is "Google", the name and version are the application's.
// Requests are logged at Dev with their secrets redacted.

#include <optional>
#include <string>
#include <vector>

#include "engine/rt/value.h"
#include "kernel/module/module_abstract.h"
#include "kernel/package/i_package_common.h"
#include "kernel/text/t_string.h"

namespace Zun {

class PackageCommon : public ModuleAbstract, public IPackageCommon {
 public:
  static constexpr const char* SDKVERSION = "1.0.0";
  static constexpr const char* kVibrateKey = "IsVibrate_Local";

  PackageCommon();
  int iPriority() const override { return 999; }
  /// Forgets the host binding (the next run binds anew).
  void Shutdown() override;

  std::string GetSdkVer() override { return SDKVERSION; }
  std::string GetVersionName() override;
  /// Nothing in editor mode.
  std::optional<std::string> GetVersion() override;
  /// The application's name: the host's "GetAppName" (the product name when the host gives
  /// none), or in editor mode the product name.
  std::string GetCurrentName() override;
  bool IsDebugMode() override;
  std::string GetPlatformName() override;
  /// Asks the host once (the answer is kept in SDKConfig until its Init); true in editor mode.
  bool IsOrganicUser() override;
  /// The host's answer to the organic-install question, kept in SDKConfig.
  void SetOrganicUserState(bool bOrganicUser);

  std::optional<std::string> Post(const std::string& helper, const std::string& func,
                                  const std::vector<kiosa::rt::Value>& args) override;
  using IPackageCommon::Post;
  /// Whether the host implements the function (true in editor mode).
  bool CheckPost(const std::string& sClassName, const std::string& sFunName) override;

  /// The framework's exit: not initialised, exiting, "Game_Exit" at once; in the next frame the
  /// host's "ExitApp" (outside editor mode), then the manager's clear-up and shutdown.
  void ExitGame() override;

  bool IsVibrate() override;
  /// Stores the switch; switching off also stops the vibrator.
  void SetIsVibrate(bool bOpen) override;
  void PlayVibrator(int time) override;
  void PlayVibratorLoop(const std::vector<int>& lTime, bool bLoop) override;
  void StopVibrator() override;
};

}  // namespace Zun
