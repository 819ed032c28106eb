#pragma once
// An in-process stand-in for the host application (the phone activity that carries the ad
// networks, the store and the analytics), for tests and for the game's device mode.
//
// It is installed as the object in the static field "instance" of the host class, and answers
// the host methods "CallFunction_String" (a request {"helper","func","arg"} in, a reply out),
// "IsExitPostFuc" (whether it implements a function), "ExitApp" and "ExitGame".
//
// Replies are JSON arrays whose first element is the result: ["App"], [true], or [] for
// functions that only have effects; structured results travel as a JSON string element.
// The most recent requests (kRecordedRequests) are kept for assertions and `--host-log`.
// Scripted ads and purchases answer later: their
// callbacks ("PlatformCallBack", [type, method, [args]]) and event messages
// ("PlatformEventMessage", [id, p1, ...]) are delivered through HostReceivers to the receiver
// object ("C_ZunManager" by default) on the main thread from the frame's input phase, one step
// per frame at the earliest, never inside the request. After "ExitApp" all traffic is refused.
//
// A Player system: FakeHost::install(player) creates it and binds it under the class name.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/player.h"
#include "engine/platform/host_activity.h"

namespace kiosa {

/// How the host plays an ad that was asked for ("ShowVideoAd", "ShowFullscreenAds").
struct AdScript {
  enum class Outcome { Success, Failure, Silent };
  Outcome outcome = Outcome::Success;
  /// Raise "Ads_Play_State_Change" true when the ad starts and false when it ends.
  bool announcePlayState = true;
  /// Real (unscaled) seconds the ad covers the game.
  double durationSeconds = 1.0;
  /// Call the completion back twice.
  bool duplicateCallback = false;
  /// Call the completion back before the ad reports its end.
  bool callbackBeforeResume = false;
};

/// How the host answers a purchase ("GooglePay" [product id]).
struct PurchaseScript {
  enum class Outcome { Purchased, Error, Pending, Unparseable, Silent };
  Outcome outcome = Outcome::Purchased;
  /// The result code of an Error outcome ("0" is success).
  std::string errorCode = "1";
  /// Purchases in one report (each with its own token).
  int count = 1;
  /// Report the token of the previous purchase again.
  bool reuseLastToken = false;
  /// Report this product instead of the one asked for (an unknown product).
  std::string productOverride;
  double delaySeconds = 0.5;
};

/// One call the game made into the host.
struct HostRequest {
  std::string call;               // host method: "CallFunction_String", "IsExitPostFuc", ...
  std::string helper;             // "CallFunction_String" and "IsExitPostFuc" only
  std::string func;
  std::string argsJson;           // the request's "arg" array, compact JSON
  std::vector<std::string> args;  // each argument: a string itself, anything else as JSON text
  std::string text;               // the request text as received
  int64_t frame = 0;
  bool malformed = false;
  bool refused = false;           // arrived after "ExitApp"
};

class FakeHost {
 public:
  static constexpr const char* kActivityClass = "com.velmoro.kiosa.MyGameActivity";
  static constexpr const char* kInstanceField = "instance";

  /// Creates the Player's fake host (once) and installs it as `className`'s "instance".
  static FakeHost& install(Player& player, std::string_view className = kActivityClass);

  explicit FakeHost(Player& player);
  ~FakeHost();
  FakeHost(const FakeHost&) = delete;
  FakeHost& operator=(const FakeHost&) = delete;

  // ---- reply texts ------------------------------------------------------------------------
  static std::string textReply(std::string_view text);  // ["text"]
  static std::string boolReply(bool value);             // [true]
  static std::string numberReply(double value);         // [5]
  static std::string emptyReply() { return "[]"; }

  // ---- configuration ----------------------------------------------------------------------
  /// The reply text of a function (any text, also malformed, to try the game's reading).
  void setReply(std::string_view helper, std::string_view func, std::string replyText);
  /// Whether "IsExitPostFuc" reports the function; by default every function with a reply.
  void setImplemented(std::string_view helper, std::string_view func, bool implemented);
  /// Unknown functions are reported as Errors instead of Warnings.
  void setStrict(bool strict) { strict_ = strict; }
  void setAdScript(const AdScript& script) { adScript_ = script; }
  void setPurchaseScript(const PurchaseScript& script) { purchaseScript_ = script; }
  /// The store's product list (a JSON array text): the reply of "GetGoogleShopList" and, when
  /// `pushOnInit`, a "Google_List_Change" message after the shop's initialisation. With no list
  /// set, the store offers every id the shop's initialisation names at kDefaultPrize.
  void setStoreList(std::string listJson, bool pushOnInit = true);
  static constexpr const char* kDefaultPrize = "$0.99";
  static constexpr int64_t kDefaultPriceAmount = 990000;
  /// The purchase list text that "QueryPurchases" reports; by default the purchases made so far.
  void setOwnedPurchases(std::string purchasesJson) { ownedPurchases_ = std::move(purchasesJson); }
  /// The scene object that receives callbacks and event messages.
  void setReceiverObject(std::string name) { receiverObject_ = std::move(name); }

  // ---- host texts sent on demand ------------------------------------------------------------
  void sendCallBack(std::string text, int frames = 1, double seconds = 0);
  void sendEventMessage(std::string text, int frames = 1, double seconds = 0);
  /// Sends ["Google_List_Change", <the store list>].
  void pushStoreList();

  // ---- observations -----------------------------------------------------------------------
  /// The record holds the last kRecordedRequests requests, oldest first.
  static constexpr size_t kRecordedRequests = 4096;
  const std::deque<HostRequest>& requests() const { return requests_; }
  /// The requests of one function (of any helper), in order.
  std::vector<HostRequest> requestsFor(std::string_view func) const;
  int count(std::string_view func) const;
  void clearRequests() { requests_.clear(); }
  /// Told of every well-formed "CallFunction_String" request as it arrives, and of every host
  /// text ("PlatformCallBack" or "PlatformEventMessage") as it is delivered.
  void setRequestListener(std::function<void(const HostRequest&)> listener) { requestListener_ = std::move(listener); }
  void setDeliveryListener(std::function<void(std::string_view method, std::string_view text)> listener) {
    deliveryListener_ = std::move(listener);
  }
  bool exited() const { return exited_; }
  /// Host texts scheduled and not delivered yet.
  size_t pending() const;
  bool bannerShown(int slot) const { return banners_.count(slot) != 0; }
  std::optional<int> bannerPosition(int slot) const;

  // ---- host methods (HostObject) --------------------------------------------------------------
  std::string callFunctionString(const std::string& request);
  bool isExitPostFunc(const std::string& helper, const std::string& func);
  void exitApp();
  void exitGame();

 private:
  class Activity;
  struct Step {
    int frames;
    double seconds;
    std::string method;
    std::string text;
  };
  struct Sequence {
    std::vector<Step> steps;
    size_t next = 0;
    int64_t dueFrame = 0;
    double dueTime = 0;
  };
  using Key = std::pair<std::string, std::string>;

  void setDefaults();
  void record(HostRequest request);
  bool refuse(HostRequest& request);
  void schedule(std::vector<Step> steps);
  void pump();
  void react(const HostRequest& request);
  void playAd(bool rewarded);
  void purchase(const std::string& productId);
  void queryPurchases();
  std::string purchasesText(const std::string& productId);
  void warnUnknown(const std::string& what) const;
  void initShop(const HostRequest& request);

  Player& player_;
  std::shared_ptr<Activity> activity_;
  HookToken hook_ = 0;
  std::map<Key, std::string> replies_;
  std::map<Key, bool> implemented_;
  std::deque<HostRequest> requests_;
  std::vector<Sequence> sequences_;
  AdScript adScript_;
  PurchaseScript purchaseScript_;
  std::string storeList_;
  bool pushStoreListOnInit_ = false;
  bool storeListSet_ = false;
  std::optional<std::string> ownedPurchases_;
  std::vector<std::string> purchases_;  // JSON of every purchase record reported
  std::string lastToken_;
  int tokenCounter_ = 0;
  std::set<int> banners_;
  std::map<int, int> bannerPositions_;
  std::string receiverObject_ = "C_ZunManager";
  bool strict_ = false;
  bool exited_ = false;
  std::function<void(const HostRequest&)> requestListener_;
  std::function<void(std::string_view, std::string_view)> deliveryListener_;
};

}  // namespace kiosa
