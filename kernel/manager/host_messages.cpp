// The manager's two entries for texts sent by the host: PlatformCallBack and PlatformEventMessage.

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/host_text.h"
#include "engine/rt/error.h"
#include "engine/rt/json_text.h"
#include "engine/rt/registry.h"
#include "kernel/events/i_event_common.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/message/message_common.h"
#include "kernel/module/module_entry.h"
#include "kernel/reflection/t_assembly.h"
#include "kernel/text/number_text.h"
#include "kernel/text/redact.h"
#include "kernel/text/t_string.h"

namespace Zun {
namespace {

using kiosa::rt::Json;

/// A host text that cannot be used; the message names what is wrong.
struct MalformedHostText {
  // Shown in brackets in the Error that the two entries log.
  std::string problem;
};

// Gives an array of at least `minimum` elements or throws MalformedHostText. Further elements are
// let through for the caller to use or ignore. The text has to pass hostTextProblem before it is
// parsed.
Json ParseHostArray(const std::string& text, std::size_t minimum) {
  if (std::optional<std::string> problem = kiosa::hostTextProblem(text)) throw MalformedHostText{*problem};
  Json j;
  try {
    j = kiosa::rt::parseJson(text);
  } catch (const kiosa::rt::Error& e) {
    // The parser's message quotes the text it last read, which may be most of the text.
    constexpr std::size_t kReasonLimit = 256;
    std::string reason = e.what();
    // A reason of 300 bytes becomes its first 256 followed by "...".
    if (reason.size() > kReasonLimit) reason = reason.substr(0, kReasonLimit) + "...";
    throw MalformedHostText{"not JSON: " + reason};
  }
  if (!j.is_array()) throw MalformedHostText{"not a JSON array"};
  if (j.size() < minimum)
    throw MalformedHostText{"fewer than " + std::to_string(minimum) + " elements"};
  return j;
}

const char* KindName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "Null";
    case Json::value_t::array: return "Array";
    case Json::value_t::object: return "Object";
    default: return "Other";
  }
}

/// A host element as text: a string itself, a number its decimal text, a flag "True" / "False",
/// anything else its JSON text after a Warning naming its kind.
std::string ElementText(const Json& j) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_boolean()) return ToText(j.get<bool>());
  // Unsigned values are read as uint64_t, so 18446744073709551615 keeps its digits instead of
  // being squeezed into a signed type.
  if (j.is_number_integer()) return j.is_number_unsigned() ? ToText(j.get<uint64_t>()) : ToText(j.get<int64_t>());
  if (j.is_number_float()) return ToText(j.get<double>());
  zun::log()->Warning(std::string("JsonValue转换string 其类型是:") + KindName(j));
  return kiosa::rt::writeJson(j);
}

/// The one public, host-callable method of that name, or nullptr.
const kiosa::rt::MethodInfo* HostMethod(const kiosa::rt::ClassInfo& cls, const std::string& name) {
  const kiosa::rt::MethodInfo* found = nullptr;
  for (const kiosa::rt::MethodInfo* m : cls.findMethods(name)) {
    // Skipped before counting, so a non-public overload does not make the name ambiguous.
    if (m->visibility() != kiosa::rt::Visibility::Public) continue;
    if (found) return nullptr;  // overloaded: not callable by name
    found = m;
  }
  // The flag is tested after the search, so two public overloads give nullptr even when just one
  // of them is host-callable.
  return found && found->has(kiosa::rt::HostCallable) ? found : nullptr;
}

}  // namespace

// Takes [class, method, [arguments]], finds the module class and method by name, converts the
// arguments to the parameter types and invokes the method on the module's instance. An unknown
// class or method ends in a Warning, a malformed text or refused call in an Error. An exception
// raised by the called method itself is passed on to the caller.
void ZunManager::PlatformCallBack(const std::string& sJson) {
  // The log lines below use this form of the text, not the raw one.
  const std::string shown = ShownHostText(sJson);
  zun::log()->Info("ZunManager PlatformCallBack::" + shown);
  try {
    Json call = ParseHostArray(sJson, 3);
    if (!call[0].is_string() || !call[1].is_string()) throw MalformedHostText{"class or method is not a string"};
    if (!call[2].is_array()) throw MalformedHostText{"arguments are not an array"};
    const std::string typeName = call[0].get<std::string>();
    const kiosa::rt::ClassInfo* cls = typeName.empty() ? nullptr : TAssembly::GetType(typeName);
    // A class that is found is still turned down unless it is a constructible module, which keeps
    // the host from reaching other registered classes.
    if (!cls || !cls->derivesFrom<ModuleAbstract>() || !cls->isConstructible()) {
      zun::log()->Warning("ZunManager PlatformCallBack type == null  By sJson:" + shown);
      return;
    }
    const kiosa::rt::MethodInfo* method = HostMethod(*cls, call[1].get<std::string>());
    if (!method) {
      zun::log()->Warning("ZunManager PlatformCallBack method == null  By sJson:" + shown);
      return;
    }
    const auto params = method->parameterTypes();
    // One parameter wants 1 element, two want 2, and three or more want 3. Elements beyond that
    // number are ignored.
    const std::size_t wanted = params.size() <= 2 ? params.size() : 3;
    const Json& elements = call[2];
    if (elements.size() < wanted)
      throw MalformedHostText{"fewer arguments than " + std::to_string(wanted)};
    std::vector<kiosa::rt::Value> args;
    for (std::size_t i = 0; i < wanted; ++i) {
      const std::string text = ElementText(elements[i]);
      try {
        // Values pass through text before conversion, so the number 5 and the string "5" reach the
        // parameter the same way.
        args.push_back(i < params.size() ? TString::ToType(text, *params[i]) : kiosa::rt::Value(text));
      } catch (const std::exception& e) {
        throw MalformedHostText{"argument " + std::to_string(i) + " does not convert: " + e.what()};
      }
    }
    // Fetched only after the arguments have converted, so a malformed text never gets as far as
    // the module.
    ModuleAbstract* target = ModuleEntry::GetModuleInternal(*cls);
    try {
      method->invoke(kiosa::rt::registry().ref(target), args);
    } catch (const kiosa::rt::InvocationError& e) {
      // A failure inside the method is not the host text's fault, so it is rethrown and slips past
      // the MalformedHostText handler below. Other kinds mean the call was refused and are
      // reported as malformed.
      if (e.kind() == kiosa::rt::InvocationError::Kind::Threw) throw;
      throw MalformedHostText{std::string("the call was refused: ") + e.what()};
    }
  } catch (const MalformedHostText& bad) {
    zun::log()->Error("ZunManager PlatformCallBack malformed text (" + bad.problem + ")  By sJson:" + shown);
  }
}

// Takes [id, payload...] and sends it on at once as a message with three payloads. Just the id is
// required.
void ZunManager::PlatformEventMessage(const std::string& sParamJson) {
  const std::string shown = ShownHostText(sParamJson);
  zun::log()->Info("ZunManager PlatformEventMessage sParamJson::" + shown);
  Json message;
  try {
    message = ParseHostArray(sParamJson, 1);
  } catch (const MalformedHostText& bad) {
    zun::log()->Error("ZunManager PlatformEventMessage malformed text (" + bad.problem + ")  By sJson:" + shown);
    return;
  }
  // The id need not be a string: the number 12 gives the id "12".
  const std::string id = ElementText(message[0]);
  Payload payloads[3];
  // Element i fills payload i - 1: ["a", 7] sets payloads[0] and leaves the other two
  // default-constructed, while a fifth element is ignored.
  for (std::size_t i = 1; i < message.size() && i <= 3; ++i) payloads[i - 1] = Payload(message[i]);
  // Outside the try block, so whatever the dispatch throws is not reported as malformed text.
  zun::message()->EventNow(id, payloads[0], payloads[1], payloads[2]);
}

}  // namespace Zun
