#pragma once
// The SDK page's "预留" sub-page: the music and sound switches with their states (read every
// frame, so at most one frame old), and the vibration calls. Built once, kept while hidden.

#include <string>

#include "debugpanel/shell/debug_page_base.h"
#include "engine/ui/text.h"

namespace Zun {

class DebugPageReserve : public DebugSubPageBase {
 public:
  bool m_bMusic = false, m_bSound = false;
  kiosa::Handle<kiosa::ui::Text> text_bMusic, text_bSound;

  std::string sName() const override { return "预留"; }
  int iOrder() const override { return 3; }
  WID::EleNodePtr GetNode() override;
  WID::StyleDict GetStyles() override;
  void ExOperation() override;

 protected:
  void update() override;
};

}  // namespace Zun
