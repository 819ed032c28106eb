#pragma once
// Interfaces of the monetisation services and of the debug panel that the kernel names (those
// that need only kernel types). The services and the panel complete them.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "kernel/events/ids/enum_mob_click_type.h"

namespace Zun {

class IAdsCommon {
 public:
  virtual ~IAdsCommon() = default;
  virtual void ShowMediationDebugger() = 0;
  virtual int GetAdsCount(bool bSuc, bool bReward) = 0;
  virtual bool IsEnableAd() = 0;
  virtual void SetEnableAd(bool bEnable) = 0;
  virtual void HideBanner(int iIndex) = 0;
  virtual void HideAllBanner() = 0;
  virtual void ShowBanner(int iIndex) = 0;
  virtual void SetBannerPosition(int type, int iIndex) = 0;
  virtual void ShowFullscreenAds(std::function<void(bool)> callBack, bool bTipHint, bool bIgnore_closeAd) = 0;
  virtual bool IsFullscreenReady(bool bIgnore_closeAd) = 0;
  virtual bool IsVideoReady() = 0;
  virtual void ShowVideoAd(std::function<void()> fSuccessAction, std::function<void()> fFailAction) = 0;
  virtual bool IsVideoReady_Other() = 0;
  virtual void ShowVideoAd_Other(std::function<void()> fSuccessAction, std::function<void()> fFailAction) = 0;
  virtual void ShowPangleBanner() = 0;
  virtual void HidePangleBanner() = 0;
  virtual void SetPangleBannerPosition(int iOffset, int type) = 0;
  virtual void ShowPangleInterstitial() = 0;
  virtual void HidePangleInterstitial() = 0;
  virtual void SetHidePangleInterstitialSuccessRate(float value) = 0;
  virtual bool IsPangleInterstitialReady() = 0;

  /// The kernel's ads message helper counts through this: adds one to the counter chosen by the
  /// flags and saves at once.
  virtual void AddAdsCount(bool bSuc, bool bReward) = 0;
};

class IPayEffectCommon {
 public:
  virtual ~IPayEffectCommon() = default;
  /// Names of the fly-effect templates kept for callers ("EffectFlyGold", "EffectFlyDiamond").
  virtual std::string CoinAnimPrefabPath() const = 0;
  virtual void SetCoinAnimPrefabPath(const std::string& path) = 0;
  virtual std::string DiamondAnimPrefabPath() const = 0;
  virtual void SetDiamondAnimPrefabPath(const std::string& path) = 0;
  /// Seconds of real time between the announcement of a credit and the credit (0.3).
  virtual float MoneyTweenTime() const = 0;
  virtual void SetMoneyTweenTime(float seconds) = 0;
};

class IMobClickCpp {
 public:
  virtual ~IMobClickCpp() = default;
  virtual const Events::EnumMobClickType& EventType() const = 0;
  /// Sends one analytics event to the host.
  virtual void Event(const std::string& sEventID, const std::string& sLabel, bool bDebug, bool bPrefix) = 0;
  virtual void Event(const std::string& sEventID, int iLabel, bool bDebug, bool bPrefix) = 0;
};

class IModuleOfflineCore {
 public:
  virtual ~IModuleOfflineCore() = default;
  /// Epoch seconds of the moment the player left (the last heartbeat of the previous run).
  virtual int IOfflineTime() const = 0;
  /// Epoch seconds of the last heartbeat; 0 when none was ever written.
  virtual int IOfflineTimeUpdate() const = 0;
  /// The paid absence in seconds, between 0 and the longest absence paid for.
  virtual int GetOfflineTime() = 0;
  /// The absence was measured and is long enough to earn income.
  virtual bool IsCanOpen() = 0;
  /// Opens the dialog for `secMoney` gold per second over `iTime` seconds (0: the paid absence).
  virtual void ShowOffline(int64_t secMoney, int iTime) = 0;
};

/// The registered class behind IDebugModule; the debug panel's layer provides it.
inline constexpr const char* kDebugModuleClass = "Zun.DebugModule";

class IDebugModule {
 public:
  virtual ~IDebugModule() = default;
  /// Whether the debug canvas is shown; setting it shows or hides the whole canvas.
  virtual bool ActiveWindow() const = 0;
  virtual void ActiveWindow(bool bActive) = 0;
  /// Records one engine log record (main thread).
  virtual void OnLogMessageReceived(const std::string& logMessage, const std::string& stackTrace,
                                    kiosa::LogType kind) = 0;
};

}  // namespace Zun
