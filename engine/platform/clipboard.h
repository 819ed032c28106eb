#pragma once
// The system clipboard's text. MemoryClipboard keeps it in the process (tests, headless runs);
// a window back end implements the same interface over the platform's clipboard.

#include <string>
#include <string_view>

namespace kiosa {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  /// The clipboard's text, "" when it holds none.
  virtual std::string text() const = 0;
  virtual void setText(std::string_view text) = 0;
  virtual bool hasText() const { return !text().empty(); }
};

class MemoryClipboard final : public Clipboard {
 public:
  std::string text() const override { return text_; }
  void setText(std::string_view text) override { text_ = std::string(text); }
  bool hasText() const override { return !text_.empty(); }

 private:
  std::string text_;
};

}  // namespace kiosa
