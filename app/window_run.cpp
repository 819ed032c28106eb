#include "app/window_run.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/game_setup.h"
#include "engine/audio/audio_system.h"
#include "engine/core/player.h"
#include "engine/render/frame_renderer.h"
#include "engine/sdl/audio_device_sdl.h"
#include "engine/sdl/frame_pacer.h"
#include "engine/sdl/sdl_clipboard.h"
#include "engine/sdl/sdl_window.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_input.h"

namespace {

constexpr double kLongestFrame = 0.1;  // seconds; a stall (a dragged window) is not replayed

double secondsNow() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

}  // namespace

std::optional<int> runWindowed(const CommandLine& cl) {
  kiosa::SdlWindow window;
  if (!window.open({"mergeshoot", cl.width, cl.height, true})) return std::nullopt;
  kiosa::Player player;
  setUpPlayer(player, cl);
  player.system<kiosa::AudioSystem>().setDevice(std::make_unique<kiosa::SdlAudioDevice>());
  kiosa::SdlClipboard clipboard;
  kiosa::ui::PointerInput& input = player.system<kiosa::ui::PointerInput>();
  player.system<kiosa::ui::EventSystem>();
  window.setInputHandler([&input](kiosa::ui::InputEvent e) { input.push(std::move(e)); });
  const kiosa::ViewRect size = window.windowSize();
  std::printf("mergeshoot: window %dx%d showing %dx%d\n", size.width, size.height, cl.width, cl.height);

  kiosa::FramePacer pacer(player.application().targetFrameRate);
  const auto& renderer = kiosa::render::FrameRenderer::get();
  double last = secondsNow();
  for (int frame = 0; !player.quitRequested() && (cl.frames < 0 || frame < cl.frames); ++frame) {
    if (!window.pollEvents()) player.quit();
    const double now = secondsNow();
    player.step(static_cast<float>(std::clamp(now - last, 0.0, kLongestFrame)));
    last = now;
    window.present(renderer.framebuffer());
    const double wait = pacer.waitBeforeNext(secondsNow());
    if (wait > 0) SDL_Delay(static_cast<uint32_t>(wait * 1000.0));
  }
  return writeScreenshot(cl) ? 0 : 1;
}
