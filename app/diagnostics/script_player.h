#pragma once
// Plays input scripts into the player's PointerInput as the window's left mouse button: one
// event per frame, queued before the frame is stepped. Several scripts (the file, --tap, a demo's
// clicks) play side by side, each on its own clock and sharing the one pointer. A line that does
// not parse or whose target is not there is logged "input script FILE:LINE: <problem>" and
// skipped; failed() then tells the run to end with its input-script exit code.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/diagnostics/input_script.h"
#include "engine/core/player.h"
#include "engine/ui/pointer_input.h"

class ScriptPlayer {
 public:
  static constexpr int kWaitLimit = 36000;

  explicit ScriptPlayer(kiosa::Player& player) : player_(player) {}

  /// Logs the script's parse problems and plays its actions from the next frame.
  void add(InputScript script);
  /// Call before each frame is stepped: runs the actions that are due and queues this frame's event.
  void beforeFrame();
  /// A line or a target failed.
  bool failed() const { return failed_; }
  /// Nothing left to play.
  bool idle() const;
  /// Call once after the last frame: an action still waiting for its target or window fails.
  void finish();

 private:
  struct Track {
    InputScript script;
    size_t next = 0;
    int64_t clock = 0;
    int waited = 0;       // frames the current action has waited (a window, a target)
    int64_t lastFire = -1000000;
  };
  struct Timed {
    int64_t frame;
    kiosa::ui::InputEvent event;
  };

  void advance(Track& track);
  /// Runs the action; false when it must be tried again next frame.
  bool run(Track& track, const ScriptAction& action);
  void problem(const Track& track, const ScriptAction& action, const std::string& text);
  void queue(kiosa::ui::InputEvent::Kind kind, kiosa::Vec2 at, int64_t frame);
  /// Moves from the pointer's place to `to` in `steps` frames from `frame`; the frame after.
  int64_t queueMoves(kiosa::Vec2 to, int steps, int64_t frame);

  kiosa::Player& player_;
  std::vector<Track> tracks_;
  std::deque<Timed> events_;
  int64_t frame_ = 0;
  kiosa::Vec2 pointer_;  // where the queued events leave the pointer
  bool failed_ = false;
};
