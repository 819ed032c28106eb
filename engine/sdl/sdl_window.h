#pragma once
// The SDL2 window: shows the framebuffer through a streaming texture, letterboxed to keep its
// aspect ratio, and turns mouse and touch events into pointer events (see pointer_event.h).
// Presenting waits for vertical sync where the renderer offers it; FramePacer covers the rest.
// The window holds SDL's video subsystem while it is open.

#include <cstdint>
#include <string>

#include "engine/raster/framebuffer.h"
#include "engine/sdl/pointer_event.h"
#include "engine/sdl/window_layout.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace kiosa {

struct WindowOptions {
  std::string title = "mergeshoot";
  int width = 720;   // the framebuffer's size; the window is scaled down to fit the display
  int height = 1280;
  bool vsync = true;
};

/// True when the environment names a display (SDL_VIDEODRIVER, DISPLAY or WAYLAND_DISPLAY).
bool displayConfigured();

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Opens the window; logs SDL's reason and returns false when it cannot.
  bool open(const WindowOptions& options);
  void close();
  bool isOpen() const { return window_ != nullptr; }
  /// SDL's id of the window (0 when closed).
  uint32_t windowId() const;
  /// The window's size in points.
  ViewRect windowSize() const;

  void setPointerHandler(PointerHandler handler) { pointerHandler_ = std::move(handler); }
  /// Handles the pending events; false once the user asked to close the window.
  bool pollEvents();
  /// Uploads the framebuffer and shows it.
  void present(const raster::Framebuffer& framebuffer);

 private:
  void handle(const SDL_Event& e);
  void pointer(PointerPhase phase, int id, Vec2 windowPoint);
  bool ensureTexture(int width, int height);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  int framebufferWidth_ = 0, framebufferHeight_ = 0;  // of the last frame shown (pointer mapping)
  bool videoStarted_ = false;
  bool closeRequested_ = false;
  PointerHandler pointerHandler_;
  FingerSlots fingers_;
};

}  // namespace kiosa
