#pragma once
// Labels that keep themselves localised. The label's authored text is the key: when the node wakes
// it shows Get(key), spaces turned into no-break spaces, and shows it anew on every language
// change until the node is destroyed. LanguageComp keeps a UI text, LanguageComTXPro a text of the
// text package (kiosa::ui::TxpText); they differ only in the label they look for.
//
// Both replace the node base's creation and destruction hooks: they bind no child nodes.

#include <string>

#include "content/language/localize_change.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "ui/node/base_node.h"

namespace Zun {

class LanguageLabel : public BaseNode {
 public:
  /// U+00A0, put in place of every space of a shown text.
  static constexpr const char* sSpace = "\u00A0";

  /// The text key: the label's text when the node woke.
  std::string sKeyString;

  /// The label shows the key's text with no-break spaces.
  void OnLocalizeChange();
  /// The label shows the text of its current text taken as a key, spaces kept.
  void Refresh();
  /// The label, looked up on the node when not yet known; null when the node has none.
  kiosa::ui::Text* TextComp();

 protected:
  void zun_Awake() override;
  void zun_OnDestroy() override;
  /// The node's label of this kind, or null.
  virtual kiosa::ui::Text* FindLabel() const = 0;

 private:
  kiosa::Handle<kiosa::ui::Text> text;
  LanguageHandlerToken subscription_ = 0;
};

/// A localised UI text.
class LanguageComp final : public LanguageLabel {
 protected:
  kiosa::ui::Text* FindLabel() const override;
};

/// A localised text of the text package.
class LanguageComTXPro final : public LanguageLabel {
 protected:
  kiosa::ui::Text* FindLabel() const override;
};

}  // namespace Zun
