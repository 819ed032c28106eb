#pragma once
// The system clipboard through SDL. Holds SDL's video subsystem while it lives (the clipboard
// needs it); when video cannot start, it logs once and keeps the text in the process instead.

#include "engine/platform/clipboard.h"

namespace kiosa {

class SdlClipboard final : public Clipboard {
 public:
  SdlClipboard();
  ~SdlClipboard() override;
  SdlClipboard(const SdlClipboard&) = delete;
  SdlClipboard& operator=(const SdlClipboard&) = delete;

  std::string text() const override;
  void setText(std::string_view text) override;
  bool hasText() const override;
  /// False when the text stays in the process.
  bool usesSystem() const { return videoStarted_; }

 private:
  bool videoStarted_ = false;
  MemoryClipboard fallback_;
};

}  // namespace kiosa
