/*
 * Feeds made-up pointer input through the UI and checks who receives it. Most tests put buttons
 * and probes on canvases with raycasters, then tap, drag or scroll with the injector. Buttons add
 * their names to a list of clicks, while probes write their events to a shared journal, so both
 * the receiver and the order can be compared. The last tests skip the receivers for the most part
 * and read the state of buttons and touches frame by frame; there, injected input shows only after
 * a frame has run.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/input_injector.h"
#include "engine/ui/mask.h"
#include "tests/engine/ui/pointer_probe.h"
#include "tests/engine/ui/ui_fixture.h"

namespace kiosa::ui::test {
namespace {

class Events : public UiFixture {
 protected:
  // The fixture's canvas needs a raycaster before anything on it can be hit.
  Events() { canvasObject->addComponent<GraphicRaycaster>(); }
  Button* button(const std::string& name, Rect screenRect, SceneObject* parent = nullptr) {
    SceneObject* o = screenNode(name, screenRect, parent);
    o->addComponent<Image>();
    auto* b = o->addComponent<Button>();
    // The name is captured by value because the listener runs long after this call has returned.
    b->onClick().addListener([this, name] { clicks.push_back(name); });
    return b;
  }
  // Probes made here write to the same journal, so events of different objects appear in the order
  // they happened.
  PointerProbe* probe(const std::string& name, Rect screenRect, SceneObject* parent = nullptr) {
    SceneObject* o = screenNode(name, screenRect, parent);
    o->addComponent<Image>();
    return o->addComponent<PointerProbe>(journal, name);
  }
  // Makes a separate root canvas with its own raycaster, so that its sorting order decides against
  // the other canvases rather than its place in a tree.
  Canvas* overlay(const std::string& name, int order) {
    SceneObject* o = SceneObject::create<RectTransform>(name);
    auto* c = o->addComponent<Canvas>();
    c->setSortingOrder(order);
    o->addComponent<GraphicRaycaster>();
    return c;
  }
  InputInjector input{player};
  std::vector<std::string> clicks;
  Journal journal;
};

TEST_F(Events, AClickReachesTheTopmostTargetBySortingOrder) {
  Canvas* high = overlay("high", 10);
  Canvas* low = overlay("low", 5);
  button("on-high", {100, 100, 100, 100}, &high->gameObject());
  button("on-low", {100, 100, 100, 100}, &low->gameObject());
  // Both buttons cover the same square. The lower canvas was made later, so creation order alone
  // would pick the wrong one.
  input.tap({150, 150});
  EXPECT_EQ(clicks, (std::vector<std::string>{"on-high"}));
  low->setSortingOrder(20);
  input.tap({150, 150});
  EXPECT_EQ(clicks, (std::vector<std::string>{"on-high", "on-low"}));
  input.tap({250, 250});  // nothing there
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(Events, WithinACanvasTheLaterSiblingIsOnTop) {
  button("first", {0, 0, 200, 200});
  button("second", {100, 100, 200, 200});
  // The buttons overlap from 100 to 200, so (150, 150) is a contest between them, while (50, 50)
  // lies on the first alone.
  input.tap({150, 150});
  input.tap({50, 50});
  EXPECT_EQ(clicks, (std::vector<std::string>{"second", "first"}));
}

TEST_F(Events, AFullScreenImageAboveAButtonBlocksIt) {
  button("btn", {100, 100, 100, 100});
  Image* cover = screenNode("cover", {0, 0, 800, 600})->addComponent<Image>();
  cover->setColor(Color::clear());  // invisible, still takes the hit
  input.tap({150, 150});
  EXPECT_TRUE(clicks.empty());
  cover->setRaycastTarget(false);
  input.tap({150, 150});
  // Turned on again so that the next tap gets through because of the group and not because of the
  // image's own flag.
  cover->setRaycastTarget(true);
  cover->gameObject().addComponent<CanvasGroup>()->setBlocksRaycasts(false);
  input.tap({150, 150});
  // Two clicks for three taps: the first was swallowed by the cover, and the other two each passed
  // it by a different setting.
  EXPECT_EQ(clicks, (std::vector<std::string>{"btn", "btn"}));
}

TEST_F(Events, AMaskClipsTheHitTest) {
  SceneObject* viewport = screenNode("viewport", {100, 100, 100, 100});
  viewport->addComponent<RectMask2D>();
  // On the screen the row covers x from 100 to 400 and y from 150 to 250, but the viewport ends at
  // 200 on both axes.
  button("row", {0, 50, 300, 100}, viewport);  // sticks out above and to the right
  input.tap({250, 160});  // on the row, outside the viewport
  EXPECT_TRUE(clicks.empty());
  input.tap({150, 160});
  EXPECT_EQ(clicks, (std::vector<std::string>{"row"}));
}

TEST_F(Events, AnAlphaThresholdLetsTransparentPixelsThrough) {
  button("under", {0, 0, 100, 100});
  // Rows top to bottom: the top-right pixel is faint, the bottom-left one clear.
  auto sprite = makeSprite("disc", {2, 2}, {0, 0, 2, 2}, {},
                           {255, 255, 255, 255, 255, 255, 255, 40, 255, 255, 255, 0, 255, 255, 255, 255});
  // One sprite pixel covers 50 by 50 of this button, so taps at 25 and 75 land in the middle of a
  // pixel. Screen y runs upward, which makes y = 25 the bottom row.
  Button* top = button("top", {0, 0, 100, 100});
  auto* img = top->gameObject().getComponent<Image>();
  img->setSprite(sprite.get());
  img->setAlphaHitTestMinimumThreshold(0.5f);
  input.tap({25, 25});  // clear pixel: falls through
  input.tap({75, 25});  // opaque
  input.tap({75, 75});  // 40/255 is below the threshold
  EXPECT_EQ(clicks, (std::vector<std::string>{"under", "top", "under"}));

  auto unreadable = makeSprite("disc", {2, 2}, {0, 0, 2, 2}, {}, {}, false);
  img->setSprite(unreadable.get());
  LogCaptureLite log;
  input.tap({25, 25});
  input.tap({25, 25});
  EXPECT_EQ(log.errors, 1);  // reported once; the whole rectangle takes hits
  EXPECT_EQ(clicks.back(), "top");
}

TEST_F(Events, ACanvasWithoutARaycasterTakesNoHits) {
  Canvas* quiet = overlay("quiet", 100);
  destroy(quiet->getComponent<GraphicRaycaster>());
  // A frame runs so that the raycaster is gone before the tap. With its order of 100 this canvas
  // would otherwise win the hit.
  frames();
  button("muted", {0, 0, 100, 100}, &quiet->gameObject());
  button("under", {0, 0, 100, 100});
  input.tap({50, 50});
  EXPECT_EQ(clicks, (std::vector<std::string>{"under"}));
}

TEST_F(Events, DragBeginsPastTheThresholdAndTheClickComesBeforeTheEndOfTheDrag) {
  probe("p", {0, 0, 400, 400});
  EventSystem::get().setPixelDragThreshold(10);
  input.press({100, 100});
  // The distance is measured straight from the press: the root of 25 + 25 is about 7.1, under the
  // threshold of 10.
  input.moveTo({105, 105}, 1);  // 7 pixels: below the threshold
  EXPECT_EQ(journal, (Journal{"p:down", "p:init-drag"}));
  // At 20 pixels from the press the drag starts, and this same step already reports its first
  // movement. The next step adds the second "p:drag".
  input.moveTo({120, 100}, 1);
  input.moveTo({130, 100}, 1);
  input.release();
  // The probe takes both press and drag, so the drag doesn't cost it the click.
  EXPECT_EQ(journal, (Journal{"p:down", "p:init-drag", "p:begin-drag", "p:drag", "p:drag", "p:up", "p:click", "p:drop",
                              "p:end-drag"}));
}

TEST_F(Events, ADragTakenByAnAncestorCancelsTheClickOfThePressedButton) {
  PointerProbe* list = probe("list", {0, 0, 400, 400});
  button("row", {0, 0, 400, 50}, &list->gameObject());
  // The row handles the press but not the drag, so the drag goes to the list behind it. The
  // pointer moves 25 pixels a step, and the four steps give four "list:drag" entries, the first of
  // them right after the begin.
  input.drag({100, 25}, {100, 125}, 4);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(journal, (Journal{"list:init-drag", "list:begin-drag", "list:drag", "list:drag", "list:drag",
                              "list:drag", "list:drop", "list:end-drag"}));
  journal.clear();
  input.tap({100, 25});  // without moving, the row is clicked and the list sees nothing but the drag set-up
  EXPECT_EQ(clicks, (std::vector<std::string>{"row"}));
  EXPECT_EQ(journal, (Journal{"list:init-drag"}));
}

TEST_F(Events, ThePressedObjectKeepsThePointerUntilRelease) {
  probe("a", {0, 0, 100, 100});
  probe("b", {200, 0, 100, 100});
  // Set far beyond the 200 pixels moved below, so that no drag begins and only the rules for press
  // and release are at work.
  EventSystem::get().setPixelDragThreshold(1000);
  input.press({50, 50});
  input.moveTo({250, 50}, 2);
  input.release();
  // No click: the release is over another object, which gets nothing.
  EXPECT_EQ(journal, (Journal{"a:down", "a:init-drag", "a:up"}));
}

TEST_F(Events, EnterAndExitFollowTheMouseUpTheHierarchy) {
  PointerProbe* outer = probe("outer", {0, 0, 300, 300});
  PointerProbe* inner = probe("inner", {0, 0, 100, 100}, &outer->gameObject());
  // Switched on just for this test; the other journals hold no enter or exit entries.
  outer->recordEnterExit = inner->recordEnterExit = true;
  input.mouseMove({50, 50});
  input.frame();
  input.mouseMove({200, 200});
  input.frame();
  input.mouseMove({500, 500});
  input.frame();
  // Entering runs from the outer object to the inner, leaving the other way round. Moving from the
  // inner object to the rest of the outer one is no exit from the outer.
  EXPECT_EQ(journal, (Journal{"outer:enter", "inner:enter", "inner:exit", "outer:exit"}));
}

TEST_F(Events, ScrollGoesToTheNearestScrollHandler) {
  PointerProbe* p = probe("p", {0, 0, 300, 300});
  // The child takes the hit but has no scroll handler, so the event has to climb to its parent.
  screenNode("child", {0, 0, 100, 100}, &p->gameObject())->addComponent<Image>();
  input.scroll({50, 50}, {0, -3});
  input.frame();
  EXPECT_EQ(journal, (Journal{"p:scroll"}));
  EXPECT_EQ(p->lastDelta, (Vec2{0, -3}));
}

TEST_F(Events, ListenersAreRemovableByTokenAndAuthoredOnesSurviveRemoveAll) {
  Button* b = button("btn", {0, 0, 100, 100});
  std::vector<std::string> calls;
  b->onClick().addAuthoredListener([&] { calls.push_back("authored"); }, "node.onClick_btn");
  const ListenerToken t = b->onClick().addListener([&] { calls.push_back("code"); });
  input.tap({50, 50});
  EXPECT_EQ(calls, (std::vector<std::string>{"authored", "code"}));
  EXPECT_TRUE(b->onClick().removeListener(t));
  // A token is good for one removal; the second attempt finds nothing and says so.
  EXPECT_FALSE(b->onClick().removeListener(t));
  // The button still carries the fixture's own click listener, which goes here too. That is why
  // the count below is 0 and only the authored one stays.
  b->onClick().removeAllListeners();
  EXPECT_EQ(b->onClick().listenerCount(), 0u);
  EXPECT_EQ(b->onClick().authoredListenerCount(), 1u);
  calls.clear();
  input.tap({50, 50});
  EXPECT_EQ(calls, (std::vector<std::string>{"authored"}));
}

TEST_F(Events, AThrowingListenerIsLoggedAndTheOthersStillRun) {
  Button* b = button("btn", {0, 0, 100, 100});
  // This one sits between the fixture's listener and the counter, so the checks cover a listener
  // before the exception and one after it.
  b->onClick().addListener([] { throw std::runtime_error("boom"); });
  int after = 0;
  b->onClick().addListener([&] { ++after; });
  LogCaptureLite log;
  input.tap({50, 50});
  EXPECT_EQ(log.exceptions, 1);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(Events, AListenerRemovingItselfDuringAClickIsNotCalledAgain) {
  Button* b = button("btn", {0, 0, 100, 100});
  int once = 0;
  ListenerToken self = 0;
  // The listener needs its own token, which is known only once addListener returns. It therefore
  // captures the variable by reference and reads it during the click.
  self = b->onClick().addListener([&] {
    ++once;
    b->onClick().removeListener(self);
    b->onClick().addListener([&] { ++once; });  // joins from the next click
  });
  input.tap({50, 50});
  EXPECT_EQ(once, 1);
  input.tap({50, 50});
  // The first listener is gone and the one it added runs for the first time, so the second click
  // adds one and not two.
  EXPECT_EQ(once, 2);
}

TEST_F(Events, NonInteractableButtonsAndGroupsTakeNoClicks) {
  Button* b = button("btn", {0, 0, 100, 100});
  b->setInteractable(false);
  input.tap({50, 50});
  b->setInteractable(true);
  auto* group = canvasObject->addComponent<CanvasGroup>();
  group->setInteractable(false);
  input.tap({50, 50});
  EXPECT_TRUE(clicks.empty());
  // The button's own flag is on again by now; the group on the canvas above is enough to disable
  // it.
  EXPECT_EQ(b->currentSelectionState(), SelectionState::Disabled);
  group->setInteractable(true);
  input.tap({50, 50});
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(Events, ColourTintFollowsThePointer) {
  Button* b = button("btn", {0, 0, 100, 100});
  Graphic* g = b->targetGraphic();
  // The test never assigned a graphic, so the button must have found the image on its own object.
  ASSERT_NE(g, nullptr);
  input.pointerDown({50, 50});
  input.frame();
  EXPECT_EQ(g->tint(), b->colors().pressedColor);
  input.pointerUp({50, 50});
  input.frame();
  EXPECT_EQ(g->tint(), b->colors().selectedColor);  // a pressed button keeps the selection
  input.tap({500, 500});                            // pressing elsewhere drops it
  EXPECT_EQ(g->tint(), b->colors().normalColor);
  b->setInteractable(false);
  // The disabled colour is expected without another frame, unlike the changes made through queued
  // pointer events.
  EXPECT_EQ(g->tint(), b->colors().disabledColor);
}

// Reads the pointer state directly. The reference is to the shared instance, so settings changed
// through it reach beyond this object.
class InputState : public UiFixture {
 protected:
  InputInjector input{player};
  PointerInput& state = PointerInput::get();
};

TEST_F(InputState, PrimaryButtonIsPressedHeldAndReleasedOnTheRightFrames) {
  input.pointerDown({10, 10});
  input.frame();
  EXPECT_TRUE(state.getMouseButtonDown(0));
  EXPECT_TRUE(state.getMouseButton(0));
  // A primary press counts twice: as mouse button 0 and as a touch.
  EXPECT_EQ(state.touchCount(), 1);
  input.pointerMove({14, 13});
  input.frame();
  EXPECT_FALSE(state.getMouseButtonDown(0));
  EXPECT_TRUE(state.getMouseButton(0));
  // The movement since the previous frame: 14 - 10 and 13 - 10.
  EXPECT_EQ(state.touch(0).deltaPosition, (Vec2{4, 3}));
  EXPECT_EQ(state.touch(0).phase, TouchPhase::Moved);
  input.frame();
  // A frame without movement resets the delta; the old one must not be reported again.
  EXPECT_EQ(state.touch(0).deltaPosition, (Vec2{0, 0}));
  input.pointerUp({14, 13});
  input.frame();
  EXPECT_TRUE(state.getMouseButtonUp(0));
  EXPECT_FALSE(state.getMouseButton(0));
  EXPECT_EQ(state.touchCount(), 1);  // the ended touch is listed for its last frame
  EXPECT_EQ(state.touch(0).phase, TouchPhase::Ended);
  input.frame();
  EXPECT_EQ(state.touchCount(), 0);
  EXPECT_FALSE(state.getMouseButtonUp(0));
  input.mouseDown({1, 1}, PointerButton::Right);
  input.frame();
  EXPECT_TRUE(state.getMouseButton(1));
  EXPECT_FALSE(state.getMouseButton(0));
}

TEST_F(InputState, WithMultiTouchOffASecondFingerIsIgnored) {
  Journal journal;
  SceneObject* area = screenNode("area", {0, 0, 800, 600});
  area->addComponent<Image>();
  area->addComponent<GraphicRaycaster>();
  canvasObject->addComponent<GraphicRaycaster>();
  area->addComponent<PointerProbe>(journal, "area");
  state.setMultiTouchEnabled(false);
  input.pointerDown({10, 10}, 0);
  input.pointerDown({20, 20}, 1);
  input.frame();
  EXPECT_EQ(state.touchCount(), 1);
  // Lifting the ignored finger must not release the first one, so the journal below still shows a
  // single press and a single click.
  input.pointerUp({20, 20}, 1);
  input.pointerUp({10, 10}, 0);
  input.frame();
  EXPECT_EQ(journal, (Journal{"area:down", "area:init-drag", "area:up", "area:click"}));
  state.setMultiTouchEnabled(true);
  // Lets the ended touch of finger 0 leave the list before the same number goes down again.
  input.frame();
  input.pointerDown({10, 10}, 0);
  input.pointerDown({20, 20}, 1);
  input.frame();
  EXPECT_EQ(state.touchCount(), 2);
}

}  // namespace
}  // namespace kiosa::ui::test
