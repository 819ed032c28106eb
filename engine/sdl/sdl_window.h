#pragma once
// The SDL2 window: shows the framebuffer through a streaming texture, letterboxed to keep its
// aspect ratio, and turns its input into the UI's input events (engine/ui/pointer_input.h), in
// screen points (framebuffer pixels, origin bottom-left, y up): mouse buttons as pointers
// kMouseLeftId, kMouseRightId and kMouseMiddleId (moves as the left one), touches as pointers
// 0, 1, ... (see FingerSlots; the mouse copies SDL makes of touches are dropped), the wheel as
// scrolls at the mouse, typed text, and the Backspace, Delete, Enter and Escape keys.
// Presenting waits for vertical sync where the renderer offers it; FramePacer covers the rest.
// The window holds SDL's video subsystem while it is open.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/raster/framebuffer.h"
#include "engine/sdl/finger_slots.h"
#include "engine/sdl/window_layout.h"
#include "engine/ui/pointer_input.h"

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

  using InputHandler = std::function<void(ui::InputEvent)>;
  /// Where input goes: a player's ui::PointerInput::push, typically.
  void setInputHandler(InputHandler handler) { inputHandler_ = std::move(handler); }
  /// Handles the pending events; false once the user asked to close the window.
  bool pollEvents();
  /// Uploads the framebuffer and shows it.
  void present(const raster::Framebuffer& framebuffer);

 private:
  void handle(const SDL_Event& e);
  void pointer(ui::InputEvent::Kind kind, int id, Vec2 windowPoint);
  void emit(ui::InputEvent e);
  bool ensureTexture(int width, int height);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  int framebufferWidth_ = 0, framebufferHeight_ = 0;  // of the last frame shown (pointer mapping)
  bool videoStarted_ = false;
  bool closeRequested_ = false;
  InputHandler inputHandler_;
  FingerSlots fingers_;
  Vec2 mouseScreen_;  // where the mouse last was, for wheel scrolls
};

}  // namespace kiosa
