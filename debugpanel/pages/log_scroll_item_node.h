#pragma once
// A console row: a toggle showing the record's text; switching it reports to OnToggled only.

#include <functional>

#include "debugpanel/list/scroll_view_node_base.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace Zun {

class LogScrollItemNode : public List::ScrollViewNodeBase {
 public:
  kiosa::Handle<kiosa::ui::Text> text_content;
  kiosa::Handle<kiosa::ui::Toggle> toggle;
  std::function<void(LogScrollItemNode&, bool)> OnToggled;

  bool bBindClassInstance() const override { return false; }
  void ZunOnDisable() override { OnToggled = {}; }
  void ZunOnDestroy() override { OnToggled = {}; }
  void OnHide(const Record& userData) override;
  void OnInit() override;
  void OnToggleValueChanged(bool isOn);
};

}  // namespace Zun
