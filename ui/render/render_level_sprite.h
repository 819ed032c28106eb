#pragma once
// Swaps the sprite of the node's image by level: the entry's sprite for the current level, else
// the image's sprite from before any level was applied. Entries repeating a level or without a
// sprite are reported and skipped. The engine has no 2-D sprite renderer yet, so a node without a
// UI image is reported and left as it is.

#include <map>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/resources/asset.h"
#include "engine/ui/image.h"
#include "ui/render/render_level_base.h"

namespace Zun {

class RenderLevelSprite : public RenderLevelBase {
 public:
  // Authored.
  std::vector<RenderLevelImg_sprite> lSprites;

  /// Builds the level map from lSprites; the first call also takes the image and its sprite.
  void initData();
  void UpdateView() override;
  void OnAuthoredValuesChanged() override;

 protected:
  void zun_Awake() override;

 private:
  std::optional<std::map<int, kiosa::Handle<kiosa::Sprite>>> _dBean;
  kiosa::Handle<kiosa::Sprite> _spriteDefault;
  kiosa::Handle<kiosa::ui::Image> _image;
  bool tookImage_ = false;
};

}  // namespace Zun
