// mergeshoot: the game's executable. Opens a window where a display exists and runs headless
// otherwise; --headless forces headless.

#include <cstdio>

#include "app/command_line.h"
#include "app/headless_run.h"
#include "engine/core/log.h"
#ifdef ZUN_WITH_WINDOW
#include "app/window_run.h"
#include "engine/sdl/sdl_window.h"
#endif

int main(int argc, char** argv) {
  CommandLine cl = parseCommandLine(argc, argv);
  if (!cl.error.empty()) {
    std::fprintf(stderr, "mergeshoot: %s\n%s", cl.error.c_str(), usageText());
    return 2;
  }
  if (cl.help) {
    std::fputs(usageText(), stdout);
    return 0;
  }
  kiosa::Log::setEcho(true);
#ifdef ZUN_WITH_WINDOW
  if (!cl.headless) {
    if (!kiosa::displayConfigured()) {
      std::printf("mergeshoot: no display (SDL_VIDEODRIVER, DISPLAY and WAYLAND_DISPLAY are unset): running headless\n");
    } else if (std::optional<int> code = runWindowed(cl)) {
      return *code;
    } else {
      std::printf("mergeshoot: the window did not open: running headless\n");
    }
  }
#else
  if (!cl.headless) std::printf("mergeshoot: built without a window: running headless\n");
#endif
  return runHeadless(cl);
}
