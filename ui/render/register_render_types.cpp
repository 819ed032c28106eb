/*
 * Describes the frame animation, the level renders and their entry records to the type registry,
 * under dotted full names and with member pointers for the fields. Lookups by name, such as those
 * in TClass's field tables, see the strings given here, so a renamed member needs its string kept
 * in step by hand. Entry records come before the renders, and RenderLevelBase before its
 * subclasses.
 */
#include "ui/render/register_render_types.h"

#include "engine/rt/class_builder.h"
#include "ui/node/base_node.h"
#include "ui/render/frame_anim.h"
#include "ui/render/render_level_base.h"
#include "ui/render/render_level_color.h"
#include "ui/render/render_level_count.h"
#include "ui/render/render_level_sprite.h"

namespace Zun {

void registerRenderTypes(kiosa::rt::Registry& r) {
  // A second call with the same registry ends here, so no type is added twice.
  if (!r.firstRegistration("Zun::registerRenderTypes")) return;
  // onComplete and lSprite are not registered; lSprite only points at _lSprite, which is.
  r.add<FrameAnim>("Zun.FrameAnim")
      .base<kiosa::Behaviour>()
      .component()
      .field("_image", &FrameAnim::_image)
      .field("_lSprite", &FrameAnim::_lSprite)
      .field("iFrameOneCount", &FrameAnim::iFrameOneCount)
      .field("bPlayDestroy", &FrameAnim::bPlayDestroy)
      .field("bStopReset", &FrameAnim::bStopReset)
      .field("delayFrameTime", &FrameAnim::delayFrameTime)
      .field("intervalFrameCount", &FrameAnim::intervalFrameCount)
      .field("bStartRandom", &FrameAnim::bStartRandom)
      .field("iFrameCount", &FrameAnim::iFrameCount)
      .field("iCurDelayFrameTime", &FrameAnim::iCurDelayFrameTime)
      .field("originalColor", &FrameAnim::originalColor);

  using Base = RenderLevelBase;
  r.add<Base::RenderLevelImg_sprite>("Zun.RenderLevelBase.RenderLevelImg_sprite")
      .constructible()
      .field("lv", &Base::RenderLevelImg_sprite::lv)
      .field("sprite", &Base::RenderLevelImg_sprite::sprite);
  r.add<Base::RenderLevelColor_color>("Zun.RenderLevelBase.RenderLevelColor_color")
      .constructible()
      .field("lv", &Base::RenderLevelColor_color::lv)
      .field("color", &Base::RenderLevelColor_color::color);
  r.add<Base::RenderLevelColor_colorAndOutLine>("Zun.RenderLevelBase.RenderLevelColor_colorAndOutLine")
      .constructible()
      .field("lv", &Base::RenderLevelColor_colorAndOutLine::lv)
      .field("color", &Base::RenderLevelColor_colorAndOutLine::color)
      .field("outLineColor", &Base::RenderLevelColor_colorAndOutLine::outLineColor)
      .field("outLineSize", &Base::RenderLevelColor_colorAndOutLine::outLineSize);
  // Abstract because UpdateView is pure virtual. iCurLv is registered once here; the subclasses
  // below list just their own fields.
  r.add<Base>("Zun.RenderLevelBase").base<BaseNode>().abstract().component().field("iCurLv", &Base::iCurLv);
  // The level map, default colour and label are left out: initData derives them from lColors and
  // the node.
  r.add<RenderLevelColor>("Zun.RenderLevelColor")
      .base<Base>()
      .component()
      .field("lColors", &RenderLevelColor::lColors);
  r.add<RenderLevelSprite>("Zun.RenderLevelSprite")
      .base<Base>()
      .component()
      .field("lSprites", &RenderLevelSprite::lSprites);
  r.add<RenderLevelCount>("Zun.RenderLevelCount")
      .base<Base>()
      .component()
      .field("bPrefab", &RenderLevelCount::bPrefab)
      .field("nodeTemplate", &RenderLevelCount::nodeTemplate)
      .field("sPrefabName", &RenderLevelCount::sPrefabName);
}

}  // namespace Zun
