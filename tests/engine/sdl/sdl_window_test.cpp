// The window and clipboard under SDL's "dummy" video driver, which needs no display.

#include "engine/sdl/sdl_window.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/player.h"
#include "engine/sdl/sdl_clipboard.h"
#include "engine/ui/event_data.h"

namespace kiosa {
namespace {

// Selects the driver through the environment, so the variable has to be set before a test opens a
// window or creates a clipboard.
class DummyVideo : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }

  // SDL_PushEvent takes a non-const pointer but copies the event into its queue, so the caller's
  // event may go out of scope. It returns 1 on success, and 0 when a filter dropped the event.
  static void push(const SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&e)), 1) << SDL_GetError(); }
  static SDL_Event mouseButton(uint32_t type, uint8_t button, int x, int y) {
    // Zeroes the whole union, so fields a test doesn't set, such as which, have a known value.
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
};

using Kind = ui::InputEvent::Kind;

/// The parts of an input event a window sets for pointers.
struct Pointer {
  Kind kind;
  int id;
  Vec2 position;
  bool operator==(const Pointer&) const = default;
};
Pointer pointerOf(const ui::InputEvent& e) { return {e.kind, e.pointerId, e.position}; }

TEST_F(DummyVideo, ShowsTheFramebufferAndTurnsMouseAndTouchIntoScreenPointers) {
  SdlWindow window;
  ASSERT_TRUE(window.open({"test", 90, 160, false}));
  EXPECT_EQ(window.windowSize(), (ViewRect{0, 0, 90, 160}));
  raster::Framebuffer fb(90, 160);
  fb.clear(raster::Rgba8{10, 20, 30, 255});
  // One odd pixel in the top-left corner: a flipped picture or swapped colour bytes would change
  // what is read back at index 0.
  fb.at(0, 0) = {250, 0, 0, 255};
  window.present(fb);

  SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(window.windowId()));
  ASSERT_NE(renderer, nullptr);
  std::vector<raster::Rgba8> shown(90 * 160);
  // The last argument is the row pitch in bytes: 90 pixels of 4 bytes each.
  ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shown.data(), 90 * 4), 0) << SDL_GetError();
  EXPECT_EQ(shown[0], (raster::Rgba8{250, 0, 0, 255})) << "rows top to bottom, bytes R, G, B, A";
  // Row 100, column 45 of a picture 90 pixels wide, well inside the background.
  EXPECT_EQ(shown[90 * 100 + 45], (raster::Rgba8{10, 20, 30, 255}));

  std::vector<ui::InputEvent> events;
  window.setInputHandler([&](ui::InputEvent e) { events.push_back(std::move(e)); });
  push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0));
  push(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 89, 159));
  // SDL marks mouse events it makes up from touches with this id. The finger event also arrives,
  // so passing both on would report one touch twice.
  SDL_Event touchAsMouse = mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5);
  touchAsMouse.button.which = SDL_TOUCH_MOUSEID;
  push(touchAsMouse);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 77;
  // SDL gives finger positions as fractions of the window: 0.5 of 90 is 45, and 0.25 of 160 is 40
  // from the top.
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  push(finger);
  // Pushed events wait in SDL's queue; the handler runs during this call.
  EXPECT_TRUE(window.pollEvents());
  ASSERT_EQ(events.size(), 3u) << "the mouse copy of a touch is dropped";
  EXPECT_EQ(pointerOf(events[0]), (Pointer{Kind::PointerDown, ui::kMouseLeftId, {0.5f, 159.5f}}));
  EXPECT_EQ(pointerOf(events[1]), (Pointer{Kind::PointerUp, ui::kMouseRightId, {89.5f, 0.5f}}));
  // The finger id 77 becomes pointer 0. Column 45 has its centre at 45.5, and 40 from the top
  // becomes 159.5 - 40 = 119.5 from the bottom.
  EXPECT_EQ(pointerOf(events[2]), (Pointer{Kind::PointerDown, 0, {45.5f, 119.5f}}));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_FALSE(window.pollEvents());
}

TEST_F(DummyVideo, InputReachesThePlayersPointerInputInTheNextFrame) {
  Player player;
  ui::PointerInput& input = player.system<ui::PointerInput>();
  SdlWindow window;
  ASSERT_TRUE(window.open({"test", 90, 160, false}));
  window.present(raster::Framebuffer(90, 160));
  std::vector<ui::InputEvent> texts;
  window.setInputHandler([&](ui::InputEvent e) {
    // Copied before the move below, which may leave e without its text.
    if (e.kind == Kind::Text || e.kind == Kind::Key) texts.push_back(e);
    input.push(std::move(e));
  });
  push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 60));
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  // The first character takes three bytes in UTF-8, so the text needs five with the "a" and the
  // terminator. snprintf keeps it within SDL's fixed array.
  std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "\u4F60a");
  push(typed);
  SDL_Event enter{};
  enter.type = SDL_KEYDOWN;
  enter.key.keysym.sym = SDLK_RETURN;
  push(enter);
  SDL_Event letter = enter;
  letter.key.keysym.sym = SDLK_q;  // typed text arrives as text, not as a key
  push(letter);
  SDL_Event plainV = enter;
  plainV.key.keysym.sym = SDLK_v;
  push(plainV);
  SDL_Event paste = plainV;
  paste.key.keysym.mod = KMOD_LCTRL;
  push(paste);
  SDL_Event home = enter;
  home.key.keysym.sym = SDLK_HOME;
  push(home);
  ASSERT_TRUE(window.pollEvents());
  EXPECT_FALSE(input.getMouseButton(0)) << "queued until the input phase";
  // The step runs the input phase, which takes the queued events; before it the button still reads
  // as up.
  player.step(1.0f / 60);
  EXPECT_TRUE(input.getMouseButtonDown(0));
  // The click at (30, 60) from the top left: x is 30 + 0.5, y is 160 - 60 - 0.5.
  EXPECT_EQ(input.mousePosition(), (Vec2{30.5f, 99.5f}));
  // Six text and key events went in; plain q and plain v produce nothing, which leaves four.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].text, "\u4F60a");
  EXPECT_EQ(texts[1].kind, Kind::Key);
  EXPECT_EQ(texts[1].key, ui::Key::Enter);
  EXPECT_EQ(texts[2].key, ui::Key::Paste) << "v alone is text; with Ctrl it pastes";
  EXPECT_EQ(texts[3].key, ui::Key::Home);
}

TEST_F(DummyVideo, TheClipboardRoundTripsText) {
  SdlClipboard clipboard;
  ASSERT_TRUE(clipboard.usesSystem());
  clipboard.setText("copied \u6587\u5B57");
  EXPECT_TRUE(clipboard.hasText());
  EXPECT_EQ(clipboard.text(), "copied \u6587\u5B57");
  // Setting an empty text counts as having no text.
  clipboard.setText("");
  EXPECT_FALSE(clipboard.hasText());
}

TEST(NoVideo, TheClipboardKeepsTextInTheProcessWhenVideoCannotStart) {
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  SdlClipboard clipboard;
  // The bad driver name is in force only while the constructor runs, so the clipboard has to
  // settle there whether it uses the system.
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_FALSE(clipboard.usesSystem());
  clipboard.setText("kept");
  EXPECT_EQ(clipboard.text(), "kept");

  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  SdlWindow window;
  EXPECT_FALSE(window.open({}));
  unsetenv("SDL_VIDEODRIVER");
  // A failed open leaves the window closed rather than half set up.
  EXPECT_FALSE(window.isOpen());
}

}  // namespace
}  // namespace kiosa
