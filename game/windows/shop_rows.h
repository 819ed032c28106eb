#pragma once
// What the skin shop and the weapon trial share: shop rows by id as the tables hold them, the
// icon of a row, sprites put into images at a chosen size, and the price of a trial bonus.

#include <cstdint>
#include <memory>
#include <string>

#include "content/config/shop_table.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"

class config_local;
class config_game;
namespace Zun::cfg {
class Tables;
}

/// The shop row of that id; null when the table lacks it.
std::shared_ptr<Zun::cfg::ShopTable> ShopRow(int id);
/// "gun" (type 1) or "q" (any other type) followed by the id mod 100.
std::string SkinIcon(const Zun::cfg::ShopTable& row);
/// The gun model a row shows: its id mod 100.
inline int SkinModel(int id) { return id % 100; }

/// Loads the sprite of an image id into `image` at `size`, or at the sprite's own size when
/// `size` is zero. Returns the load id (for CancelLoad), 0 when nothing was asked.
int ShowSpriteSized(kiosa::ui::Image& image, const std::string& spriteId, kiosa::Vec2 size = {});

/// The gold price of one trial bonus: a quarter of the level's reward, on a table level; on an
/// endless level that of the last table level times rate_max_level x (iMaxLevel - max_level_xlsx).
/// Never below 0; 0 when the level has no row.
int64_t TrialBonusCost(const config_local& local, const config_game& tuning, const Zun::cfg::Tables& tables);
