/*
 * Forwards a few calls to the host's activity object, which is looked up on first use and then
 * remembered in one process-wide state. Each call checks editor mode first, so in that mode no
 * lookup takes place.
 */
#include "kernel/package/engine_api.h"

#include <optional>

#include "engine/core/player.h"
#include "engine/platform/host_activity.h"
#include "kernel/reflection/t_func.h"

namespace Zun {
namespace {

// The flag is separate from the binding so that a failed lookup is remembered too.
struct BindingState {
  bool attempted = false;
  std::optional<kiosa::HostActivityBinding> binding;
};

BindingState& State() {
  static BindingState state;
  return state;
}

}  // namespace

bool EngineAPI::EditorMode() { return TFunc::IsEditorAndVersion(); }

void EngineAPI::Reset() { State() = BindingState{}; }

// The attempt counts even when no Player is running: the result is then null on every later call,
// until Reset clears the flag.
const kiosa::HostActivityBinding* EngineAPI::Binding() {
  BindingState& s = State();
  if (!s.attempted) {
    s.attempted = true;
    if (kiosa::Player* player = kiosa::Player::currentOrNull())
      s.binding = kiosa::HostActivityBinding::bind(player->system<kiosa::HostEnvironment>(), kActivityClass,
                                                   kInstanceField);
  }
  return s.binding ? &*s.binding : nullptr;
}

std::string EngineAPI::CallFunction_String(const std::string& content) {
  if (EditorMode()) return {};
  const kiosa::HostActivityBinding* host = Binding();
  return host ? host->callText("CallFunction_String", {content}) : std::string();
}

bool EngineAPI::IsExitPostFuc(const std::string& helper, const std::string& sFuncName) {
  if (EditorMode()) return true;
  const kiosa::HostActivityBinding* host = Binding();
  // Without a host the answer is false, so callers treat the function as not implemented.
  return host && host->callBool("IsExitPostFuc", {helper, sFuncName});
}

void EngineAPI::ExitApp() {
  if (EditorMode()) return;
  if (const kiosa::HostActivityBinding* host = Binding()) host->callVoid("ExitApp");
}

void EngineAPI::ExitGame() {
  if (EditorMode()) return;
  if (const kiosa::HostActivityBinding* host = Binding()) host->callVoid("ExitGame");
}

}  // namespace Zun
