#pragma once
// A list row that is a toggle with a label: switching it reports to OnToggled only; a row leaving
// the view is switched off. Self is the row class, which finds its toggle and label in OnInit.

#include <functional>

#include "debugpanel/list/scroll_view_node_base.h"
#include "debugpanel/ui/utils.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace Zun {

template <class Self>
class ToggleScrollItemNode : public List::ScrollViewNodeBase {
 public:
  kiosa::Handle<kiosa::ui::Text> text_content;
  kiosa::Handle<kiosa::ui::Toggle> toggle;
  std::function<void(Self&, bool)> OnToggled;

  bool bBindClassInstance() const override { return false; }
  void ZunOnDisable() override { OnToggled = {}; }
  void ZunOnDestroy() override { OnToggled = {}; }
  void OnHide(const Record& userData) override {
    ScrollViewNodeBase::OnHide(userData);
    if (kiosa::ui::Toggle* t = toggle.get()) t->setIsOn(false);
  }
  void OnToggleValueChanged(bool isOn) {
    if (OnToggled) OnToggled(static_cast<Self&>(*this), isOn);
  }

 protected:
  /// Finds the toggle at `togglePath` and the label at `titlePath`, listens and switches it off.
  void Wire(const char* togglePath, const char* titlePath) {
    text_content = &WID::Utils::FindComp<kiosa::ui::Text>(gameObject(), titlePath);
    kiosa::ui::Toggle& t = WID::Utils::FindComp<kiosa::ui::Toggle>(gameObject(), togglePath);
    toggle = &t;
    const kiosa::Handle<ToggleScrollItemNode> self(this);
    t.onValueChanged().addListener([self](bool isOn) {
      if (ToggleScrollItemNode* row = self.get()) row->OnToggleValueChanged(isOn);
    });
    t.setIsOn(false);
  }
};

}  // namespace Zun
