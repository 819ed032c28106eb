/*
 * Resolves the row id in the payload to a shop row and sizes its icon; the button and a tap both
 * end in Hide.
 */
#include "game/windows/my_layer_new_item.h"

#include "content/audio/i_audio_common.h"
#include "game/windows/shop_rows.h"
#include "kernel/manager/zun.h"

void MyLayerNewItem::OnShow(const Zun::Payload& userData) {
  WindowNotify::OnShow(userData);
  if (Zun::IAudioCommon* audio = Zun::zun::audio()) audio->Play("buy_sucess");
  // A payload that is not an int is looked up as row 0; without a row the icon is left as it was.
  table = ShopRow(userData.is<int>() ? userData.as<int>() : 0);
  if (table)
    if (kiosa::ui::Image* icon = img_icon.get()) ShowSpriteSized(*icon, SkinIcon(*table), {kIconSize, kIconSize});
}

void MyLayerNewItem::onClick_btn_again() { Hide(); }

void MyLayerNewItem::onPointerClick(kiosa::ui::PointerEventData&) { Hide(); }
