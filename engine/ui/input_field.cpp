/*
 * Keeps a UTF-8 string and a byte caret in step with a label and a placeholder. Typed text, pastes
 * and deletions all end in set(), which filters the text, clamps the caret, refreshes the label
 * and then raises onValueChanged. Input is ignored without focus: activateInputField() takes it
 * and remembers the text, and deactivateInputField() drops it and raises onEndEdit.
 */
#include "engine/ui/input_field.h"

#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/platform/player_clipboard.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_conversion.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"

namespace kiosa::ui {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a code point.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Steps back over continuation bytes to a lead byte: in "aé" (three bytes), offset 3 gives 1.
size_t previousBoundary(const std::string& s, size_t at) {
  if (at == 0) return 0;
  do --at;
  while (at > 0 && continuation(s[at]));
  return at;
}

size_t nextBoundary(const std::string& s, size_t at) {
  if (at >= s.size()) return s.size();
  do ++at;
  while (at < s.size() && continuation(s[at]));
  return at;
}

// Counts lead bytes, since the label works in code points while the caret is a byte offset: offset
// 3 in "aé" gives 2.
size_t codePointsBefore(const std::string& s, size_t at) {
  size_t count = 0;
  for (size_t i = 0; i < at && i < s.size(); ++i) count += !continuation(s[i]);
  return count;
}

// The inverse of codePointsBefore(); a count past the end gives the text's size.
size_t byteOffsetOf(const std::string& s, size_t codePoints) {
  size_t at = 0;
  for (; codePoints > 0 && at < s.size(); --codePoints) at = nextBoundary(s, at);
  return at;
}

}  // namespace

Text* InputField::textComponent() const { return label_.get(); }
void InputField::setTextComponent(Text* text) { label_ = text; updateLabel(); }
Graphic* InputField::placeholder() const { return placeholder_.get(); }
void InputField::setPlaceholder(Graphic* g) { placeholder_ = g; updateLabel(); }

void InputField::setCharacterLimit(int n) {
  // A negative limit means none. The current text is filtered again, which may shorten it, and the
  // caret goes to the end.
  characterLimit_ = n < 0 ? 0 : n;
  set(text_, true);
}

void InputField::setContentType(ContentType t) {
  contentType_ = t;
  set(text_, true);
}

bool InputField::accepts(char32_t c) const {
  switch (contentType_) {
    case ContentType::IntegerNumber: return (c >= '0' && c <= '9') || c == '-';
    case ContentType::DecimalNumber: return (c >= '0' && c <= '9') || c == '-' || c == '.';
    case ContentType::Standard:
    case ContentType::Password: return c != '\n' || lineType_ == LineType::MultiLineNewline;
  }
  return true;
}

// Drops what the content type refuses and keeps the rest in order: as a decimal number, "1-2.5.3"
// becomes "12.53".
std::string InputField::filtered(std::string_view in) const {
  std::string out;
  size_t count = 0;
  bool dot = false;
  for (size_t pos = 0; pos < in.size();) {
    const char32_t c = decodeUtf8(in, pos);
    if (c == '\r' || !accepts(c)) continue;
    // In numbers a minus sign survives only as the first character kept.
    if (c == '-' && contentType_ != ContentType::Standard && contentType_ != ContentType::Password && count > 0) continue;
    if (c == '.' && contentType_ == ContentType::DecimalNumber) {
      if (dot) continue;
      dot = true;
    }
    // Checked after the refusals above, so dropped characters don't use up the limit.
    if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
    appendUtf8(out, c);
    ++count;
  }
  return out;
}

void InputField::set(std::string text, bool notify, size_t caret) {
  std::string clean = filtered(text);
  const bool changed = clean != text_;
  if (changed) text_ = std::move(clean);
  // The default caret, npos, lands at the end.
  caret_ = caret < text_.size() ? caret : text_.size();
  updateLabel();
  // Raised last, so a handler sees the new text, caret and label.
  if (changed && notify) onValueChanged_.invoke(text_);
}

void InputField::setCaretPosition(size_t byteOffset) {
  // An offset inside a code point backs up to its start. At the end, text_[size()] is the
  // terminating null, which stops the loop at once.
  caret_ = byteOffset >= text_.size() ? text_.size() : byteOffset;
  while (caret_ > 0 && continuation(text_[caret_])) --caret_;
  updateLabel();
}

void InputField::insertAtCaret(std::string_view text) {
  // Filtering runs left to right, so the filtered head is the head of the filtered whole.
  std::string head = filtered(text_.substr(0, caret_) + std::string(text));
  // Read before head is moved from. The limit then cuts the tail, not the insertion: with limit 3,
  // "X" after the first letter of "abc" gives "aXb", caret 2.
  const size_t caret = head.size();
  set(std::move(head) + text_.substr(caret_), true, caret);
}

void InputField::moveCaret(Key key) {
  switch (key) {
    case Key::Left: caret_ = previousBoundary(text_, caret_); break;
    case Key::Right: caret_ = nextBoundary(text_, caret_); break;
    case Key::Home: caret_ = 0; break;
    case Key::End: caret_ = text_.size(); break;
    default: return;
  }
  updateLabel();
}

void InputField::updateLabel() {
  if (Text* label = label_.get()) {
    if (contentType_ == ContentType::Password) {
      // One star per code point, not per byte, so the caret index below fits the masked text too.
      size_t count = 0;
      for (size_t pos = 0; pos < text_.size(); ++count) decodeUtf8(text_, pos);
      label->setText(std::string(count, '*'));
    } else {
      label->setText(text_);
    }
    // An index of -1 stands for no caret while unfocused.
    label->setCaret(focused_ ? static_cast<int>(codePointsBefore(text_, caret_)) : -1);
  }
  if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
}

void InputField::onEnable() {
  Selectable::onEnable();
  updateLabel();
}

void InputField::onDisable() {
  deactivateInputField();
  Selectable::onDisable();
}

void InputField::activateInputField() {
  if (focused_ || !isActiveAndEnabled() || !isInteractable()) return;
  // Set before the selection changes, so a nested call returns at the guard.
  focused_ = true;
  original_ = text_;
  caret_ = text_.size();
  updateLabel();
  if (EventSystem* es = EventSystem::find()) es->setSelectedGameObject(&gameObject());
}

void InputField::deactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a handler that deactivates again gets no second onEndEdit.
  focused_ = false;
  updateLabel();
  onEndEdit_.invoke(text_);
}

void InputField::onPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  activateInputField();
  Text* label = label_.get();
  // Activation can be refused, so focus is tested again. On success the caret is at the end until
  // the click position replaces it.
  if (!focused_ || !label || !label->rectTransform()) return;
  Vec2 local;
  if (!screenPointToLocalPointInRectangle(*label->rectTransform(), e.position, nullptr, local)) return;
  setCaretPosition(byteOffsetOf(text_, label->caretIndexAt(local)));
}

void InputField::onDeselect() {
  deactivateInputField();
  Selectable::onDeselect();
}

void InputField::onTextInput(std::string_view utf8) {
  if (!focused_ || readOnly_) return;
  if (lineType_ == LineType::SingleLine) {
    const size_t newline = utf8.find('\n');
    // Typing "ab\ncd" inserts "ab" and acts as Enter; the rest is dropped.
    if (newline != std::string_view::npos) {
      insertAtCaret(utf8.substr(0, newline));
      onKey(Key::Enter);
      return;
    }
  }
  insertAtCaret(utf8);
}

void InputField::onKey(Key key) {
  if (!focused_) return;
  switch (key) {
    case Key::Backspace:
    case Key::Delete: {
      // Backspace removes the code point before the caret, Delete the one after it. At either end
      // of the text the range is empty and nothing happens.
      const size_t from = key == Key::Backspace ? previousBoundary(text_, caret_) : caret_;
      const size_t to = key == Key::Backspace ? caret_ : nextBoundary(text_, caret_);
      if (readOnly_ || from == to) return;
      set(text_.substr(0, from) + text_.substr(to), true, from);
      return;
    }
    case Key::Left:
    case Key::Right:
    case Key::Home:
    case Key::End:
      moveCaret(key);
      return;
    case Key::Paste:
      // Unlike typed text, a pasted newline doesn't submit a single-line field; the filter removes
      // it.
      if (!readOnly_) insertAtCaret(Player::current().system<PlayerClipboard>().clipboard().text());
      return;
    case Key::Enter:
      if (lineType_ == LineType::MultiLineNewline) {
        if (!readOnly_) insertAtCaret("\n");
        return;
      }
      // onSubmit comes before onEndEdit, and a read-only field submits too.
      onSubmit_.invoke(text_);
      deactivateInputField();
      return;
    // The old text is restored first, so onEndEdit carries it.
    case Key::Escape:
      set(original_, true);
      deactivateInputField();
      return;
  }
}

}  // namespace kiosa::ui
