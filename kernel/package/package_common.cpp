/*
 * Turns the framework's questions and commands into JSON requests to the host and reads the first
 * element of each reply. Nearly everything goes through Post, which reduces an empty, failed or
 * unusable reply to nothing, and the callers then choose their own default. In editor mode the
 * answers come from local data or fixed values. Exit happens in two steps: flags and event at
 * once, then the host call and clear-up from a routine on Loom.
 */
#include "kernel/package/package_common.h"

#include <exception>

#include "engine/core/player.h"
#include "engine/core/routine.h"
#include "kernel/events/i_event_common.h"
#include "kernel/log/dev_log_switch.h"
#include "kernel/log/i_game_log.h"
#include "kernel/loom/loom.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/package/engine_api.h"
#include "kernel/package/host_receiver_binding.h"
#include "kernel/package/post_struct.h"
#include "kernel/settings/sdk_config.h"
#include "kernel/storage/i_local_storage_common.h"
#include "kernel/text/number_text.h"
#include "kernel/text/redact.h"

namespace Zun {
namespace {

using kiosa::rt::Json;

constexpr const char* kPackage = "PackageCommon";

// Called only after strings, flags and numbers have been handled, so whatever is neither null nor
// an array is an object.
const char* KindName(const Json& j) {
  if (j.is_null()) return "Null";
  if (j.is_array()) return "Array";
  return "Object";
}

/// The reply's result element as text: a string itself, a number its decimal text, a flag
/// "True" / "False"; nothing, after a Warning naming the kind, for null, arrays and objects.
std::optional<std::string> ResultText(const Json& j) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_boolean()) return ToText(j.get<bool>());
  // Unsigned is tested before signed so that values above the int64_t range, such as
  // 18446744073709551615, keep their digits.
  if (j.is_number_unsigned()) return ToText(j.get<uint64_t>());
  if (j.is_number_integer()) return ToText(j.get<int64_t>());
  if (j.is_number_float()) return ToText(j.get<double>());
  zun::log()->Warning(std::string("JsonValue转换string 其类型是:") + KindName(j));
  return std::nullopt;
}

const kiosa::ApplicationInfo* Application() {
  kiosa::Player* player = kiosa::Player::currentOrNull();
  return player ? &player->application() : nullptr;
}

/// The exit's final step, one frame later. It holds nothing of the package module, which the
/// clear-up destroys.
kiosa::Routine FinishExit(kiosa::Handle<ZunManager> manager, bool editor) {
  co_await kiosa::SecondsRealtime{0};
  // The host is called before the clear-up, because shutting down the package module drops the
  // host binding.
  if (!editor) EngineAPI::ExitApp();
  // The manager may have been destroyed during the wait, so the handle is resolved only now.
  ZunManager* alive = manager.get();
  if (!alive) co_return;
  alive->ClearModuleAndData();
  alive->Shutdown();
}

}  // namespace

// Nothing here needs waiting for, so the module counts as initialised at once. Receivers are bound
// only if the manager already exists.
PackageCommon::PackageCommon() {
  bInitEnd = true;
  if (ZunManager* manager = zun::instance()) BindHostReceivers(*manager);
}

void PackageCommon::Shutdown() {
  ModuleAbstract::Shutdown();
  EngineAPI::Reset();
}

// A reply of ["1.2", 5] gives "1.2" and the rest is ignored. A reply that cannot be parsed is
// logged as an Error and does not throw.
std::optional<std::string> PackageCommon::Post(const std::string& helper, const std::string& func,
                                               const std::vector<kiosa::rt::Value>& args) {
  const std::string request = TString::ToJson(PostStruct::Make(helper, func, args));
  // The switch is checked first to spare the redaction when Dev logging is off.
  if (DevLogSwitch::On()) zun::log()->Dev(RedactSecrets(request));
  std::string reply = EngineAPI::CallFunction_String(request);
  // Editor mode and a missing host both arrive here as an empty text, and become an empty array
  // that yields nothing.
  if (reply.empty() || reply == "null") reply = "[]";
  Json result;
  try {
    result = TString::ToType<Json>(reply);
    // Valid JSON of another shape, such as an object, takes the same error path as broken JSON.
    if (!result.is_array() && !result.is_null()) throw ParseException("the reply is not a JSON array");
  } catch (const std::exception& e) {
    zun::log()->Error(std::string(e.what()) + "-- result:" + RedactSecrets(reply) + " -- post::" +
                      RedactSecrets(request) + "\r\n");
    result = Json();
  }
  if (result.is_null() || result.empty()) {
    zun::log()->Dev("zun.package Post result:" + RedactSecrets(reply));
    return std::nullopt;
  }
  return ResultText(result[0]);
}

bool PackageCommon::CheckPost(const std::string& sClassName, const std::string& sFunName) {
  // The order matters: in editor mode the host is not asked.
  const bool answer = EngineAPI::EditorMode() || EngineAPI::IsExitPostFuc(sClassName, sFunName);
  zun::log()->Dev("zun.package.CheckPost :{0}  sClassName:{1}  sFunName:{2}", ToText(answer), sClassName, sFunName);
  return answer;
}

std::string PackageCommon::GetVersionName() {
  if (EngineAPI::EditorMode()) {
    const kiosa::ApplicationInfo* app = Application();
    return app ? app->version : std::string();
  }
  return Post(kPackage, "getVersionName", {}).value_or("");
}

std::optional<std::string> PackageCommon::GetVersion() {
  std::optional<std::string> version = Post(kPackage, "GetVersionCode", {});
  zun::log()->Dev("quill.package.GetPluginVersion::" + version.value_or(""));
  return version;
}

std::string PackageCommon::GetCurrentName() {
  const kiosa::ApplicationInfo* app = Application();
  const std::string productName = app ? app->productName : std::string();
  std::string name;
  if (EngineAPI::EditorMode()) {
    name = productName;
  } else {
    name = Post(kPackage, "GetAppName", {}).value_or("");
    if (name.empty()) {
      // Every storage key carries this name: an empty one would hide the saved progress.
      zun::log()->Warning("zun.package GetAppName gave no name; the product name " + productName + " is used");
      name = productName;
    }
  }
  zun::log()->Dev("quill.package.GetCurrentPluginName sPluginName :" + name);
  return name;
}

// A host that gives no answer counts as not debug, since Post then returns false.
bool PackageCommon::IsDebugMode() { return EngineAPI::EditorMode() || Post<bool>(kPackage, "IsDebugMode", {}); }

std::string PackageCommon::GetPlatformName() {
  if (EngineAPI::EditorMode() || !CheckPost(kPackage, "GetPlatformName")) return "Google";
  return Post<std::string>(kPackage, "GetPlatformName", {});
}

bool PackageCommon::IsOrganicUser() {
  // A reference into SDKConfig, so the assignment below stores the answer there. In editor mode
  // false is stored, yet true is returned.
  std::optional<bool>& stored = SDKConfig::instance().bOrganicUser;
  if (!stored) stored = Post<bool>(kPackage, "IsOrganicUser", {});
  return EngineAPI::EditorMode() || *stored;
}

void PackageCommon::SetOrganicUserState(bool bOrganicUser) { SDKConfig::instance().bOrganicUser = bOrganicUser; }

void PackageCommon::ExitGame() {
  ZunManager* manager = zun::instance();
  // Clearing bInitialized makes a second call return here, so the event and the final step are not
  // repeated.
  if (!manager || !manager->bInitialized) return;
  manager->bInitialized = false;
  zun::SetbInitComplete(false);
  manager->bExiting = true;
  // Raised after the flags are set, so that handlers already see the framework as exiting.
  zun::events()->EventNow(zun::events()->EventType().Game_Exit);
  if (Loom* loom = Loom::Get()) loom->startRoutine(FinishExit(kiosa::Handle<ZunManager>(manager), EngineAPI::EditorMode()));
}

bool PackageCommon::IsVibrate() {
  return zun::localStorage()->GetObject<bool>(kVibrateKey, kiosa::rt::Value(true), false);
}

void PackageCommon::SetIsVibrate(bool bOpen) {
  // Stored before the stop request, which does not consult the switch and so still reaches the
  // host.
  zun::localStorage()->SetObject(kVibrateKey, kiosa::rt::Value(bOpen), false);
  if (!bOpen) StopVibrator();
}

void PackageCommon::PlayVibrator(int time) {
  if (IsVibrate()) Post(kPackage, "PlayVibrator", {kiosa::rt::Value(time)});
}

void PackageCommon::PlayVibratorLoop(const std::vector<int>& lTime, bool bLoop) {
  // The pattern travels as JSON text inside one string argument: {100, 50} with looping on gives
  // the arguments "[100,50]" and true.
  if (IsVibrate()) Post(kPackage, "PlayVibratorLoop", {kiosa::rt::Value(TString::ToJson(Json(lTime))), kiosa::rt::Value(bLoop)});
}

void PackageCommon::StopVibrator() {
  // Asks first, so a host without this function is sent no request.
  if (CheckPost(kPackage, "StopVibrator")) Post(kPackage, "StopVibrator", {});
}

}  // namespace Zun
