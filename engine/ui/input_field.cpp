#include "engine/ui/input_field.h"

#include "engine/core/scene_object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"

namespace kiosa::ui {

Text* InputField::textComponent() const { return label_.get(); }
void InputField::setTextComponent(Text* text) { label_ = text; updateLabel(); }
Graphic* InputField::placeholder() const { return placeholder_.get(); }
void InputField::setPlaceholder(Graphic* g) { placeholder_ = g; updateLabel(); }

void InputField::setCharacterLimit(int n) {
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

std::string InputField::filtered(std::string_view in) const {
  std::string out;
  size_t count = 0;
  bool dot = false;
  for (size_t pos = 0; pos < in.size();) {
    const char32_t c = decodeUtf8(in, pos);
    if (c == '\r' || !accepts(c)) continue;
    if (c == '-' && contentType_ != ContentType::Standard && contentType_ != ContentType::Password && count > 0) continue;
    if (c == '.' && contentType_ == ContentType::DecimalNumber) {
      if (dot) continue;
      dot = true;
    }
    if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
    appendUtf8(out, c);
    ++count;
  }
  return out;
}

void InputField::set(std::string text, bool notify) {
  std::string clean = filtered(text);
  if (clean == text_) return;
  text_ = std::move(clean);
  updateLabel();
  if (notify) onValueChanged_.invoke(text_);
}

void InputField::updateLabel() {
  if (Text* label = label_.get()) {
    if (contentType_ == ContentType::Password) {
      size_t count = 0;
      for (size_t pos = 0; pos < text_.size(); ++count) decodeUtf8(text_, pos);
      label->setText(std::string(count, '*'));
    } else {
      label->setText(text_);
    }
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
  focused_ = true;
  original_ = text_;
  if (EventSystem* es = EventSystem::find()) es->setSelectedGameObject(&gameObject());
}

void InputField::deactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  onEndEdit_.invoke(text_);
}

void InputField::onPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  activateInputField();
}

void InputField::onDeselect() {
  deactivateInputField();
  Selectable::onDeselect();
}

void InputField::onTextInput(std::string_view utf8) {
  if (!focused_ || readOnly_) return;
  if (lineType_ == LineType::SingleLine) {
    const size_t newline = utf8.find('\n');
    if (newline != std::string_view::npos) {
      set(text_ + std::string(utf8.substr(0, newline)), true);
      onKey(Key::Enter);
      return;
    }
  }
  set(text_ + std::string(utf8), true);
}

void InputField::onKey(Key key) {
  if (!focused_) return;
  switch (key) {
    case Key::Backspace:
    case Key::Delete: {
      if (readOnly_ || text_.empty()) return;
      size_t last = text_.size() - 1;
      while (last > 0 && (static_cast<unsigned char>(text_[last]) & 0xC0) == 0x80) --last;
      set(text_.substr(0, last), true);
      return;
    }
    case Key::Enter:
      if (lineType_ == LineType::MultiLineNewline) {
        if (!readOnly_) set(text_ + "\n", true);
        return;
      }
      onSubmit_.invoke(text_);
      deactivateInputField();
      return;
    case Key::Escape:
      set(original_, true);
      deactivateInputField();
      return;
  }
}

}  // namespace kiosa::ui
