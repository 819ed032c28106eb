#pragma once
// The editor's stand-in for the host's ads and payments: timed white overlays that block every
// click (real time), after which the caller's end operation runs, and a short random wait that
// hands a completion back. The routines run on the framework manager's object and stop with it.
//
// Its random source is seeded from the clock, or from the seed a run or a test fixes (SetSeed).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "kernel/module/module_abstract.h"

namespace Zun {

class Simulation_Common : public ModuleAbstract {
 public:
  using Action = std::function<void()>;

  static constexpr float kFullscreenSeconds = 0.8f;
  static constexpr float kVideoSeconds = 0.7f;
  static constexpr float kPayingSeconds = 0.8f;
  static constexpr int kOverlayWaitMsBound = 500;   // whole milliseconds in [0, 500)
  static constexpr int kHandBackWaitMsBound = 150;  // whole milliseconds in [0, 150)

  Simulation_Common();

  /// The seed of every module made from now on; nothing: the clock.
  static void SetSeed(std::optional<uint64_t> seed) { FixedSeed() = seed; }

  /// The interstitial: a 0.8 s overlay, then `onAdOver`. While ads are disabled (unless
  /// bIgnore_closeAd) nothing is shown and false is returned: the caller answers its own caller.
  bool SimulateFullscreenAds(Action onAdOver, bool bIgnore_closeAd = false);
  /// The rewarded video: a wait below 0.5 s, a 0.7 s overlay, then `onAdOver`.
  void SimulateVideoAds(Action onAdOver);
  /// The payment: a wait below 0.5 s, a 0.8 s overlay, then `onAdOver`.
  void SimulatePaying(Action onAdOver);
  /// Runs `action` after a wait below 0.15 s (at once while nothing is shown).
  void SimulationBackBall(Action action, std::string sLog);

  static kiosa::Routine DelayTimeBackCall(Action action, float time, std::string sLog);
  static kiosa::Routine SimulateCountDown(float delayed, float duration, std::string sHint, Action onAdOver, int iOrder);
  static kiosa::Routine SimulateClickHide(float delayed, std::string sHint, Action onClickCallBack);

  kiosa::Random random;

 private:
  static std::optional<uint64_t>& FixedSeed();
  float RandomWait(int boundMs);
  /// Starts the routine on the manager's object.
  static void Start(kiosa::Routine routine);
};

}  // namespace Zun
