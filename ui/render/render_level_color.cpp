/*
 * Maps levels to label colours. initData fills the map from lColors on first need and after an
 * authoring change, and UpdateView looks up iCurLv in it, falling back to the stored default.
 */
#include "ui/render/render_level_color.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"

namespace Zun {

void RenderLevelColor::zun_Awake() {
  RenderLevelBase::zun_Awake();
  UpdateView();
}

void RenderLevelColor::OnAuthoredValuesChanged() {
  initData();
  UpdateView();
}

void RenderLevelColor::initData() {
  // An empty optional marks the first run. Later runs just clear the map, since the label may by
  // then wear a level's colour and must not be read as the default again.
  if (!_dBean) {
    _dBean.emplace();
    _text = getComponent<kiosa::ui::Text>();
    if (const kiosa::ui::Text* text = _text.get()) {
      _colorDefault = text->color();
    } else {
      zun::log()->Error("RenderLevelColor Node Not Found Text --nodePath:" + NodePath());
    }
  } else {
    _dBean->clear();
  }
  for (RenderLevelColor_color& entry : lColors) {
    // The reset comes before the duplicate check, so a level 0 entry competes as level 1.
    if (entry.lv == 0) entry.Reset();
    if (_dBean->contains(entry.lv)) {
      kiosa::Log::error("RenderLevelColor lColors List Lv Repeat --nodePath:" + NodePath());
      continue;
    }
    _dBean->emplace(entry.lv, entry.color);
  }
}

void RenderLevelColor::UpdateView() {
  if (!_dBean) initData();
  kiosa::ui::Text* text = _text.get();
  if (!text) return;
  auto entry = _dBean->find(iCurLv);
  text->setColor(entry != _dBean->end() ? entry->second : _colorDefault);
}

}  // namespace Zun
