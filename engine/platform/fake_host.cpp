/*
 * Stands in for the device side of the game: it answers host calls from a table of replies,
 * records them, and sends back the callbacks that ads, purchases and shop requests lead to. A call
 * comes in through the Activity, and react() turns it into a sequence of timed steps, which pump()
 * delivers to HostReceivers in the Input phase of later frames. A reply therefore always reaches
 * the caller before the callbacks it causes. After ExitApp, calls are refused and nothing more is
 * scheduled.
 */
#include "engine/platform/fake_host.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/host_receivers.h"

namespace kiosa {
namespace {

using Json = nlohmann::ordered_json;

// The two receiver methods that steps are sent to. The texts built here for the first are [helper,
// method, [arguments]], for the second [event, value].
constexpr const char* kCallBack = "PlatformCallBack";
constexpr const char* kEventMessage = "PlatformEventMessage";

// Text comes out without its JSON quotes, anything else as JSON: "a" gives a, 3 gives 3 and [1,2]
// gives [1,2].
std::string elementText(const Json& j) { return j.is_string() ? j.get<std::string>() : j.dump(); }

// Nothing for a missing argument or one that isn't a JSON integer, such as "3" or 3.0. The size is
// checked first because indexing a const array past its end is undefined.
std::optional<int> intArg(const Json& args, size_t index) {
  if (index >= args.size() || !args[index].is_number_integer()) return std::nullopt;
  return args[index].get<int>();
}

std::string argCountText(size_t n) { return std::to_string(n) + (n == 1 ? " text" : " texts"); }

}  // namespace

/// The host object the game binds: forwards the four host methods to its FakeHost while that
/// lives, and refuses every call once it is gone.
class FakeHost::Activity final : public HostObject {
 public:
  explicit Activity(FakeHost* host) : host_(host) {}
  // Called by ~FakeHost. The static field set in install() shares ownership of this object, so it
  // can outlive the host and must not keep the pointer.
  void detach() { host_ = nullptr; }

  // A method is found by name, number of arguments and kind of result together, so ExitApp asked
  // for a text throws HostCallError though callVoid() knows it. Names are matched exactly as
  // spelled in these three functions.
  std::string callText(std::string_view method, const HostArgs& args) override {
    if (method == "CallFunction_String" && args.size() == 1) return host().callFunctionString(args[0]);
    throw noSuch(method, args, "text");
  }
  bool callBool(std::string_view method, const HostArgs& args) override {
    if (method == "IsExitPostFuc" && args.size() == 2) return host().isExitPostFunc(args[0], args[1]);
    throw noSuch(method, args, "a boolean");
  }
  void callVoid(std::string_view method, const HostArgs& args) override {
    if (method == "ExitApp" && args.empty()) return host().exitApp();
    if (method == "ExitGame" && args.empty()) return host().exitGame();
    throw noSuch(method, args, "nothing");
  }

 private:
  FakeHost& host() const {
    if (!host_) throw HostCallError("the host is gone");
    return *host_;
  }
  static HostCallError noSuch(std::string_view method, const HostArgs& args, const char* returns) {
    return HostCallError("no method " + std::string(method) + " taking " + argCountText(args.size()) +
                         " and returning " + returns);
  }
  FakeHost* host_;
};

FakeHost& FakeHost::install(Player& player, std::string_view className) {
  FakeHost& host = player.system<FakeHost>();
  player.system<HostEnvironment>().defineClass(className).setStaticField(kInstanceField, host.activity_);
  return host;
}

// The defaults go in first, so whatever a test sets afterwards replaces them.
FakeHost::FakeHost(Player& player) : player_(player), activity_(std::make_shared<Activity>(this)) {
  setDefaults();
  hook_ = player_.addHook(FramePhase::Input, [this] { pump(); });
}

// Cuts both ways back to this object: the pointer in the Activity and the hook, whose lambda
// captures this.
FakeHost::~FakeHost() {
  activity_->detach();
  player_.removeHook(hook_);
}

std::string FakeHost::textReply(std::string_view text) { return Json::array({std::string(text)}).dump(); }
std::string FakeHost::boolReply(bool value) { return Json::array({value}).dump(); }
// A whole value is written as an integer, since a JSON double would print 5 as 5.0: 5 gives [5],
// while 2.5 is cut to 2, differs, and gives [2.5].
std::string FakeHost::numberReply(double value) {
  const auto whole = static_cast<int64_t>(value);
  return static_cast<double>(whole) == value ? Json::array({whole}).dump() : Json::array({value}).dump();
}

void FakeHost::setDefaults() {
  const ApplicationInfo& app = player_.application();
  const std::pair<const char*, std::string> package[] = {
      {"GetAppName", textReply(app.productName)}, {"getVersionName", textReply(app.version)},
      {"GetVersionCode", textReply("1")},         {"GetPlatformName", textReply("Google")},
      {"IsDebugMode", boolReply(false)},          {"IsOrganicUser", boolReply(true)},
      {"GetLanguage", textReply("US")},           {"PlayVibrator", emptyReply()},
      {"PlayVibratorLoop", emptyReply()},         {"StopVibrator", emptyReply()},
      {"UploadToGA", emptyReply()},               {"TenjinEvent", emptyReply()},
      {"FirebaseEvent", emptyReply()}};
  for (const auto& [func, reply] : package) setReply("PackageCommon", func, reply);

  for (const char* func : {"InitADKeyInfo", "ShowBanner", "HideBanner", "HideAllBanner", "SetBannerPosition",
                           "ShowFullscreenAds", "ShowVideoAd", "ShowMediationDebugger", "ShowPangleBanner",
                           "HidePangleBanner", "SetPangleBannerPosition", "ShowPangleInterstitial",
                           "HidePangleInterstitial", "SetHidePangleInterstitialSuccessRate"})
    setReply("AdsCommon", func, emptyReply());
  for (const char* func : {"IsFullscreenReady", "IsVideoReady", "IsPangleInterstitialReady"})
    setReply("AdsCommon", func, boolReply(true));

  for (const char* func : {"InitShopInfo", "initShopInfo", "GetGoogleShopList", "GooglePay", "QueryPurchases"})
    setReply("PayCommon", func, emptyReply());
  // It has a reply, so a call to it still works, but IsExitPostFuc answers false for it.
  setImplemented("PayCommon", "initShopInfo", false);
}

// Replaces an earlier reply for the same pair. The text is handed to the caller as it stands, so
// it must already have the form the caller parses.
void FakeHost::setReply(std::string_view helper, std::string_view func, std::string replyText) {
  replies_[Key(helper, func)] = std::move(replyText);
}

// Changes only what isExitPostFunc() answers; callFunctionString() doesn't look at it.
void FakeHost::setImplemented(std::string_view helper, std::string_view func, bool implemented) {
  implemented_[Key(helper, func)] = implemented;
}

// Once this is called, even with an empty list, initShop() no longer builds a list from the
// product ids it is given. An empty list is never pushed on init.
void FakeHost::setStoreList(std::string listJson, bool pushOnInit) {
  storeList_ = std::move(listJson);
  pushStoreListOnInit_ = pushOnInit;
  storeListSet_ = true;
  setReply("PayCommon", "GetGoogleShopList", storeList_.empty() ? emptyReply() : textReply(storeList_));
}

// Strict mode only raises the level of the log line; the caller gets an empty text either way.
void FakeHost::warnUnknown(const std::string& what) const {
  const std::string line = "fake host: no reply for " + what;
  strict_ ? Log::error(line) : Log::warning(line);
}

// The oldest request goes when the limit is reached, so count() and requestsFor() cover only the
// latest kRecordedRequests.
void FakeHost::record(HostRequest request) {
  if (requests_.size() == kRecordedRequests) requests_.pop_front();
  requests_.push_back(std::move(request));
}

// On true the request has been moved into the record, so the caller must return without using it
// again.
bool FakeHost::refuse(HostRequest& request) {
  if (!exited_) return false;
  request.refused = true;
  Log::warning("fake host: " + request.call + " after ExitApp is refused");
  record(std::move(request));
  return true;
}

std::string FakeHost::callFunctionString(const std::string& text) {
  HostRequest request;
  request.call = "CallFunction_String";
  request.text = text;
  request.frame = player_.time().frameCount;
  if (refuse(request)) return {};

  // With exceptions off, bad text gives a discarded value instead of throwing.
  Json parsed = Json::parse(text, nullptr, false);
  // The order of the tests matters: contains() comes before each lookup because operator[] on a
  // non-const object would insert a missing key.
  const bool wellFormed = !parsed.is_discarded() && parsed.is_object() && parsed.contains("helper") &&
                          parsed["helper"].is_string() && parsed.contains("func") && parsed["func"].is_string() &&
                          parsed.contains("arg") && parsed["arg"].is_array();
  if (!wellFormed) {
    request.malformed = true;
    Log::error("fake host: malformed request: " + text);
    record(std::move(request));
    return {};
  }
  request.helper = parsed["helper"].get<std::string>();
  request.func = parsed["func"].get<std::string>();
  const Json& args = parsed["arg"];
  request.argsJson = args.dump();
  for (const Json& a : args) request.args.push_back(elementText(a));
  // Recorded as a copy, since the listener and react() still need the request.
  record(request);
  // Runs before the reply is looked up, so a listener can still set the reply to this very
  // request.
  if (requestListener_) requestListener_(request);

  auto reply = replies_.find(Key(request.helper, request.func));
  if (reply == replies_.end()) {
    warnUnknown(request.helper + "/" + request.func);
    return {};
  }
  react(request);
  return reply->second;
}

// An entry from setImplemented() decides; without one, a function counts as implemented when it
// has a reply. By default GooglePay is true through its reply and initShopInfo false through its
// entry.
bool FakeHost::isExitPostFunc(const std::string& helper, const std::string& func) {
  HostRequest request;
  request.call = "IsExitPostFuc";
  request.helper = helper;
  request.func = func;
  request.frame = player_.time().frameCount;
  if (refuse(request)) return false;
  record(std::move(request));
  const Key key(helper, func);
  if (auto it = implemented_.find(key); it != implemented_.end()) return it->second;
  return replies_.count(key) != 0;
}

void FakeHost::exitApp() {
  HostRequest request;
  request.call = request.func = "ExitApp";
  request.frame = player_.time().frameCount;
  if (refuse(request)) return;
  record(std::move(request));
  exited_ = true;
  // Steps still waiting are dropped, so a purchase begun before the exit gets no callback.
  sequences_.clear();
}

// Only recorded: unlike ExitApp, the host goes on answering and delivering.
void FakeHost::exitGame() {
  HostRequest request;
  request.call = request.func = "ExitGame";
  request.frame = player_.time().frameCount;
  if (refuse(request)) return;
  record(std::move(request));
}

void FakeHost::react(const HostRequest& request) {
  const std::string& f = request.func;
  if (request.helper == "AdsCommon") {
    if (f == "ShowVideoAd") return playAd(true);
    if (f == "ShowFullscreenAds") return playAd(false);
    // Parsed again from the JSON because request.args holds texts, where 3 and "3" look the same.
    // The text came from dump(), so it parses.
    const Json args = Json::parse(request.argsJson);
    if (f == "HideAllBanner") banners_.clear();
    // Acts only on integer arguments: [2, 5] to SetBannerPosition stores 5 for slot 2, while ["2",
    // 5] changes nothing. Hiding a banner keeps its stored position.
    if (std::optional<int> slot = intArg(args, 0)) {
      if (f == "ShowBanner") banners_.insert(*slot);
      if (f == "HideBanner") banners_.erase(*slot);
      if (f == "SetBannerPosition")
        if (std::optional<int> type = intArg(args, 1)) bannerPositions_[*slot] = *type;
    }
  } else if (request.helper == "PayCommon") {
    if (f == "GooglePay") return purchase(request.args.empty() ? std::string() : request.args[0]);
    if (f == "QueryPurchases") return queryPurchases();
    if (f == "InitShopInfo" || f == "initShopInfo") initShop(request);
  }
}

void FakeHost::initShop(const HostRequest& request) {
  if (storeListSet_) {
    if (pushStoreListOnInit_ && !storeList_.empty()) pushStoreList();
    return;
  }
  // No list set: every product named (a JSON list of ids as the one argument) at the default price.
  const Json ids = request.args.empty() ? Json() : Json::parse(request.args[0], nullptr, false);
  // Catches a missing argument (null) and unreadable text (discarded) as well as JSON of another
  // kind.
  if (!ids.is_array()) {
    Log::warning("fake host: InitShopInfo wants a JSON list of product ids, not: " +
                 (request.args.empty() ? std::string("nothing") : request.args[0].substr(0, 80)));
    return;
  }
  Json list = Json::array();
  for (const Json& id : ids)
    if (id.is_string())
      list.push_back(Json{{"productId", id.get<std::string>()}, {"prize", kDefaultPrize}, {"priceAmount", kDefaultPriceAmount}});
  // storeListSet_ stays false, so the next init builds a new list from its own ids.
  storeList_ = list.dump();
  setReply("PayCommon", "GetGoogleShopList", textReply(storeList_));
  pushStoreList();
}

// Lays out the ad as one sequence, so its steps keep their order. With a duration of 5, play state
// announced and the callback after the resume, it sends "shown" on the next frame, "hidden" once 5
// seconds have passed since then, and the callback a frame later. A duplicate callback follows one
// more frame on.
void FakeHost::playAd(bool rewarded) {
  const AdScript& s = adScript_;
  const char* method = rewarded ? "onVideoCompleted" : "onFullscreenAdsCompleted";
  const bool success = s.outcome == AdScript::Outcome::Success;
  const std::string callback = Json::array({"AdsCommon", method, Json::array({success})}).dump();
  const std::string shown = Json::array({"Ads_Play_State_Change", true}).dump();
  const std::string hidden = Json::array({"Ads_Play_State_Change", false}).dump();
  // A silent ad still announces its start and end when announcePlayState is set; otherwise it has
  // no steps and nothing is scheduled.
  const bool callsBack = s.outcome != AdScript::Outcome::Silent;

  std::vector<Step> steps;
  double wait = s.durationSeconds;  // carried by the first step after the ad's duration
  auto add = [&](const char* m, const std::string& text) {
    steps.push_back(Step{1, wait, m, text});
    wait = 0;
  };
  if (s.announcePlayState) {
    // Pushed without add(), so the duration stays in wait for the step after it.
    steps.push_back(Step{1, 0, kEventMessage, shown});
    if (callsBack && s.callbackBeforeResume) add(kCallBack, callback);
    add(kEventMessage, hidden);
    if (callsBack && !s.callbackBeforeResume) add(kCallBack, callback);
  } else if (callsBack) {
    add(kCallBack, callback);
  }
  if (callsBack && s.duplicateCallback) add(kCallBack, callback);
  if (!steps.empty()) schedule(std::move(steps));
}

// Builds the purchase list as JSON text, with at least one record even for a count of 0 or less.
// An unparseable outcome returns before any token is used or purchase stored.
std::string FakeHost::purchasesText(const std::string& productId) {
  const PurchaseScript& s = purchaseScript_;
  if (s.outcome == PurchaseScript::Outcome::Unparseable) return "[{\"productId\":";
  const int64_t now = player_.wallClock().nowMs ? player_.wallClock().nowMs() : 0;
  Json list = Json::array();
  for (int i = 0; i < std::max(1, s.count); ++i) {
    // With reuseLastToken set and no token yet, a count of 2 makes a new token for the first
    // record and repeats it in the second. The counter then stands still, so orderId repeats too.
    std::string token = s.reuseLastToken && !lastToken_.empty() ? lastToken_ : "";
    if (token.empty()) {
      ++tokenCounter_;
      token = "fake-token-" + std::to_string(tokenCounter_);
    }
    lastToken_ = token;
    Json record;
    record["packageName"] = player_.application().identifier;
    record["productId"] = s.productOverride.empty() ? productId : s.productOverride;
    record["purchaseTime"] = now;
    record["purchaseState"] = s.outcome == PurchaseScript::Outcome::Pending ? 2 : 0;
    record["purchaseToken"] = token;
    record["quantity"] = 1;
    record["acknowledged"] = false;
    record["orderId"] = "GPA.fake-" + std::to_string(tokenCounter_);
    // Only completed purchases are kept for queryPurchases(); a pending one appears in its own
    // callback alone. The dump must come before the record is moved into the list.
    if (s.outcome == PurchaseScript::Outcome::Purchased) purchases_.push_back(record.dump());
    list.push_back(std::move(record));
  }
  return list.dump();
}

// The list travels as text inside the JSON, so the receiver has to parse it a second time. It is
// built now and only its delivery waits: a completed purchase is already in purchases_ before its
// callback arrives. Every outcome but Error carries code "0", and Silent sends nothing.
void FakeHost::purchase(const std::string& productId) {
  const PurchaseScript& s = purchaseScript_;
  if (s.outcome == PurchaseScript::Outcome::Silent) return;
  const bool failed = s.outcome == PurchaseScript::Outcome::Error;
  const std::string code = failed ? s.errorCode : "0";
  const std::string list = failed ? std::string() : purchasesText(productId);
  const std::string text = Json::array({"PayCommon", "onPayCompleted", Json::array({code, list})}).dump();
  schedule({Step{1, s.delaySeconds, kCallBack, text}});
}

// Purchases set in ownedPurchases_ win, even when that text is empty. Otherwise the stored
// records, already JSON, are joined with commas; with none, the text is empty rather than "[]".
void FakeHost::queryPurchases() {
  std::string owned;
  if (ownedPurchases_) {
    owned = *ownedPurchases_;
  } else if (!purchases_.empty()) {
    owned = "[";
    for (size_t i = 0; i < purchases_.size(); ++i) owned += (i ? "," : "") + purchases_[i];
    owned += "]";
  }
  const std::string text = Json::array({"PayCommon", "onQueryPurchasesed", Json::array({owned})}).dump();
  schedule({Step{1, purchaseScript_.delaySeconds, kCallBack, text}});
}

void FakeHost::pushStoreList() {
  Json list = Json::parse(storeList_.empty() ? "[]" : storeList_, nullptr, false);
  if (list.is_discarded()) list = storeList_;  // a malformed list travels as the text it is
  sendEventMessage(Json::array({"Google_List_Change", list}).dump());
}

// At least one frame passes, so a delivery never happens inside the call that asked for it.
void FakeHost::sendCallBack(std::string text, int frames, double seconds) {
  schedule({Step{std::max(1, frames), std::max(0.0, seconds), kCallBack, std::move(text)}});
}

void FakeHost::sendEventMessage(std::string text, int frames, double seconds) {
  schedule({Step{std::max(1, frames), std::max(0.0, seconds), kEventMessage, std::move(text)}});
}

// Only the first step gets its due frame and time here; pump() sets each later one when the step
// before it goes out. Both must be reached: a step of 1 frame and 2 seconds, scheduled at frame 10
// and time 3, waits for frame 11 and time 5.
void FakeHost::schedule(std::vector<Step> steps) {
  if (exited_ || steps.empty()) return;
  Sequence s;
  s.steps = std::move(steps);
  s.dueFrame = player_.time().frameCount + s.steps.front().frames;
  s.dueTime = player_.time().unscaledTime + s.steps.front().seconds;
  sequences_.push_back(std::move(s));
}

// Delivers at most one step of each sequence per frame, in the order the sequences were scheduled.
void FakeHost::pump() {
  const int64_t frame = player_.time().frameCount;
  const double now = player_.time().unscaledTime;
  const size_t walking = sequences_.size();  // sequences scheduled by a delivery wait a frame
  // The size is tested again each time because a delivery may call ExitApp, which empties
  // sequences_ during the walk.
  for (size_t i = 0; i < walking && i < sequences_.size(); ++i) {
    Sequence& s = sequences_[i];
    // The small slack lets a step go out on time when rounding leaves the clock just short of the
    // due time.
    if (s.next >= s.steps.size() || frame < s.dueFrame || now + 1e-9 < s.dueTime) continue;
    // Moved out, and next advanced, before the delivery, so the step survives changes to
    // sequences_ and can't be sent twice.
    Step step = std::move(s.steps[s.next++]);
    if (s.next < s.steps.size()) {
      s.dueFrame = frame + s.steps[s.next].frames;
      s.dueTime = now + s.steps[s.next].seconds;
    }
    // The delivery may schedule more (and so move the sequences): `s` is not used after it.
    if (deliveryListener_) deliveryListener_(step.method, step.text);
    player_.system<HostReceivers>().deliver(receiverObject_, step.method, step.text);
  }
  // Finished sequences go only after the walk, since erasing during it would shift the indexes.
  std::erase_if(sequences_, [](const Sequence& s) { return s.next >= s.steps.size(); });
}

// Counts steps, not sequences: an ad of three steps with one delivered gives 2.
size_t FakeHost::pending() const {
  size_t n = 0;
  for (const Sequence& s : sequences_) n += s.steps.size() - s.next;
  return n;
}

// Returns copies, oldest first, which stay valid when record() drops old requests.
std::vector<HostRequest> FakeHost::requestsFor(std::string_view func) const {
  std::vector<HostRequest> out;
  for (const HostRequest& r : requests_)
    if (r.func == func) out.push_back(r);
  return out;
}

// Refused ExitApp, ExitGame and IsExitPostFuc calls count too, but a refused or malformed
// CallFunction_String has no func yet and is counted under no name.
int FakeHost::count(std::string_view func) const {
  return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                        [func](const HostRequest& r) { return r.func == func; }));
}

// The last position set for the slot, whether or not its banner is shown; nothing if none was set.
std::optional<int> FakeHost::bannerPosition(int slot) const {
  auto it = bannerPositions_.find(slot);
  return it == bannerPositions_.end() ? std::nullopt : std::optional<int>(it->second);
}

}  // namespace kiosa
