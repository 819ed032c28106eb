/*
 * Maps the current level to a sprite and puts it on the node's image. initData turns the authored
 * list into a map and captures the fallback sprite; UpdateView looks the level up, building the
 * map first if there is none. With entries for levels 1 and 3, level 2 shows the fallback.
 */
#include "ui/render/render_level_sprite.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"

namespace Zun {

void RenderLevelSprite::zun_Awake() {
  RenderLevelBase::zun_Awake();
  UpdateView();
}

void RenderLevelSprite::OnAuthoredValuesChanged() {
  // UpdateView builds the map only when there is none, so changed entries need this rebuild first.
  initData();
  UpdateView();
}

void RenderLevelSprite::initData() {
  _dBean.emplace();
  for (const RenderLevelImg_sprite& entry : lSprites) {
    if (_dBean->contains(entry.lv)) {
      kiosa::Log::error("RenderLevelImg lSprites List Lv Repeat --nodePath:" + NodePath());
      continue;
    }
    // A rejected entry stores nothing, so a later one for the same level can still be used.
    if (!entry.sprite) {
      kiosa::Log::error("RenderLevelImg lSprites List Lv:" + std::to_string(entry.lv) +
                        " Sprite = null --nodePath:" + NodePath());
      continue;
    }
    _dBean->emplace(entry.lv, entry.sprite);
  }
  // The default is the sprite shown before any level: taken once, not again after a level.
  if (tookImage_) return;
  // Set before the lookup, so a node without an image is searched and reported once.
  tookImage_ = true;
  _image = getComponent<kiosa::ui::Image>();
  if (const kiosa::ui::Image* image = _image.get()) {
    _spriteDefault = image->sprite();
  } else {
    zun::log()->Error("RenderLevelImg Node Not Found Image or SpriteRenderer --nodePath:" + NodePath());
  }
}

void RenderLevelSprite::UpdateView() {
  if (!_dBean) initData();
  kiosa::ui::Image* image = _image.get();
  if (!image) return;
  auto entry = _dBean->find(iCurLv);
  image->setSprite(entry != _dBean->end() ? entry->second : _spriteDefault);
}

}  // namespace Zun
