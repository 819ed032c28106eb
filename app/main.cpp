// mergeshoot: the game's executable. Opens a window where a display exists and runs headless
// otherwise; --headless forces headless.

#include <cstdio>
#include <exception>

#include "app/command_line.h"
#include "app/diagnostics/input_target.h"
#include "app/headless_run.h"
#include "engine/core/log.h"
#ifdef ZUN_WITH_WINDOW
#include "app/window_run.h"
#include "engine/sdl/sdl_window.h"
#endif

namespace {

int run(const CommandLine& cl) {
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

}  // namespace

int main(int argc, char** argv) {
  registerTargetForms();
  const CommandLine cl = parseCommandLine(argc, argv);
  if (!cl.error.empty()) {
    std::fprintf(stderr, "mergeshoot: %s\n", cl.error.c_str());
    return kExitBadFlags;
  }
  if (cl.help) {
    std::fputs(usageText(), stdout);
    return kExitDone;
  }
  kiosa::Log::setEcho(true);
  try {
    return run(cl);
  } catch (const std::exception& e) {
    // The run's framework was torn down on the way out.
    std::fprintf(stderr, "mergeshoot: stopped by an error: %s\n", e.what());
    return kExitScreenshotNotWritten;
  }
}
