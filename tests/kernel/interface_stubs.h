/*
 * Gives every method of the two interfaces a fixed, harmless answer, so that a derived fake
 * overrides just the calls a test looks at. The one answer that varies is the date and time, which
 * is read from the current player on each call and so moves as a test moves its wall clock. The
 * stubs hold no state of their own.
 */
#pragma once
// Do-nothing implementations of the clock's and the host bridge's interfaces, for test stand-ins
// that override only what they observe. The stub clock tells the time of the player's wall clock,
// so that code timing itself by the clock (button cool-downs) sees the test's time.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/player.h"
#include "kernel/package/i_package_common.h"
#include "kernel/time/i_time_common.h"

namespace Zun::Testing {

class StubTimeCommon : public ITimeCommon {
 public:
  int ILoginDay() const override { return 1; }
  bool BNewDay() const override { return false; }
  int iEnterGameCount() override { return 1; }
  int64_t iLoginTime() override { return 0; }
  void StartCaptureTimer(const std::string&) override {}
  int64_t CaptureTimer(const std::string&) override { return 0; }
  // Returns milliseconds, or whole seconds by integer division: a wall clock at 12345 gives 12345
  // or 12. Without a current player, or with a wall clock whose nowMs is not set, the answer is 0
  // rather than a failure.
  int64_t GetDateTime(bool bSeconds) const override {
    kiosa::Player* player = kiosa::Player::currentOrNull();
    const int64_t ms = player && player->wallClock().nowMs ? player->wallClock().nowMs() : 0;
    return bSeconds ? ms / 1000 : ms;
  }
  // Hands the format back untouched, so a caller sees its own pattern and not a formatted time.
  std::string SecondsFormat(std::string format, int, const std::string&) const override { return format; }
  bool IsNewDay(int64_t) const override { return false; }
  LocalDateTime GetDateBySecond(int64_t) const override { return {}; }
  int64_t GetTodayZeroTime(int64_t) const override { return 0; }
  int64_t GetTodayZeroTime(const std::string&) const override { return 0; }
  int64_t GetWeekZeroTime() const override { return 0; }
  void Pause(bool) override {}
  void Resume(bool) override {}
  bool IsPausing() const override { return false; }
  LocalDateTime GetLocalNow() const override { return {}; }
};

class StubPackageCommon : public IPackageCommon {
 public:
  std::string GetSdkVer() override { return "1.0.0"; }
  std::string GetVersionName() override { return ""; }
  std::optional<std::string> GetVersion() override { return std::nullopt; }
  std::string GetCurrentName() override { return "Demo"; }
  bool IsDebugMode() override { return true; }
  std::string GetPlatformName() override { return "Google"; }
  bool IsOrganicUser() override { return true; }
  // Declaring this override hides the base class's other Post overloads from name lookup. The
  // using line after it brings them back for callers that hold the stub type. An empty optional
  // stands for no reply.
  std::optional<std::string> Post(const std::string&, const std::string&,
                                  const std::vector<kiosa::rt::Value>&) override {
    return std::nullopt;
  }
  using IPackageCommon::Post;
  bool CheckPost(const std::string&, const std::string&) override { return true; }
  void ExitGame() override {}
  bool IsVibrate() override { return true; }
  void SetIsVibrate(bool) override {}
  void PlayVibrator(int) override {}
  void PlayVibratorLoop(const std::vector<int>&, bool) override {}
  void StopVibrator() override {}
};

}  // namespace Zun::Testing
