/*
 * Drives toggles, sliders, a scrollbar and input fields with injected pointer, key and text input,
 * then checks their values, visuals and events. The Widgets fixture adds a raycaster to the canvas
 * and collects toggle events in one ordered list; two derived fixtures build a slider and an input
 * field and collect their events likewise. Tests check right after a tap or drag, but run
 * input.frame() after single pointer, key or text events before looking at the result.
 */
#include <gtest/gtest.h>

#include <variant>

#include "engine/core/player.h"
#include "engine/platform/player_clipboard.h"

#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/input_injector.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace kiosa::ui::test {
namespace {

class Widgets : public UiFixture {
 protected:
  Widgets() { canvasObject->addComponent<GraphicRaycaster>(); }
  // Builds a toggle whose own Image takes the clicks and whose check mark is a child Image used as
  // its graphic. A null group leaves it on its own. Changes are recorded as the name plus + or -,
  // so tests with several toggles can check the order of events across them.
  Toggle* toggle(const std::string& name, Rect r, ToggleGroup* group = nullptr) {
    SceneObject* o = screenNode(name, r);
    o->addComponent<Image>();
    auto* t = o->addComponent<Toggle>();
    auto* check = screenNode("Checkmark", {0, 0, 10, 10}, o)->addComponent<Image>();
    t->setGraphic(check);
    t->setGroup(group);
    t->onValueChanged().addListener([this, name](bool on) { changes.push_back(name + (on ? "+" : "-")); });
    return t;
  }
  InputInjector input{player};
  std::vector<std::string> changes;
};

TEST_F(Widgets, ToggleFlipsOnClickAndShowsItsCheckMark) {
  Toggle* t = toggle("t", {0, 0, 100, 100});
  EXPECT_FLOAT_EQ(t->graphic()->tint().a, 0);
  input.tap({50, 50});
  EXPECT_TRUE(t->isOn());
  EXPECT_FLOAT_EQ(t->graphic()->tint().a, 1);
  // Switching off silently means the next tap turns the toggle on again, which is why the list
  // holds two "t+" and no "t-" between them.
  t->setIsOnWithoutNotify(false);
  input.tap({50, 50});
  EXPECT_EQ(changes, (std::vector<std::string>{"t+", "t+"}));
}

TEST_F(Widgets, ToggleGroupKeepsOneOn) {
  auto* group = screenNode("group", {0, 0, 1, 1})->addComponent<ToggleGroup>();
  Toggle* a = toggle("a", {0, 0, 100, 100}, group);
  Toggle* b = toggle("b", {200, 0, 100, 100}, group);
  frames();  // the group starts: the first toggle comes on
  EXPECT_TRUE(a->isOn());
  input.tap({250, 50});
  EXPECT_FALSE(a->isOn());
  EXPECT_TRUE(b->isOn());
  input.tap({250, 50});  // the last one on cannot be switched off, and nothing is announced
  EXPECT_TRUE(b->isOn());
  // The old toggle reports off before the new one reports on. "a+" comes from the group's start,
  // and the refused tap adds nothing.
  EXPECT_EQ(changes, (std::vector<std::string>{"a+", "a-", "b+"}));
  group->setAllowSwitchOff(true);
  input.tap({250, 50});
  EXPECT_FALSE(group->anyTogglesOn());
  EXPECT_EQ(group->activeToggles().size(), 0u);
  b->gameObject().setActive(false);  // leaves the group
  EXPECT_EQ(group->toggleCount(), 1);
}

class SliderTest : public Widgets {
 protected:
  // Both areas stretch over the whole 200-wide slider, so the x anchors of the fill and the handle
  // are fractions of that width and can be compared with the normalized value. The listener is
  // added last, so the list holds only what the tests cause.
  SliderTest() {
    SceneObject* root = screenNode("slider", {100, 100, 200, 20});
    root->addComponent<Image>();
    slider = root->addComponent<Slider>();
    SceneObject* fillArea = node("Fill Area", root, {0, 0, 0, 0}, {0, 0}, {1, 1});
    fill = &rectOf(node("Fill", fillArea, {0, 0, 0, 0}, {0, 0}, {0, 1}));
    SceneObject* handleArea = node("Handle Slide Area", root, {0, 0, 0, 0}, {0, 0}, {1, 1});
    handle = &rectOf(node("Handle", handleArea, {0, 0, 10, 0}, {0, 0}, {0, 1}));
    handle->gameObject().addComponent<Image>();
    slider->setFillRect(fill);
    slider->setHandleRect(handle);
    slider->onValueChanged().addListener([this](float v) { values.push_back(v); });
  }
  Slider* slider;
  RectTransform* fill;
  RectTransform* handle;
  std::vector<float> values;
};

TEST_F(SliderTest, PressingTheTrackJumpsAndDraggingFollows) {
  // The slider spans x from 100 to 300: 150 gives 50 / 200 = 0.25, 250 gives 0.75, and 400 would
  // give 1.5 but stops at 1. Releasing at the same place adds no further value.
  input.pointerDown({150, 110});
  input.frame();
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
  EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.25f);
  input.pointerMove({250, 140});  // off the slider vertically still drags
  input.frame();
  input.pointerMove({400, 140});  // past the end: clamped
  input.frame();
  input.pointerUp({400, 140});
  input.frame();
  EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1.0f}));
}

TEST_F(SliderTest, RangeWholeNumbersAndDirection) {
  slider->setMaxValue(10);
  slider->setWholeNumbers(true);
  // Whole numbers round 3.6 to 4, which is 0.4 of the range 0 to 10; 42 is clamped to 10.
  slider->setValue(3.6f);
  EXPECT_FLOAT_EQ(slider->value(), 4);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
  slider->setValue(42);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  slider->setDirection(SliderDirection::RightToLeft);
  // From right to left the fill grows from the right edge: 2 of 10 covers 0.8 to 1. Neither the
  // new direction nor this silent change adds to the recorded values.
  slider->setValueWithoutNotify(2);
  EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.8f);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 1);
  EXPECT_EQ(values, (std::vector<float>{4, 10}));
}

TEST_F(Widgets, ScrollbarHandleFollowsADrag) {
  SceneObject* bar = screenNode("bar", {0, 0, 20, 200});
  bar->addComponent<Image>();
  auto* sb = bar->addComponent<Scrollbar>();
  SceneObject* area = node("Sliding Area", bar, {0, 0, 0, 0}, {0, 0}, {1, 1});
  RectTransform* handle = &rectOf(node("Handle", area, {0, 0, 0, 0}, {0, 0}, {1, 1}));
  handle->gameObject().addComponent<Image>();
  sb->setHandleRect(handle);
  sb->setDirection(ScrollbarDirection::BottomToTop);
  sb->setSize(0.5f);
  EXPECT_FLOAT_EQ(handle->anchorMin().y, 0);
  EXPECT_FLOAT_EQ(handle->anchorMax().y, 0.5f);
  // Size 0.5 makes the handle 100 of the 200 units high and leaves 100 free. Moving 50 gives 50 /
  // 100 = 0.5, and the handle then starts at 0.5 * (1 - 0.5) = 0.25 of the track.
  input.drag({10, 50}, {10, 100}, 2);  // grabbed in its middle, moved by half the free track
  EXPECT_FLOAT_EQ(sb->value(), 0.5f);
  EXPECT_FLOAT_EQ(handle->anchorMin().y, 0.25f);
  // Three steps allow the values 0, 0.5 and 1, so 0.7 goes to the nearest, 0.5.
  sb->setNumberOfSteps(3);
  sb->setValue(0.7f);
  EXPECT_FLOAT_EQ(sb->value(), 0.5f);
}

class InputFieldTest : public Widgets {
 protected:
  InputFieldTest() {
    SceneObject* o = screenNode("InputField", {0, 0, 200, 40});
    o->addComponent<Image>();
    field = o->addComponent<InputField>();
    label = node("text_content", o, {0, 0, 0, 0}, {0, 0}, {1, 1})->addComponent<Text>();
    placeholder = node("placeholder", o, {0, 0, 0, 0}, {0, 0}, {1, 1})->addComponent<Text>();
    field->setTextComponent(label);
    field->setPlaceholder(placeholder);
    field->onEndEdit().addListener([this](const std::string& s) { ended.push_back(s); });
  }
  InputField* field;
  Text* label;
  Text* placeholder;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, ClickFocusesTypingEditsAndEnterEnds) {
  EXPECT_TRUE(placeholder->enabled());
  input.text("ignored");  // not focused yet
  input.frame();
  input.tap({100, 20});
  EXPECT_TRUE(field->isFocused());
  // The accented letter is two bytes in UTF-8. Text and key arrive in the same frame, and their
  // order matters: Backspace must find the text already typed and take the final "o".
  input.text("h\xC3\xA9llo");
  input.key(Key::Backspace);
  input.frame();
  EXPECT_EQ(field->text(), "h\xC3\xA9ll");
  EXPECT_EQ(label->text(), "h\xC3\xA9ll");
  EXPECT_FALSE(placeholder->enabled());
  input.key(Key::Enter);
  input.frame();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"h\xC3\xA9ll"}));
}

TEST_F(InputFieldTest, PressingElsewhereEndsEditingAndEscapeRestores) {
  field->setText("start");
  input.tap({100, 20});
  input.text("!");
  input.frame();
  input.tap({500, 500});
  EXPECT_FALSE(field->isFocused());
  input.tap({100, 20});
  input.text("??");
  // Escape goes back to the text this edit began with, "start!" from the first session, not to the
  // "start" set in code. It also ends the edit, so the second entry carries the restored text.
  input.key(Key::Escape);
  input.frame();
  EXPECT_EQ(field->text(), "start!");
  EXPECT_EQ(ended, (std::vector<std::string>{"start!", "start!"}));
}

using Step = std::variant<std::string, Key>;
// One row of the caret table: steps are typed strings or keys, played in order from the end of the
// start text. A limit of 0 means no limit.
struct CaretCase {
  const char* name;
  std::string start;
  std::vector<Step> steps;
  std::string text;
  size_t caret;  // byte offset
  int limit = 0;
};

TEST_F(InputFieldTest, KeySequencesEditAtTheCaret) {
  player.system<PlayerClipboard>().clipboard().setText("Zun\nx");
  // In the multi-byte case each character takes three bytes: Left moves from 6 to 3, "x" makes it
  // 4, Left returns to 3, and Backspace removes the first character, leaving 0. The paste turns
  // "Zun", newline, "x" into four letters, so the caret goes from 1 to 5.
  const CaretCase cases[] = {
      {"insert mid-text", "hello", {Key::Left, Key::Left, "XY"}, "helXYlo", 5},
      {"backspace at the caret, then at the start", "hello", {Key::Home, Key::Right, Key::Backspace, Key::Backspace}, "ello", 0},
      {"delete at the caret, then at the end", "hello", {Key::Home, Key::Delete, Key::End, Key::Delete}, "ello", 4},
      {"home and end", "abc", {Key::Home, "<", Key::End, ">"}, "<abc>", 5},
      {"left and right stop at the ends", "ab", {Key::Right, Key::Home, Key::Left, "-"}, "-ab", 1},
      {"a multi-byte character moves whole", "\u65E5\u672C", {Key::Left, "x", Key::Left, Key::Backspace}, "x\u672C", 0},
      {"backspace and delete take a whole character", "h\xC3\xA9llo", {Key::Home, Key::Right, Key::Delete, Key::Right, Key::Backspace}, "hlo", 1},
      {"paste at the caret drops the newline", "ab", {Key::Left, Key::Paste}, "aZunxb", 5},
      {"insert under a limit keeps the caret after it", "abcd", {Key::Home, "X"}, "Xabc", 1, 4},
  };
  for (const CaretCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Replace the limit of the case before first, so that it cannot shorten this case's start
    // text.
    field->setCharacterLimit(c.limit);
    field->setText(c.start);
    input.tap({199, 20});  // right of the text: the caret goes to its end
    ASSERT_TRUE(field->isFocused());
    for (const Step& step : c.steps) {
      if (const auto* typed = std::get_if<std::string>(&step)) input.text(*typed);
      else input.key(std::get<Key>(step));
    }
    input.frame();
    EXPECT_EQ(field->text(), c.text);
    EXPECT_EQ(field->caretPosition(), c.caret);
    // Enter ends the edit, so the next case begins with a fresh focus and not in the middle of
    // this one.
    input.key(Key::Enter);
    input.frame();
  }
}

TEST_F(InputFieldTest, ClickPlacesTheCaretWhichShowsOnlyWhileFocused) {
  field->setText("hello");
  EXPECT_EQ(label->caret(), -1);
  input.tap({15, 20});  // nearest the boundary after "he" (7 units a letter)
  EXPECT_EQ(field->caretPosition(), 2u);
  EXPECT_EQ(label->caret(), 2);
  EXPECT_FLOAT_EQ(label->caretPlace(2).x - label->caretPlace(0).x, 14);
  // The label's caret goes from 2 to 3 for this one character, although it adds three bytes; the
  // field's own caretPosition is a byte offset, so the two differ after such text.
  input.text("\u4E2D");
  input.frame();
  EXPECT_EQ(label->caret(), 3) << "counted in code points, not bytes";
  input.tap({500, 500});
  EXPECT_EQ(label->caret(), -1);
}

TEST_F(InputFieldTest, ContentTypeAndLimitFilterTheText) {
  field->setContentType(ContentType::IntegerNumber);
  // A minus counts only at the front: the letter and the second minus are dropped. The limit of 3
  // set next includes the sign and cuts the existing text at once, giving "-12".
  field->setText("-12a3-4");
  EXPECT_EQ(field->text(), "-1234");
  field->setCharacterLimit(3);
  EXPECT_EQ(field->text(), "-12");
  field->setContentType(ContentType::Password);
  // The limit of 3 has to be lifted first, or the password would not keep its six characters and
  // the mask its six stars.
  field->setCharacterLimit(0);
  field->setText("secret");
  EXPECT_EQ(label->text(), "******");
}

}  // namespace
}  // namespace kiosa::ui::test
