/*
 * Turns queued input events into per-frame mouse and touch state. In the input phase the hook
 * first clears what belonged to the previous frame, then applies the queue in order: negative
 * pointer ids go to the mouse buttons, others to the touch list. An event that fits the current
 * state is passed on to the sink; one that does not, such as a release without a press, is
 * dropped. The queries then read the stored state until the next input phase.
 */
#include "engine/ui/pointer_input.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/ui/event_data.h"

namespace kiosa::ui {
namespace {
// An id that is neither left nor right maps to button 2, so the result is a valid index into
// mouse_.
int buttonOf(int pointerId) { return pointerId == kMouseLeftId ? 0 : pointerId == kMouseRightId ? 1 : 2; }
}  // namespace

PointerInput::PointerInput(Player& player) : player_(player) {
  hook_ = player_.addHook(FramePhase::Input, [this] { inputPhase(); }, -100);
}

// The hook captures `this`, so it must not outlive the object.
PointerInput::~PointerInput() { player_.removeHook(hook_); }

PointerInput& PointerInput::get() { return Player::current().system<PointerInput>(); }

void PointerInput::push(InputEvent event) { queue_.push_back(std::move(event)); }

bool PointerInput::getMouseButton(int button) const {
  if (button < 0 || button > 2) return false;
  return mouse_[static_cast<size_t>(button)].held || (button == 0 && touchButton_.held);
}
bool PointerInput::getMouseButtonDown(int button) const {
  if (button < 0 || button > 2) return false;
  return mouse_[static_cast<size_t>(button)].down || (button == 0 && touchButton_.down);
}
bool PointerInput::getMouseButtonUp(int button) const {
  if (button < 0 || button > 2) return false;
  return mouse_[static_cast<size_t>(button)].up || (button == 0 && touchButton_.up);
}

Touch PointerInput::touch(int index) const {
  if (index < 0 || index >= touchCount()) return {};
  return touches_[static_cast<size_t>(index)];
}

Touch* PointerInput::findTouch(int id) {
  // Finished touches stay listed until the next frame. Skipping them lets a finger id that lifts
  // and lands again within one frame start a new entry.
  for (Touch& t : touches_)
    if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  return nullptr;
}

int PointerInput::activeTouches() const {
  return static_cast<int>(std::count_if(touches_.begin(), touches_.end(), [](const Touch& t) {
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
  }));
}

void PointerInput::inputPhase() {
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  for (Button& b : mouse_) b.down = b.up = false;
  touchButton_.down = touchButton_.up = false;

  applying_.clear();
  applying_.swap(queue_);  // events queued while these are handled wait for the next frame
  // State is updated before the sink runs, so a handler that queries the buttons sees its own
  // event applied, but not the later ones of the batch.
  for (const InputEvent& e : applying_)
    if (apply(e) && sink_) guarded("Input event", [&] { sink_(e); });
  applying_.clear();
}

bool PointerInput::apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::Text:
    case InputEvent::Kind::Key: return true;
    case InputEvent::Kind::Scroll: mousePosition_ = e.position; return true;
    default: return e.pointerId < 0 ? applyMouse(e) : applyTouch(e);
  }
}

bool PointerInput::applyMouse(const InputEvent& e) {
  Button& b = mouse_[static_cast<size_t>(buttonOf(e.pointerId))];
  mousePosition_ = e.position;
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
      if (b.held) return false;
      // A press and release in one frame leave down and up both set with held false, so a quick
      // click is still seen.
      b.held = b.down = true;
      return true;
    case InputEvent::Kind::PointerUp:
    case InputEvent::Kind::PointerCancel:
      if (!b.held) return false;
      b.held = false;
      b.up = true;
      return true;
    default: return true;  // moves count with or without a button held (hover)
  }
}

bool PointerInput::applyTouch(const InputEvent& e) {
  Touch* t = findTouch(e.pointerId);
  switch (e.kind) {
    case InputEvent::Kind::PointerDown: {
      if (t) return false;
      if (!multiTouch_ && activeTouches() > 0) return false;
      // Taken before the new touch is added, which would make the count at least 1.
      const bool first = activeTouches() == 0;
      touches_.push_back({e.pointerId, e.position, {}, TouchPhase::Began});
      if (first) touchButton_.held = touchButton_.down = true;
      break;
    }
    case InputEvent::Kind::PointerMove:
      if (!t) return false;
      // Several moves in a frame add up: from x 10 to 14 and then 11 gives 4 - 3 = 1.
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      // A touch that lands and moves in the same frame keeps Began, so its start is not lost.
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      break;
    case InputEvent::Kind::PointerUp:
    case InputEvent::Kind::PointerCancel:
      if (!t) return false;
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      t->phase = e.kind == InputEvent::Kind::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
      // The phase was set above, so this finger no longer counts, and the button is released with
      // the last one.
      if (activeTouches() == 0) {
        touchButton_.held = false;
        touchButton_.up = true;
      }
      break;
    default: return true;
  }
  // The mouse position follows the oldest touch in the list, even if another finger caused the
  // event or that touch ended this frame.
  if (!touches_.empty()) mousePosition_ = touches_.front().position;
  return true;
}

}  // namespace kiosa::ui
