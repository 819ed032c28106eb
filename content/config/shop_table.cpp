/*
 * Builds a shop row from values in column order and renders it as text through RowText. The chain
 * in ToString is written by hand, so a member left out of it still loads from the file but does
 * not show in the text.
 */
#include "content/config/shop_table.h"

#include "content/config/row_text.h"

namespace Zun::cfg {

ShopTable::ShopTable(int32_t id, int32_t type, int32_t cost, int32_t condition, int32_t bullet_count, int32_t hurt,
                     int32_t bullet_count_max, float shot_interval, int32_t cost_bullet)
    : id(id), type(type), cost(cost), condition(condition), bullet_count(bullet_count), hurt(hurt),
      bullet_count_max(bullet_count_max), shot_interval(shot_interval), cost_bullet(cost_bullet) {}

std::string ShopTable::ToString() const {
  return RowText()
      .Add("id", id)
      .Add("type", type)
      .Add("cost", cost)
      .Add("condition", condition)
      .Add("bullet_count", bullet_count)
      .Add("hurt", hurt)
      .Add("bullet_count_max", bullet_count_max)
      .Add("shot_interval", shot_interval)
      .Add("cost_bullet", cost_bullet)
      .Done();
}

}  // namespace Zun::cfg
