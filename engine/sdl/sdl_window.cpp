/*
 * Builds a window, its renderer and one texture, and takes them down together: open() creates the
 * window and renderer in order, and close() undoes whatever exists, so failed opens and the
 * destructor share it. Each frame, present() records the framebuffer's size, which pointer() needs
 * to map window points to screen points. pollEvents() drains SDL's queue through handle(), which
 * turns events into ui::InputEvent values and hands them on through emit().
 */
#include "engine/sdl/sdl_window.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/ui/event_data.h"

namespace kiosa {

namespace {

bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

using Kind = ui::InputEvent::Kind;

int mouseId(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_RIGHT: return ui::kMouseRightId;
    case SDL_BUTTON_MIDDLE: return ui::kMouseMiddleId;
    default: return ui::kMouseLeftId;
  }
}

/// The UI's key for an SDL key and its modifiers, or false for keys the UI does not take.
bool uiKey(SDL_Keycode code, uint16_t mods, ui::Key& key) {
  switch (code) {
    case SDLK_LEFT: key = ui::Key::Left; return true;
    case SDLK_RIGHT: key = ui::Key::Right; return true;
    case SDLK_HOME: key = ui::Key::Home; return true;
    case SDLK_END: key = ui::Key::End; return true;
    case SDLK_v:
      // V without Ctrl or the GUI key is refused here because its character arrives separately as
      // SDL_TEXTINPUT; taking both would act on one press twice.
      if (!(mods & (KMOD_CTRL | KMOD_GUI))) return false;
      key = ui::Key::Paste;
      return true;
    case SDLK_BACKSPACE: key = ui::Key::Backspace; return true;
    case SDLK_DELETE: key = ui::Key::Delete; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = ui::Key::Enter; return true;
    case SDLK_ESCAPE: key = ui::Key::Escape; return true;
    default: return false;
  }
}

void logSdlFailure(const char* what) { Log::error(std::string("kiosa : ") + what + ": " + SDL_GetError()); }

}  // namespace

bool displayConfigured() { return envSet("SDL_VIDEODRIVER") || envSet("DISPLAY") || envSet("WAYLAND_DISPLAY"); }

SdlWindow::~SdlWindow() { close(); }

bool SdlWindow::open(const WindowOptions& options) {
  close();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    logSdlFailure("no window, SDL video did not start");
    return false;
  }
  // Set only after a successful start, so that close() stops the subsystem exactly as often as
  // open() started it, also on the failure paths below.
  videoStarted_ = true;
  ViewRect size{0, 0, options.width, options.height};
  SDL_Rect usable;
  // When the usable bounds cannot be read, the window keeps the size asked for.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
    size = windowSizeFor(options.width, options.height, usable.w, usable.h);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                             size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    logSdlFailure("no window, SDL could not create it");
    close();
    return false;
  }
  // SDL applies this hint when a texture is created, so it has to be set before present() first
  // reaches ensureTexture().
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (options.vsync) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  // Reached both when vsync is not wanted and when the vsync renderer could not be created, so a
  // missing vsync does not stop the window from opening.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    logSdlFailure("no window, SDL could not create a renderer");
    close();
    return false;
  }
  closeRequested_ = false;
  return true;
}

void SdlWindow::close() {
  // Children go before their owners: destroying the renderer also frees its textures, so the
  // texture pointer would dangle if it came second. The pointers are then cleared, which makes a
  // repeated close() harmless.
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  textureWidth_ = textureHeight_ = 0;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

uint32_t SdlWindow::windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

ViewRect SdlWindow::windowSize() const {
  ViewRect r;
  if (window_) SDL_GetWindowSize(window_, &r.width, &r.height);
  return r;
}

bool SdlWindow::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  // The flag stays set until the next successful open(), so later polls keep returning false.
  return !closeRequested_;
}

void SdlWindow::handle(const SDL_Event& e) {
  const ViewRect size = windowSize();
  switch (e.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      break;
    case SDL_WINDOWEVENT:
      // SDL_QUIT normally comes only when the last window closes, so a close of this window is
      // also recognised by its id while others stay open.
      if (e.window.event == SDL_WINDOWEVENT_CLOSE && e.window.windowID == windowId()) closeRequested_ = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
      pointer(e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp, mouseId(e.button.button),
              {float(e.button.x), float(e.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      pointer(Kind::PointerMove, ui::kMouseLeftId, {float(e.motion.x), float(e.motion.y)});
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // A flipped wheel reports negated amounts; multiplying by -1 restores the usual sign, so a
      // preciseY of -1 becomes 1.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      ui::InputEvent scroll;
      scroll.kind = Kind::Scroll;
      scroll.pointerId = ui::kMouseLeftId;
      scroll.position = mouseScreen_;
      scroll.scroll = {e.wheel.preciseX * flip, e.wheel.preciseY * flip};
      emit(std::move(scroll));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window, while the mouse uses points.
      // Scaling puts both in the same units: 0.5 in a window 720 points wide becomes 360.
      const Vec2 at{e.tfinger.x * float(size.width), e.tfinger.y * float(size.height)};
      if (e.type == SDL_FINGERDOWN) pointer(Kind::PointerDown, fingers_.press(e.tfinger.fingerId), at);
      else if (e.type == SDL_FINGERUP) {
        // A finger without a slot gives a negative id and is skipped, here and for motion, so no
        // release or move is sent for a touch that was not pressed.
        if (const int id = fingers_.release(e.tfinger.fingerId); id >= 0) pointer(Kind::PointerUp, id, at);
      } else if (const int id = fingers_.find(e.tfinger.fingerId); id >= 0) {
        pointer(Kind::PointerMove, id, at);
      }
      break;
    }
    case SDL_TEXTINPUT: {
      ui::InputEvent text;
      text.kind = Kind::Text;
      text.text = e.text.text;
      emit(std::move(text));
      break;
    }
    case SDL_KEYDOWN: {
      ui::InputEvent key;
      key.kind = Kind::Key;
      if (uiKey(e.key.keysym.sym, e.key.keysym.mod, key.key)) emit(std::move(key));
      break;
    }
    default:
      break;
  }
}

void SdlWindow::pointer(Kind kind, int id, Vec2 windowPoint) {
  if (framebufferWidth_ <= 0) return;  // nothing shown yet: no screen to point at
  const ViewRect size = windowSize();
  // The same fit as in present(), but in window points, because that is the unit of the events. On
  // a high-density display the renderer's output has more pixels than the window has points, so
  // the two rectangles can differ in size.
  const ViewRect view = fitInside(framebufferWidth_, framebufferHeight_, size.width, size.height);
  ui::InputEvent e;
  e.kind = kind;
  e.pointerId = id;
  e.position = windowToScreen(windowPoint, view, framebufferWidth_, framebufferHeight_);
  // Touch ids start at 0, so this test keeps touches from moving the point that wheel scrolls use.
  if (id < 0) mouseScreen_ = e.position;
  emit(std::move(e));
}

void SdlWindow::emit(ui::InputEvent e) {
  if (inputHandler_) inputHandler_(std::move(e));
}

bool SdlWindow::ensureTexture(int width, int height) {
  // The texture is reused while the frame size stays the same. If creation fails, the stored size
  // becomes 0 and the next present() tries again.
  if (texture_ && textureWidth_ == width && textureHeight_ == height) return true;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
  textureWidth_ = texture_ ? width : 0;
  textureHeight_ = texture_ ? height : 0;
  if (!texture_) logSdlFailure("the frame texture could not be created");
  return texture_ != nullptr;
}

void SdlWindow::present(const raster::Framebuffer& fb) {
  if (!renderer_ || fb.empty() || !ensureTexture(fb.width(), fb.height())) return;
  framebufferWidth_ = fb.width();
  framebufferHeight_ = fb.height();
  // The last argument is the length of a row in bytes, at 4 bytes per RGBA pixel: 2880 for a frame
  // 720 pixels wide.
  SDL_UpdateTexture(texture_, nullptr, fb.pixels().data(), fb.width() * 4);
  int outWidth = 0, outHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outWidth, &outHeight);
  const ViewRect view = fitInside(fb.width(), fb.height(), outWidth, outHeight);
  const SDL_Rect destination{view.x, view.y, view.width, view.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // The clear paints the bars: the copy below covers only the fitted rectangle, and the back
  // buffer's old contents are not guaranteed after a present.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &destination);
  SDL_RenderPresent(renderer_);
}

}  // namespace kiosa
