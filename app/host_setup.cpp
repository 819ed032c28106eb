/*
 * Chooses between editor mode and the in-process fake host, then replays a host script if one is
 * named. Logged traffic goes through one printing function, which redacts the host's text before
 * it reaches stdout.
 */
#include "app/host_setup.h"

#include <cstdio>
#include <string>

#include "engine/platform/fake_host.h"
#include "engine/platform/host_script.h"
#include "kernel/text/redact.h"

namespace {

/// "host <- HELPER/FUNC ARGS" and "host -> KIND TEXT", the host's part through the redaction.
void printHostLine(std::string_view head, std::string_view hostText) {
  // A string_view need not end in a null character, so its length is passed along with %.*s.
  std::printf("host %.*s %s\n", static_cast<int>(head.size()), head.data(), Zun::RedactSecrets(hostText).c_str());
  std::fflush(stdout);
}

void logHostTraffic(kiosa::FakeHost& host) {
  host.setRequestListener([](const kiosa::HostRequest& r) {
    printHostLine("<- " + r.helper + "/" + r.func, r.argsJson);
  });
  host.setDeliveryListener([](std::string_view method, std::string_view text) {
    printHostLine(method == "PlatformCallBack" ? "-> callback" : "-> event", text);
  });
}

}  // namespace

bool setUpHost(kiosa::Player& player, const CommandLine& cl) {
  player.application().isEditor = !cl.device;
  if (cl.device) {
    kiosa::FakeHost& host = kiosa::FakeHost::install(player);
    applyHostConfig(host, cl.hostConfig);
    if (cl.hostLog) logHostTraffic(host);
  }
  // An empty script path counts as success; a script is played with or without device mode.
  return cl.hostScript.empty() || kiosa::playHostScriptFile(player, cl.hostScript);
}
