/*
 * Turns an event into a final id and a label, then posts both to the host through the package
 * module. Event and Attribute share the same path: default the label, build the id, consult the
 * once-only register, log, post. Only Event goes on to Tally, and only in editor mode. The tally
 * and the register are loaded from local storage on first use, and each change is written back as
 * JSON text built here.
 */
#include "services/analytics/mob_click_cpp.h"

#include <cstdio>

#include "engine/rt/json_text.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/package/engine_api.h"
#include "kernel/package/i_package_common.h"
#include "kernel/storage/i_local_storage_common.h"

namespace Zun {
namespace {

constexpr const char* kEmptyLabel = "-";

// The cast keeps UTF-8 intact: where char is signed, bytes from 0x80 up are negative and would
// otherwise pass as control characters.
bool NeedsEscape(char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; }

// Copies unescaped runs in one go; `plain` marks where the pending run starts. For a"b it appends
// a, then \", and the final append adds b.
void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  size_t plain = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!NeedsEscape(text[i])) continue;
    out.append(text, plain, i - plain);
    if (text[i] == '"' || text[i] == '\\') {
      out += '\\';
      out += text[i];
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(text[i])));
      out += escaped;
    }
    plain = i + 1;
  }
  out.append(text, plain);
  out += '"';
}

/// One member of the stored tally: "id":{"label":count,...}.
std::string MemberText(const std::string& id, const MobClickCpp::LabelCounts& labels) {
  std::string out;
  AppendQuoted(out, id);
  out += ":{";
  bool first = true;
  for (const auto& [label, count] : labels) {
    if (!first) out += ',';
    first = false;
    AppendQuoted(out, label);
    out += ':';
    out += std::to_string(count);
  }
  out += '}';
  return out;
}

std::string Text(const MobClickCpp::DebugMap& sent) {
  std::string out = "{";
  for (const auto& [key, value] : sent) {
    // A size above 1 means a member already follows the opening brace, so a comma is due.
    if (out.size() > 1) out += ',';
    AppendQuoted(out, key);
    out += value ? ":true" : ":false";
  }
  return out + "}";
}

// Without a storage module nothing is written and the maps live in memory only.
void Store(const char* key, const std::string& text) {
  if (ILocalStorageCommon* storage = zun::localStorage()) storage->SetObject(key, kiosa::rt::Value(text), false);
}

/// The stored object under `key` ("{}" when absent); a text that is no JSON object is reported
/// and read as empty.
kiosa::rt::Json Load(const char* key) {
  ILocalStorageCommon* storage = zun::localStorage();
  const std::string text = storage ? storage->GetObject<std::string>(key, kiosa::rt::Value(), false) : "";
  if (text.empty()) return kiosa::rt::Json::object();
  // Text that fails to parse and valid JSON of another kind, such as an array, both fall through
  // to the error below.
  try {
    kiosa::rt::Json json = kiosa::rt::parseJson(text);
    if (json.is_object()) return json;
  } catch (const std::exception&) {
  }
  zun::log()->Error("MobClickCpp: the stored " + std::string(key) + " is no JSON object; it is read as empty");
  return kiosa::rt::Json::object();
}

}  // namespace

MobClickCpp::MobClickCpp()
    : sPluginName(zun::package() ? zun::package()->GetCurrentName() : ""),
      eventType(std::make_unique<Events::EnumMobClickType>()) {
  bInitEnd = true;
}

// Nothing needs saving here, since each change to the maps was stored when it was made.
void MobClickCpp::Shutdown() {
  dSimulationMap.reset();
  tallyMembers.clear();
  dDebugMap.reset();
  if (eventType) eventType->VideoAD.reset();
  sPluginName.clear();
  ModuleAbstract::Shutdown();
}

MobClickCpp::SimulationMap& MobClickCpp::TallyMap() {
  if (!dSimulationMap) {
    dSimulationMap.emplace();
    // Held in a named local because items() refers to it throughout the loop. Labels that are no
    // object and counts that are no integer are skipped, so a damaged entry does not spoil the
    // rest.
    const kiosa::rt::Json stored = Load(kSimulationMapKey);
    for (const auto& [id, labels] : stored.items()) {
      if (!labels.is_object()) continue;
      LabelCounts& counts = (*dSimulationMap)[id];
      for (const auto& [label, count] : labels.items())
        if (count.is_number_integer()) counts[label] = count.get<int>();
    }
  }
  return *dSimulationMap;
}

MobClickCpp::DebugMap& MobClickCpp::Register() {
  if (!dDebugMap) {
    dDebugMap.emplace();
    const kiosa::rt::Json stored = Load(kDebugMapKey);
    for (const auto& [key, value] : stored.items())
      if (value.is_boolean()) (*dDebugMap)[key] = value.get<bool>();
  }
  return *dDebugMap;
}

const MobClickCpp::SimulationMap& MobClickCpp::GetSimulationMap() { return TallyMap(); }

// With the name "demo", "start" becomes "demo_start", while "demo_start" is returned as it is. The
// rfind with position 0 only tests the beginning of the id.
std::string MobClickCpp::FinalId(const std::string& sEventID, bool bPrefix) const {
  if (bPrefix) return sEventID;
  if (sEventID.rfind(sPluginName, 0) != 0) return sPluginName + "_" + sEventID;
  if (EngineAPI::EditorMode()) zun::log()->Warning("zun.mobClick.Event 已经自动加插件前缀，事件id[" + sEventID + "]请去掉插件");
  return sEventID;
}

// A stored false counts as not seen. The key is recorded before the caller sends anything, so an
// event counts as used even when no package module is there to post it.
bool MobClickCpp::FirstTime(const std::string& key) {
  DebugMap& sent = Register();
  if (const bool* seen = sent.find(key); seen && *seen) return false;
  sent[key] = true;
  Store(kDebugMapKey, Text(sent));
  return true;
}

void MobClickCpp::Event(const std::string& sEventID, const std::string& sLabel, bool bDebug, bool bPrefix) {
  const std::string label = sLabel.empty() ? kEmptyLabel : sLabel;
  const std::string id = FinalId(sEventID, bPrefix);
  // Comes before the log, the post and the tally, so a repeated once-only event leaves no trace in
  // any of them. The key holds the label too: the same id with another label is sent again.
  if (bDebug && !FirstTime(id + "_" + label)) return;
  zun::log()->Dev("统计事件 > sEventID:{0} value:{1}", id, label);
  if (IPackageCommon* package = zun::package()) package->Post("PackageCommon", "UploadToGA", {id, label});
  if (EngineAPI::EditorMode()) Tally(id, label);
}

void MobClickCpp::Event(const std::string& sEventID, int iLabel, bool bDebug, bool bPrefix) {
  Event(sEventID, std::to_string(iLabel), bDebug, bPrefix);
}

// Adds one to the label's count and rewrites the stored tally. `labels` points into the tally's
// vector, so no id may be added to the tally while it is in use.
void MobClickCpp::Tally(const std::string& id, const std::string& label) {
  SimulationMap& tally = TallyMap();
  LabelCounts& labels = tally[id];
  ++labels[label];
  // Each id keeps its member text, so that an event writes its own anew and copies the others.
  if (tallyMembers.size() + (tallyMembers.contains(id) ? 0 : 1) != tally.size()) {
    tallyMembers.clear();
    for (const auto& [each, counts] : tally) tallyMembers[each] = MemberText(each, counts);
  } else {
    tallyMembers[id] = MemberText(id, labels);
  }
  // Two braces, plus each text with one comma; this is one more than needed, as the first member
  // has no comma.
  size_t length = 2;
  for (const auto& [each, text] : tallyMembers) length += text.size() + 1;
  std::string out;
  out.reserve(length);
  out += '{';
  for (const auto& [each, text] : tallyMembers) {
    if (out.size() > 1) out += ',';
    out += text;
  }
  out += '}';
  Store(kSimulationMapKey, out);
}

void MobClickCpp::EventGroup(const std::string& sEventID, int iValue, int iStep, int iMax,
                             const std::string& sValuePrefix) {
  // With step 10 and maximum 30, 27 gives 20, 7 gives 0, 47 gives 40 and is cut to 30, and -25
  // gives -20 and is raised to 0. The test for a zero step avoids a division by zero. The maximum
  // is applied last, so it is sent as it stands even when it is no multiple of the step.
  int bucket = iStep == 0 ? 0 : iValue / iStep * iStep;
  if (bucket < iStep) bucket = 0;
  if (bucket > iMax) bucket = iMax;
  const std::string value = std::to_string(bucket);
  Event(sEventID, sValuePrefix.empty() ? value : sValuePrefix + "_" + value, false, false);
}

void MobClickCpp::OnVideoAD(const std::string& sValue) { Event(eventType->sVideoAD, sValue, false, false); }

// Drops the maps as well as the stored texts; the next use then loads the empty objects written
// here.
void MobClickCpp::ResetSimulation() {
  dSimulationMap.reset();
  tallyMembers.clear();
  Store(kSimulationMapKey, "{}");
  dDebugMap.reset();
  Store(kDebugMapKey, "{}");
}

void MobClickCpp::Attribute(const Attribution& to, const std::string& eventName, const std::string& eventValue,
                            bool bDebug, bool bPrefix) {
  const std::string label = eventValue.empty() ? kEmptyLabel : eventValue;
  const std::string id = FinalId(eventName, bPrefix);
  // The suffix gives each service its own once-only entry, such as "demo_buy_1_tenjin", so sending
  // an event to one does not use it up for the other.
  if (bDebug && !FirstTime(id + "_" + label + "_" + to.suffix)) return;
  zun::log()->Dev(to.logFormat, id, label);
  if (IPackageCommon* package = zun::package()) package->Post("PackageCommon", to.func, {id, label});
}

namespace {
// Attribute fills {0} with the id and {1} with the label, so both formats must keep that order.
constexpr const char* kTenjinLog = "tenjin打点 > sEventID:{0} value:{1}";
constexpr const char* kFirebaseLog = "Firebase打点 > sEventID:{0} value:{1}";
}  // namespace

void MobClickCpp::TenjinEvent(const std::string& eventName, const std::string& eventValue, bool bDebug, bool bPrefix) {
  Attribute({"TenjinEvent", "tenjin", kTenjinLog}, eventName, eventValue, bDebug, bPrefix);
}
void MobClickCpp::TenjinEvent(const std::string& eventName, int eventValue, bool bDebug, bool bPrefix) {
  TenjinEvent(eventName, std::to_string(eventValue), bDebug, bPrefix);
}
void MobClickCpp::FirebaseEvent(const std::string& eventName, const std::string& eventValue, bool bDebug, bool bPrefix) {
  Attribute({"FirebaseEvent", "firebase", kFirebaseLog}, eventName, eventValue, bDebug, bPrefix);
}
void MobClickCpp::FirebaseEvent(const std::string& eventName, int eventValue, bool bDebug, bool bPrefix) {
  FirebaseEvent(eventName, std::to_string(eventValue), bDebug, bPrefix);
}

}  // namespace Zun
