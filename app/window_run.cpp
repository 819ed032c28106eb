/*
 * Runs the game in an SDL window. The set-up function opens the window, connects sound, clipboard
 * and pointer input to the player, then hands a frame driver to the framework run. Each driver
 * frame polls the window's events, steps the player by the real time passed, presents the
 * renderer's framebuffer and sleeps for what the pacer asks. If start-up fails, the same frame
 * call keeps the window alive while a dialog shows the reason.
 */
#include "app/window_run.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/diagnostics/ui_probe.h"
#include "app/framework_road.h"
#include "app/game_setup.h"
#include "app/startup/startup_sequence.h"
#include "engine/audio/audio_system.h"
#include "engine/core/player.h"
#include "engine/render/frame_renderer.h"
#include "engine/sdl/audio_device_sdl.h"
#include "engine/sdl/frame_pacer.h"
#include "engine/platform/player_clipboard.h"
#include "engine/sdl/sdl_clipboard.h"
#include "engine/sdl/sdl_window.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_input.h"
#include "kernel/module/module_entry.h"
#include "ui/facade/zun_ui.h"
#include "ui/window/layer_info.h"

namespace {

constexpr double kLongestFrame = 0.1;  // seconds; a stall (a dragged window) is not replayed
constexpr int kModuleFrameLimit = 120;

double secondsNow() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

class WindowDriver final : public FrameDriver {
 public:
  /// `frames`: how long a start-up fault's dialog waits for its confirmation (-1: for ever).
  WindowDriver(kiosa::SdlWindow& window, kiosa::Player& player, int frames)
      : window_(window), player_(player), pacer_(player.application().targetFrameRate), last_(secondsNow()),
        frames_(frames) {}

  bool frame() override {
    const bool open = window_.pollEvents();
    const double now = secondsNow();
    // After a 2 s stall the game advances by only 0.1 s; the lower bound keeps the step from being
    // negative.
    player_.step(static_cast<float>(std::clamp(now - last_, 0.0, kLongestFrame)));
    last_ = now;
    window_.present(kiosa::render::FrameRenderer::get().framebuffer());
    const double wait = pacer_.waitBeforeNext(secondsNow());
    // The cast drops the fraction, so a wait of 6.9 ms sleeps 6 ms and never asks for longer than
    // the pacer gave.
    if (wait > 0) SDL_Delay(static_cast<uint32_t>(wait * 1000.0));
    return open;
  }

  /// Shows "DialogNotify" with the text and runs until it is confirmed, the window closes or the
  /// run's frames are over.
  int startupFailed(const std::string& fatal) override {
    std::printf("mergeshoot: start-up failed: %s\n", fatal.c_str());
    std::fflush(stdout);
    // A content fault stops start-up before the window module: it is brought up for the dialog.
    if (Zun::StartupSequence::RequestFaultDialogModules()) {
      // IsInitEnd is tested before frame(), so modules that are already up cost no frame. A closed
      // window also ends the wait.
      for (int i = 0; i < kModuleFrameLimit && !Zun::ModuleEntry::IsInitEnd() && frame(); ++i) {
      }
      Zun::StartupSequence::FaultDialogModulesReady();
    }
    if (!windowModuleLive()) return kExitStartupFailed;  // nothing can be shown
    // Shared with the callback, which the dialog may still hold after this function returns
    // because the frames ran out.
    auto confirmed = std::make_shared<bool>(false);
    auto info = std::make_shared<Zun::cfg::DialogNotifyInfo>();
    info->SContent = fatal;
    info->BNeedSelect = false;
    info->FunConfirm = [confirmed] { *confirmed = true; };
    Zun::ui::ShowDialogNotify(info);
    // The flag is tested before each frame, so a confirmation ends the loop without another one.
    // With frames_ at 0 no frame runs.
    for (int shown = 0; !*confirmed && (frames_ < 0 || shown < frames_) && frame(); ++shown) {
    }
    return kExitStartupFailed;
  }

 private:
  kiosa::SdlWindow& window_;
  kiosa::Player& player_;
  kiosa::FramePacer pacer_;
  double last_;
  int frames_;
};

}  // namespace

std::optional<int> runWindowed(const CommandLine& cl) {
  kiosa::SdlWindow window;
  if (!window.open({"mergeshoot", cl.width, cl.height, true})) return std::nullopt;
  kiosa::Player player;
  setUpPlayer(player, cl);
  player.system<kiosa::AudioSystem>().setDevice(std::make_unique<kiosa::SdlAudioDevice>());
  kiosa::SdlClipboard clipboard;
  player.system<kiosa::PlayerClipboard>().setBackend(&clipboard);
  kiosa::ui::PointerInput& input = player.system<kiosa::ui::PointerInput>();
  player.system<kiosa::ui::EventSystem>();
  // The handler keeps a reference into the player, and the window is destroyed after it, so events
  // may be polled only while the player exists.
  window.setInputHandler([&input](kiosa::ui::InputEvent e) { input.push(std::move(e)); });
  const kiosa::ViewRect size = window.windowSize();
  std::printf("mergeshoot: window %dx%d showing %dx%d\n", size.width, size.height, cl.width, cl.height);
  WindowDriver driver(window, player, cl.frames);
  return runFramework(player, cl, driver, cl.frames);
}
