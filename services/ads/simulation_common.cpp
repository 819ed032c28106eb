/*
 * Plays a timed overlay or a short wait, then runs the caller's callback. The entry methods ask
 * Simulation_Tool::IsShowSimulation; on a no, the callback runs before the method returns,
 * otherwise a coroutine goes to the manager and the callback runs later. Callers must cope with
 * both timings. An interstitial refused because ads are disabled runs no callback at all.
 */
#include "services/ads/simulation_common.h"

#include <chrono>

#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/shells/service_interfaces.h"
#include "services/ads/simulation_tool.h"
#include "ui/facade/t_click_mask.h"

namespace Zun {
namespace {

constexpr kiosa::Color kOverlayColor{1, 1, 1, 0.7f};
constexpr int kOverlayOrder = 1;

uint64_t ClockSeed() {
  return static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

// A missing ad module counts as ads enabled.
bool AdsEnabled() {
  IAdsCommon* ads = zun::ad();
  return !ads || ads->IsEnableAd();
}

}  // namespace

// A function-local static is built on first call, so SetSeed works however early it is called.
std::optional<uint64_t>& Simulation_Common::FixedSeed() {
  static std::optional<uint64_t> seed;
  return seed;
}

Simulation_Common::Simulation_Common() : random(FixedSeed().value_or(ClockSeed())) { bInitEnd = true; }

// Draws whole milliseconds and converts them to seconds: a draw of 250 gives 0.25.
float Simulation_Common::RandomWait(int boundMs) { return static_cast<float>(random.range(0, boundMs)) / 1000.0f; }

void Simulation_Common::Start(kiosa::Routine routine) {
  if (ZunManager* manager = zun::instance()) manager->startRoutine(std::move(routine));
}

bool Simulation_Common::SimulateFullscreenAds(Action onAdOver, bool bIgnore_closeAd) {
  if (!bIgnore_closeAd && !AdsEnabled()) {
    zun::log()->Debug("模拟调试提示：\n已去广告，插屏广告自动失效");
    return false;
  }
  // Passes false because the ad switch was tested above; true would refuse the overlay again and
  // defeat bIgnore_closeAd.
  if (!Simulation_Tool::IsShowSimulation(false)) {
    if (onAdOver) onAdOver();
    return true;
  }
  zun::log()->Info("模拟调试提示：\n模拟播放了一个插屏广告");
  Start(SimulateCountDown(0, kFullscreenSeconds, "模拟播放插屏广告", std::move(onAdOver), kOverlayOrder));
  return true;
}

void Simulation_Common::SimulateVideoAds(Action onAdOver) {
  if (!Simulation_Tool::IsShowSimulation(false)) {
    if (onAdOver) onAdOver();
    return;
  }
  Start(SimulateCountDown(RandomWait(kOverlayWaitMsBound), kVideoSeconds, "模拟激励广告", std::move(onAdOver), kOverlayOrder));
}

void Simulation_Common::SimulatePaying(Action onAdOver) {
  if (!Simulation_Tool::IsShowSimulation(false)) {
    if (onAdOver) onAdOver();
    return;
  }
  Start(SimulateCountDown(RandomWait(kOverlayWaitMsBound), kPayingSeconds, "模拟支付中", std::move(onAdOver), kOverlayOrder));
}

void Simulation_Common::SimulationBackBall(Action action, std::string sLog) {
  if (!Simulation_Tool::IsShowSimulation(true)) {
    if (action) action();
    return;
  }
  Start(DelayTimeBackCall(std::move(action), RandomWait(kHandBackWaitMsBound), std::move(sLog)));
}

// Parameters are taken by value because the coroutine outlives its caller. The manager is fetched
// after the wait, and if it is gone or not initialised by then, the action is dropped.
kiosa::Routine Simulation_Common::DelayTimeBackCall(Action action, float time, std::string sLog) {
  co_await kiosa::SecondsRealtime{time};
  ZunManager* manager = zun::instance();
  if (!manager || !manager->bInitialized) co_return;
  if (!sLog.empty()) zun::log()->Dev(sLog);
  if (action) action();
}

kiosa::Routine Simulation_Common::SimulateCountDown(float delayed, float duration, std::string sHint, Action onAdOver,
                                                    int iOrder) {
  co_await kiosa::SecondsRealtime{delayed};
  TClickMask& masks = TClickMask::Instance();
  // The overlay may be destroyed during the wait, so a handle is kept and tested afterwards;
  // onAdOver runs either way.
  const kiosa::Handle<kiosa::SceneObject> mask(masks.DisableGlobalClick(duration, kOverlayColor, sHint, iOrder));
  co_await kiosa::SecondsRealtime{duration};
  // The mask counts its dots frame by frame and may lag; clicks are blocked for `duration` only.
  if (mask) masks.EnableGlobalClick(mask.get());
  if (onAdOver) onAdOver();
}

kiosa::Routine Simulation_Common::SimulateClickHide(float delayed, std::string sHint, Action onClickCallBack) {
  co_await kiosa::SecondsRealtime{delayed};
  TClickMask& masks = TClickMask::Instance();
  // The routine ends with the overlay still up; taking it down and running the callback are left
  // to the click.
  masks.AddClickHide(masks.DisableGlobalClick(0, kOverlayColor, sHint, 0), std::move(onClickCallBack));
}

}  // namespace Zun
