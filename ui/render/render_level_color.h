#pragma once
// Colours the node's label by level: the colour of the entry for the current level, else the
// label's colour from before any level was applied. Entries of level 0 are reset to level 1 and
// white; of two entries for one level the first wins and the second is reported.

#include <map>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "ui/render/render_level_base.h"

namespace Zun {

class RenderLevelColor : public RenderLevelBase {
 public:
  // Authored.
  std::vector<RenderLevelColor_color> lColors;

  /// Builds the level map from lColors; the first call also takes the label and its colour.
  void initData();
  void UpdateView() override;
  void OnAuthoredValuesChanged() override;

 protected:
  void zun_Awake() override;

 private:
  std::optional<std::map<int, kiosa::Color>> _dBean;
  kiosa::Color _colorDefault = kiosa::Color::white();
  kiosa::Handle<kiosa::ui::Text> _text;
};

}  // namespace Zun
