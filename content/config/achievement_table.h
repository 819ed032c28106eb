#pragma once
// A row of "tbachievement": the thresholds and rewards of the tiers of one achievement.

#include <string>
#include <vector>

#include "content/config/bean_base.h"

namespace Zun::cfg {

class AchievementTable : public BeanBase {
 public:
  static constexpr int32_t kTypeId = 1239164415;

  AchievementTable() = default;
  AchievementTable(int32_t id, int32_t type, std::vector<double> condition, std::vector<double> reward,
                   std::string des);

  int32_t id = 0;
  int32_t type = 0;
  std::vector<double> condition;
  std::vector<double> reward;
  std::string des;

  int32_t GetTypeId() const override { return kTypeId; }
  std::string ToString() const override;
};

}  // namespace Zun::cfg
