/*
 * Shows a label's authored text as a localisation key. Waking stores that text, replaces it on
 * screen with the translation and subscribes to language changes; each change translates the
 * stored key again, never the text on screen. The subclasses only decide which text component
 * counts as the label.
 */
#include "ui/language/language_label.h"

#include <string_view>
#include <vector>

#include "content/language/i_language_common.h"
#include "content/language/language_common.h"
#include "kernel/module/live_module.h"

namespace Zun {
namespace {

// Works byte by byte, which is sound in UTF-8 because no byte of a multi-byte character equals a
// space. The no-break space takes two bytes there, so "Play now" grows from 8 bytes to 9, within
// the 10 reserved.
std::string WithNoBreakSpaces(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (char c : text) {
    if (c == ' ')
      out += LanguageLabel::sSpace;
    else
      out += c;
  }
  return out;
}

/// The key's text; the key itself while no language module lives (start-up, exit).
std::string Localised(std::string_view key) {
  ILanguageCommon* language = FindLiveModule<ILanguageCommon>();
  return language ? language->Get(key) : std::string(key);
}

}  // namespace

kiosa::ui::Text* LanguageLabel::TextComp() {
  // A handle whose label was destroyed yields null, so the lookup runs again.
  if (kiosa::ui::Text* label = text.get()) return label;
  kiosa::ui::Text* label = FindLabel();
  text = kiosa::Handle<kiosa::ui::Text>(label);
  return label;
}

void LanguageLabel::zun_Awake() {
  kiosa::ui::Text* label = TextComp();
  // The key must be read before OnLocalizeChange overwrites the label with the translation.
  sKeyString = label ? label->text() : std::string();
  OnLocalizeChange();
  if (subscription_) return;
  // The callback holds a handle, not a bare pointer, so a call after the label is gone does
  // nothing.
  kiosa::Handle<LanguageLabel> self(this);
  subscription_ = LanguageCommon::OnLocalizeChange().Add([self] {
    if (LanguageLabel* alive = self.get()) alive->OnLocalizeChange();
  });
}

void LanguageLabel::zun_OnDestroy() {
  LanguageCommon::OnLocalizeChange().Remove(subscription_);
  subscription_ = 0;
}

void LanguageLabel::OnLocalizeChange() {
  if (kiosa::ui::Text* label = TextComp()) label->setText(WithNoBreakSpaces(Localised(sKeyString)));
}

// Leaves sKeyString alone, so the next language change brings back the text of the original key.
void LanguageLabel::Refresh() {
  if (kiosa::ui::Text* label = TextComp()) label->setText(Localised(label->text()));
}

kiosa::ui::Text* LanguageComp::FindLabel() const {
  std::vector<kiosa::ui::Text*> labels;
  gameObject().getComponents(labels);
  // getComponents also returns TxpText labels, since they derive from Text; they belong to
  // LanguageComTXPro.
  for (kiosa::ui::Text* label : labels)
    if (!dynamic_cast<kiosa::ui::TxpText*>(label)) return label;
  return nullptr;
}

kiosa::ui::Text* LanguageComTXPro::FindLabel() const { return gameObject().getComponent<kiosa::ui::TxpText>(); }

}  // namespace Zun
