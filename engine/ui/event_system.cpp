/*
 * Turns raw input events into calls on the event interfaces. PointerInput delivers each event to
 * handle, which fetches the pointer's stored data and runs the press, move, release or scroll
 * step; each step casts for the object under the pointer before it calls handlers. Press, drag and
 * hover state stays in that data between events, held as handles because the objects may be gone
 * by the next one. Text and keys bypass the pointers and go to the selected object.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/event_dispatch.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/ui_system.h"

namespace kiosa::ui {
namespace {
constexpr double kMultiClickSeconds = 0.3;

PointerButton buttonOf(int pointerId) {
  return pointerId == kMouseRightId ? PointerButton::Right
         : pointerId == kMouseMiddleId ? PointerButton::Middle
                                       : PointerButton::Left;
}

bool isAncestorOrSelf(const SceneObject* ancestor, const SceneObject* o) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}
}  // namespace

EventSystem::EventSystem(Player& player) : player_(player), input_(player.system<PointerInput>()) {
  input_.setSink([this](const InputEvent& e) { handle(e); });
}

EventSystem::~EventSystem() {
  // The sink captures this object, so it must be removed here. The input system may already be
  // gone, so it is looked up rather than reached through input_.
  if (PointerInput* in = player_.findSystem<PointerInput>()) in->setSink(nullptr);
}

EventSystem& EventSystem::get() { return Player::current().system<EventSystem>(); }

EventSystem* EventSystem::find() {
  Player* p = Player::currentOrNull();
  return p ? p->findSystem<EventSystem>() : nullptr;
}

void EventSystem::raycastAll(Vec2 screen, std::vector<RaycastResult>& out) {
  UiSystem& ui = UiSystem::get();
  ui.refreshCanvases();
  // The qualifier names the namespace, because lookup before :: ignores the local variable.
  // Unqualified, the name would find this member function instead.
  ui::raycastAll(ui, screen, out);
}

RaycastResult EventSystem::raycast(Vec2 screen) {
  // hits_ is a scratch list refilled by each cast, so the front result is returned by value.
  raycastAll(screen, hits_);
  return hits_.empty() ? RaycastResult{} : hits_.front();
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::isPointerOverGameObject(int pointerId) const {
  const PointerEventData* d = pointer(pointerId);
  return d && d->pointerCurrentRaycast.valid();
}

void EventSystem::setSelectedGameObject(SceneObject* object) {
  SceneObject* old = selected_.get();
  if (old == object) return;
  selected_ = object;
  if (old) execute<IDeselectHandler>(old, "OnDeselect", [](IDeselectHandler& h) { h.onDeselect(); });
  // A deselect handler may have selected something else; that choice then stands and this object
  // gets no select call.
  if (object && selected_.get() == object)
    execute<ISelectHandler>(object, "OnSelect", [](ISelectHandler& h) { h.onSelect(); });
}

PointerEventData& EventSystem::data(int pointerId) {
  // Creates the entry on a pointer's first event. Later events reuse it with its press and hover
  // state, and only the used flag is cleared.
  PointerEventData& d = pointers_[pointerId];
  d.pointerId = pointerId;
  d.button = buttonOf(pointerId);
  d.reset();
  return d;
}

void EventSystem::handle(const InputEvent& e) {
  if (!enabled_) return;
  switch (e.kind) {
    case InputEvent::Kind::PointerDown: {
      PointerEventData& d = data(e.pointerId);
      d.delta = e.position - d.position;
      d.position = e.position;
      return pointerDown(d);
    }
    case InputEvent::Kind::PointerMove:
    case InputEvent::Kind::PointerUp:
    case InputEvent::Kind::PointerCancel: {
      PointerEventData& d = data(e.pointerId);
      // A release at a new position first runs as a move, so drag handlers get the final position
      // before the up and end-drag calls.
      if (e.position != d.position || e.kind == InputEvent::Kind::PointerMove) {
        d.delta = e.position - d.position;
        d.position = e.position;
        pointerMove(d);
      }
      if (e.kind != InputEvent::Kind::PointerMove) pointerUp(d, e.kind == InputEvent::Kind::PointerCancel);
      return;
    }
    case InputEvent::Kind::Scroll: return scroll(e);
    case InputEvent::Kind::Text:
    case InputEvent::Kind::Key: return typed(e);
  }
}

void EventSystem::refreshCurrent(PointerEventData& d) {
  d.pointerCurrentRaycast = raycast(d.position);
}

// hovered runs from outermost to innermost, so the reverse pass exits children before parents.
// Moving between two buttons in one panel exits the first and enters the second, while the panel
// stays entered.
void EventSystem::updateHover(PointerEventData& d, SceneObject* now) {
  SceneObject* before = d.pointerEnter.get();
  if (before == now) return;
  // Exit the objects no longer under the pointer, up to the first one shared with the new path.
  for (auto it = d.hovered.rbegin(); it != d.hovered.rend(); ++it) {
    SceneObject* o = it->get();
    if (!o || (now && isAncestorOrSelf(o, now))) continue;
    execute<IPointerExitHandler>(o, "OnPointerExit", [&](IPointerExitHandler& h) { h.onPointerExit(d); });
  }
  std::erase_if(d.hovered, [&](const Handle<SceneObject>& h) { return !h.get() || !now || !isAncestorOrSelf(h.get(), now); });
  d.pointerEnter = now;
  if (!now) return;
  // Enter the new object and its ancestors that were not under the pointer yet, outermost first.
  std::vector<SceneObject*> path;
  for (SceneObject* o = now; o; o = o->parent()) {
    const bool known = std::any_of(d.hovered.begin(), d.hovered.end(), [o](const auto& h) { return h.get() == o; });
    // Its ancestors were entered along with it, so the climb can stop.
    if (known) break;
    path.push_back(o);
  }
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    d.hovered.emplace_back(*it);
    execute<IPointerEnterHandler>(*it, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.onPointerEnter(d); });
  }
}

void EventSystem::pointerDown(PointerEventData& d) {
  refreshCurrent(d);
  SceneObject* hit = d.pointerCurrentRaycast.gameObject.get();
  updateHover(d, hit);
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  d.eligibleForClick = true;
  d.dragging = false;
  d.useDragThreshold = true;
  // Enter and exit handlers above saw the movement; down handlers see none.
  d.delta = {};

  // Pressing elsewhere drops the selection; a selectable takes it again in its down handler.
  if (receiverOf<ISelectHandler>(hit) != selected_.get()) setSelectedGameObject(nullptr);

  SceneObject* press =
      executeHierarchy<IPointerDownHandler>(hit, "OnPointerDown", [&](IPointerDownHandler& h) { h.onPointerDown(d); });
  // Without a down receiver the click receiver counts as pressed, so an object that only handles
  // clicks still gets them.
  if (!press) press = receiverOf<IPointerClickHandler>(hit);
  const double now = player_.time().unscaledTime;
  // Timed from press to press in unscaled time: presses at 10.0 and 10.2 seconds on one object
  // count 2, and a third at 10.6 starts again at 1.
  if (press && press == d.lastPress.get() && now - d.clickTime < kMultiClickSeconds) {
    ++d.clickCount;
  } else {
    d.clickCount = 1;
  }
  d.clickTime = now;
  d.pointerPress = press;
  d.rawPointerPress = hit;
  d.pointerDrag = receiverOf<IDragHandler>(hit);
  if (SceneObject* drag = d.pointerDrag.get())
    execute<IInitializePotentialDragHandler>(drag, "OnInitializePotentialDrag",
                                             [&](IInitializePotentialDragHandler& h) { h.onInitializePotentialDrag(d); });
}

void EventSystem::pointerMove(PointerEventData& d) {
  refreshCurrent(d);
  const bool pressed = d.pointerPress.get() || d.pointerDrag.get() || d.rawPointerPress.get();
  const bool mouse = d.pointerId < 0;
  // A mouse pointer hovers without a press, a finger only while it holds one.
  if (mouse || pressed) updateHover(d, d.pointerCurrentRaycast.gameObject.get());
  SceneObject* drag = d.pointerDrag.get();
  if (!drag) return;
  if (!d.dragging) {
    const float moved = (d.position - d.pressPosition).sqrLength();
    // Lengths are compared squared. With a threshold of 10, a move of (6, 8) gives 100, which is
    // not below 100, so the drag begins.
    if (d.useDragThreshold && moved < dragThreshold_ * dragThreshold_) return;
    execute<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.onBeginDrag(d); });
    d.dragging = true;
  }
  // A drag taken by another object than the press cancels the press: no click will follow.
  if (SceneObject* press = d.pointerPress.get(); press && press != drag) {
    execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.onPointerUp(d); });
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
  }
  // Asked for again, because the handlers above may have destroyed or replaced the drag object.
  if (SceneObject* target = d.pointerDrag.get())
    execute<IDragHandler>(target, "OnDrag", [&](IDragHandler& h) { h.onDrag(d); });
}

// A cancel still sends up and, during a drag, end drag, so receivers can finish what they began;
// click and drop are withheld.
void EventSystem::pointerUp(PointerEventData& d, bool cancelled) {
  refreshCurrent(d);
  SceneObject* hit = d.pointerCurrentRaycast.gameObject.get();
  SceneObject* press = d.pointerPress.get();
  if (press) execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.onPointerUp(d); });
  // The object under the release must resolve to the very object that took the press, so a button
  // pressed and then left gets up but no click.
  if (!cancelled && press && d.eligibleForClick && receiverOf<IPointerClickHandler>(hit) == press)
    execute<IPointerClickHandler>(press, "OnPointerClick", [&](IPointerClickHandler& h) { h.onPointerClick(d); });
  if (!cancelled && d.dragging)
    executeHierarchy<IDropHandler>(hit, "OnDrop", [&](IDropHandler& h) { h.onDrop(d); });
  if (d.dragging)
    if (SceneObject* drag = d.pointerDrag.get())
      execute<IEndDragHandler>(drag, "OnEndDrag", [&](IEndDragHandler& h) { h.onEndDrag(d); });
  // Null when a drag on another object took over the press, so the next press counts as a first
  // click.
  d.lastPress = press;
  d.eligibleForClick = false;
  d.dragging = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.pointerDrag = nullptr;
  if (d.pointerId >= 0) updateHover(d, nullptr);  // a lifted finger is over nothing
}

void EventSystem::scroll(const InputEvent& e) {
  // The wheel shares the left mouse button's data, and so its hover state.
  PointerEventData& d = data(kMouseLeftId);
  d.position = e.position;
  d.scrollDelta = e.scroll;
  refreshCurrent(d);
  updateHover(d, d.pointerCurrentRaycast.gameObject.get());
  executeHierarchy<IScrollHandler>(d.pointerCurrentRaycast.gameObject.get(), "OnScroll",
                                   [&](IScrollHandler& h) { h.onScroll(d); });
  // Cleared so that later events of this pointer do not carry an old scroll.
  d.scrollDelta = {};
}

// Calls receivers on the selected object itself; ancestors are not searched, and without a
// selection the input is dropped.
void EventSystem::typed(const InputEvent& e) {
  SceneObject* target = selected_.get();
  if (!target) return;
  execute<ITextInputHandler>(target, e.kind == InputEvent::Kind::Text ? "OnTextInput" : "OnKey",
                             [&](ITextInputHandler& h) {
                               if (e.kind == InputEvent::Kind::Text) h.onTextInput(e.text);
                               else h.onKey(e.key);
                             });
}

}  // namespace kiosa::ui
