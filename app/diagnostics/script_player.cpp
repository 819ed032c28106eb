/*
 * Plays the parsed actions frame by frame as left mouse button events. Each frame every track
 * moves its clock and runs what is due; the resulting events go into one shared queue with their
 * frame numbers, and those that have come due are pushed into PointerInput. No track starts an
 * action while events are queued, so gestures of different scripts do not mix and the queue stays
 * in frame order. An action that cannot run yet stays current and is tried again next frame.
 */
#include "app/diagnostics/script_player.h"

#include <algorithm>

#include "app/diagnostics/ui_probe.h"
#include "engine/core/log.h"
#include "engine/ui/event_data.h"

using Kind = kiosa::ui::InputEvent::Kind;
using Verb = ScriptAction::Verb;

void ScriptPlayer::add(InputScript script) {
  for (const std::string& line : script.problems) kiosa::Log::error(line);
  // The good lines are played even so; the flag is never cleared.
  failed_ = failed_ || !script.problems.empty();
  tracks_.push_back({std::move(script)});
}

bool ScriptPlayer::idle() const {
  return events_.empty() &&
         std::all_of(tracks_.begin(), tracks_.end(), [](const Track& t) { return t.next >= t.script.actions.size(); });
}

void ScriptPlayer::finish() {
  for (const Track& track : tracks_) {
    // Only an action that was tried and put off has waited above 0; actions that never came due
    // are not reported.
    if (track.next >= track.script.actions.size() || track.waited == 0) continue;
    const ScriptAction& action = track.script.actions[track.next];
    std::string why;
    if (action.verb == Verb::Wait)
      why = "window " + action.window + " had not opened when the run ended";
    else if (!resolveTarget(action.target, player_, why))
      why += " (the run ended while it waited)";
    else
      why = "the run ended before the action ran";
    problem(track, action, why);
  }
}

void ScriptPlayer::beforeFrame() {
  ++frame_;
  for (Track& track : tracks_) advance(track);
  kiosa::ui::PointerInput& input = player_.system<kiosa::ui::PointerInput>();
  while (!events_.empty() && events_.front().frame <= frame_) {
    input.push(std::move(events_.front().event));
    events_.pop_front();
  }
}

void ScriptPlayer::advance(Track& track) {
  const bool waiting = track.next < track.script.actions.size() &&
                       track.script.actions[track.next].verb == Verb::Wait && track.waited > 0;
  // With a wait at frame 10 and "+5" after it, the clock stays at 10 until the window opens, so
  // the next action runs 5 frames after that. Waiting for a target does not stop the clock.
  if (!waiting) ++track.clock;  // a wait stops the script's clock
  // The pointer is busy until the previous action's events have been queued.
  const bool pointerBusy = !events_.empty() && events_.back().frame >= frame_;
  while (track.next < track.script.actions.size() && !pointerBusy) {
    const ScriptAction& action = track.script.actions[track.next];
    // Actions run strictly in list order, so one that is not due holds back those after it, even
    // if their frame is lower.
    if (action.frame > track.clock || frame_ - track.lastFire < action.gap) return;
    if (!run(track, action)) return;
    track.waited = 0;
    ++track.next;
    if (!events_.empty()) return;  // the next action waits for these events
  }
}

bool ScriptPlayer::run(Track& track, const ScriptAction& action) {
  if (action.verb == Verb::Wait) {
    const std::vector<std::string> open = openWindowNames();
    if (std::find(open.begin(), open.end(), action.window) != open.end()) return true;
    // Returning true also means giving up: after the problem is logged, the caller moves on to the
    // next action.
    if (++track.waited <= kWaitLimit) return false;
    problem(track, action, "window " + action.window + " did not open within " + std::to_string(kWaitLimit) + " frames");
    return true;
  }
  if (action.verb == Verb::Release) {
    queue(Kind::PointerUp, pointer_, frame_);
    return true;
  }
  std::string why;
  std::optional<kiosa::Vec2> at = resolveTarget(action.target, player_, why);
  std::optional<kiosa::Vec2> to;
  // Both ends are resolved before the button goes down, so a missing end never leaves a half-done
  // drag.
  if (at && action.verb == Verb::Drag) to = resolveTarget(action.to, player_, why);
  if (!at || (action.verb == Verb::Drag && !to)) {
    // With patience 0 the first miss fails; with 600 the action is put off 600 times and fails at
    // the next miss.
    if (++track.waited <= action.patience) return false;
    if (action.patience > 0) why += " (not drawn within " + std::to_string(action.patience) + " frames)";
    problem(track, action, why);
    return true;
  }
  track.lastFire = frame_;
  switch (action.verb) {
    case Verb::Tap:
      queue(Kind::PointerMove, *at, frame_);
      queue(Kind::PointerDown, *at, frame_);
      // The release comes one frame later, so that the press and the release are seen in different
      // frames.
      queue(Kind::PointerUp, *at, frame_ + 1);
      break;
    case Verb::Press:
      queue(Kind::PointerMove, *at, frame_);
      queue(Kind::PointerDown, *at, frame_);
      break;
    case Verb::Move:
      queueMoves(*at, action.steps, frame_);
      break;
    case Verb::Drag: {
      queue(Kind::PointerMove, *at, frame_);
      queue(Kind::PointerDown, *at, frame_);
      // With 10 steps and the press in frame 50, the moves fall in frames 51 to 60 and the release
      // in 61.
      const int64_t after = queueMoves(*to, action.steps, frame_ + 1);
      queue(Kind::PointerUp, *to, after);
      break;
    }
    case Verb::Release:
    case Verb::Wait:
      break;
  }
  return true;
}

void ScriptPlayer::problem(const Track& track, const ScriptAction& action, const std::string& text) {
  kiosa::Log::error("input script " + track.script.file + ":" + std::to_string(action.line) + ": " + text);
  failed_ = true;
}

void ScriptPlayer::queue(Kind kind, kiosa::Vec2 at, int64_t frame) {
  kiosa::ui::InputEvent e;
  e.kind = kind;
  e.pointerId = kiosa::ui::kMouseLeftId;
  e.position = at;
  events_.push_back({frame, std::move(e)});
  // Updated on queueing, not on delivery, so that the next moves or release start from where this
  // event ends.
  pointer_ = at;
}

int64_t ScriptPlayer::queueMoves(kiosa::Vec2 to, int steps, int64_t frame) {
  // A copy, because queue() changes pointer_ in the loop. From x 0 to 100 in 4 steps the moves go
  // to 25, 50, 75 and 100.
  const kiosa::Vec2 from = pointer_;
  for (int i = 1; i <= steps; ++i) {
    const float t = float(i) / float(steps);
    queue(Kind::PointerMove, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, frame++);
  }
  return frame;
}
