/*
 * Passes a console row's toggle changes on to OnToggled, and switches the toggle off when the row
 * is set up and when it is hidden.
 */
#include "debugpanel/pages/log_scroll_item_node.h"

#include "debugpanel/ui/utils.h"

namespace Zun {

void LogScrollItemNode::OnHide(const Record& userData) {
  ScrollViewNodeBase::OnHide(userData);
  if (kiosa::ui::Toggle* t = toggle.get()) t->setIsOn(false);
}

void LogScrollItemNode::OnInit() {
  text_content = &WID::Utils::FindComp<kiosa::ui::Text>(gameObject(), "ToggleLayout/text_title");
  kiosa::ui::Toggle& t = WID::Utils::FindComp<kiosa::ui::Toggle>(gameObject(), "ToggleLayout");
  toggle = &t;
  // The listener holds a handle instead of this, so a change reported after the row has gone does
  // nothing.
  const kiosa::Handle<LogScrollItemNode> self(this);
  t.onValueChanged().addListener([self](bool isOn) {
    if (LogScrollItemNode* row = self.get()) row->OnToggleValueChanged(isOn);
  });
  t.setIsOn(false);
}

void LogScrollItemNode::OnToggleValueChanged(bool isOn) {
  if (OnToggled) OnToggled(*this, isOn);
}

}  // namespace Zun
