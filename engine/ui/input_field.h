#pragma once
// A one- or multi-line text entry. A click focuses it (it becomes the selected object and takes
// typed text and keys); it stops editing when it loses the selection, on Enter in a single-line
// field, or on Escape (which restores the text it had when editing began), and then raises
// onEndEdit. Typing, Backspace, Delete and paste (the player's clipboard) edit at the caret,
// which a click places and Left, Right, Home and End move, a whole code point at a time; the
// label draws it while focused. The label shows the text (masked for passwords); the placeholder
// shows while the text is empty.

#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace kiosa::ui {

class Text;

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Password };
enum class LineType { SingleLine, MultiLineNewline };

class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text) { set(std::move(text), true); }
  void setTextWithoutNotify(std::string text) { set(std::move(text), false); }
  Text* textComponent() const;
  void setTextComponent(Text* text);
  Graphic* placeholder() const;
  void setPlaceholder(Graphic* g);
  /// The most code points the text may hold; 0 for no limit.
  int characterLimit() const { return characterLimit_; }
  void setCharacterLimit(int n);
  ContentType contentType() const { return contentType_; }
  void setContentType(ContentType t);
  LineType lineType() const { return lineType_; }
  void setLineType(LineType t) { lineType_ = t; }
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool on) { readOnly_ = on; }

  bool isFocused() const { return focused_; }
  /// The caret as a byte offset into text(), always between code points.
  size_t caretPosition() const { return caret_; }
  void setCaretPosition(size_t byteOffset);
  void activateInputField();
  void deactivateInputField();

  UiEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
  UiEvent<const std::string&>& onEndEdit() { return onEndEdit_; }
  UiEvent<const std::string&>& onSubmit() { return onSubmit_; }

  void onPointerClick(PointerEventData& e) override;
  void onDeselect() override;
  void onTextInput(std::string_view utf8) override;
  void onKey(Key key) override;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void set(std::string text, bool notify, size_t caret = std::string::npos);
  void insertAtCaret(std::string_view text);
  void moveCaret(Key key);
  bool accepts(char32_t c) const;
  std::string filtered(std::string_view text) const;
  void updateLabel();

  std::string text_;
  std::string original_;
  size_t caret_ = 0;
  Handle<Text> label_;
  Handle<Graphic> placeholder_;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  LineType lineType_ = LineType::SingleLine;
  bool readOnly_ = false;
  bool focused_ = false;
  UiEvent<const std::string&> onValueChanged_, onEndEdit_, onSubmit_;
};

}  // namespace kiosa::ui
