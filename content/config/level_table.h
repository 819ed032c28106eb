#pragma once
// A row of "tblevel": one level of the game.

#include <cstdint>
#include <string>
#include <vector>

#include "content/config/bean_base.h"

namespace Zun::cfg {

class LevelTable : public BeanBase {
 public:
  static constexpr int32_t kTypeId = -2105139510;

  LevelTable() = default;
  LevelTable(int32_t id, std::string name, bool hard, int64_t reward, int32_t reward_cannon, int32_t role_count,
             std::vector<int32_t> role_hp, std::string map_id, int32_t boss_hp);

  int32_t id = 0;
  std::string name;
  bool hard = false;
  /// Gold of a win.
  int64_t reward = 0;
  /// Shop id of a gun the level hands out, when greater than 0.
  int32_t reward_cannon = 0;
  /// Size of a crowd.
  int32_t role_count = 0;
  /// Two numbers bounding a crowd member's hit points.
  std::vector<int32_t> role_hp;
  /// The map's template.
  std::string map_id;
  /// The boss's hit points; below 1: no boss.
  int32_t boss_hp = 0;

  int32_t GetTypeId() const override { return kTypeId; }
  std::string ToString() const override;
};

}  // namespace Zun::cfg
