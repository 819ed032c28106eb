/*
 * Plain data for one row. Table default-constructs it and the registry fills it by member name, so
 * the names below are also the file's JSON keys.
 */
#pragma once
// A row of "tbshop": one gun of the skin shop.

#include <string>

#include "content/config/bean_base.h"

namespace Zun::cfg {

class ShopTable : public BeanBase {
 public:
  static constexpr int32_t kTypeId = -110495144;

  ShopTable() = default;
  ShopTable(int32_t id, int32_t type, int32_t cost, int32_t condition, int32_t bullet_count, int32_t hurt,
            int32_t bullet_count_max, float shot_interval, int32_t cost_bullet);

  // Key of TbShop: a repeated id fails the build, and so does an absent or null one.
  int32_t id = 0;
  int32_t type = 0;
  int32_t cost = 0;
  int32_t condition = 0;
  int32_t bullet_count = 0;
  int32_t hurt = 0;
  int32_t bullet_count_max = 0;
  float shot_interval = 0;
  int32_t cost_bullet = 0;

  int32_t GetTypeId() const override { return kTypeId; }
  std::string ToString() const override;
};

}  // namespace Zun::cfg
