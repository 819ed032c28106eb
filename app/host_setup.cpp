#include "app/host_setup.h"

#include "engine/platform/fake_host.h"
#include "engine/platform/host_script.h"

bool setUpHost(kiosa::Player& player, const CommandLine& cl) {
  player.application().isEditor = !cl.device;
  if (cl.device) kiosa::FakeHost::install(player);
  return cl.hostScript.empty() || kiosa::playHostScriptFile(player, cl.hostScript);
}
