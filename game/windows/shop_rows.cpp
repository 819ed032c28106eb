/*
 * Looks up shop rows, names and loads their icons, and prices trial bonuses. The lookups answer an
 * absent row or image module with null or 0 instead of raising, so callers have to test the
 * result.
 */
#include "game/windows/shop_rows.h"

#include <algorithm>

#include "content/config/tables.h"
#include "content/image/i_image_common.h"
#include "engine/ui/rect_transform.h"
#include "game/state/config_game.h"
#include "game/state/config_local.h"
#include "game/state/game_tables.h"
#include "kernel/manager/zun.h"

std::shared_ptr<Zun::cfg::ShopTable> ShopRow(int id) {
  const auto& rows = game_tables().TbShop().DataMap();
  auto it = rows.find(id);
  return it == rows.end() ? nullptr : it->second;
}

std::string SkinIcon(const Zun::cfg::ShopTable& row) {
  // A type 1 row with id 203 gives "gun3"; the same id with another type gives "q3".
  return std::string(row.type == 1 ? "gun" : "q") + std::to_string(SkinModel(row.id));
}

int ShowSpriteSized(kiosa::ui::Image& image, const std::string& spriteId, kiosa::Vec2 size) {
  Zun::IImageCommon* images = Zun::zun::image();
  if (!images) return 0;
  // The load can finish after the image is gone, so the callback holds a handle and tests it.
  kiosa::Handle<kiosa::ui::Image> target(image);
  return images->LoadSprite(spriteId, [target, size](kiosa::Handle<kiosa::Sprite> sprite) {
    kiosa::ui::Image* shown = target.get();
    if (!shown || !sprite) return;
    shown->setSprite(sprite);
    if (size.x > 0 && size.y > 0) {
      if (kiosa::ui::RectTransform* rect = shown->rectTransform()) rect->setSizeDelta(size);
    } else {
      shown->setNativeSize();
    }
  });
}

int64_t TrialBonusCost(const config_local& local, const config_game& tuning, const Zun::cfg::Tables& tables) {
  const Zun::cfg::TbLevel& levels = tables.TbLevel();
  float factor = 1;
  const Zun::cfg::LevelTable* row = nullptr;
  if (local.iMaxLevel >= 1) {
    // With rate_max_level 1.5, iMaxLevel 12 and max_level_xlsx 10 the factor is 3; a last-row
    // reward of 400 then costs 300.
    factor = tuning.rate_max_level * (static_cast<float>(local.iMaxLevel) - tuning.max_level_xlsx);
    // The row count serves as the last level's id, which holds only while ids run from 1 without
    // gaps.
    row = levels.GetOrDefault(static_cast<int>(levels.RowCount()));
  } else {
    row = levels.GetOrDefault(local.cur_level);
  }
  if (!row) return 0;
  // Single precision, cut toward zero; a factor at or below 0 prices nothing rather than paying.
  const float price = factor * (static_cast<float>(row->reward) * 0.25f);
  return std::max<int64_t>(0, static_cast<int64_t>(price));
}
