/*
 * Plain data for one row, filled by member name through the registry; an absent or null list_value
 * leaves the list empty.
 */
#pragma once
// A row of "tbtrial": one weapon trial.

#include <string>
#include <vector>

#include "content/config/bean_base.h"

namespace Zun::cfg {

class TrialTable : public BeanBase {
 public:
  static constexpr int32_t kTypeId = -1841097096;

  TrialTable() = default;
  TrialTable(int32_t id, std::string des, std::vector<int32_t> list_value);

  // Key of TbTrial, so it must be present and unique.
  int32_t id = 0;
  std::string des;
  std::vector<int32_t> list_value;

  int32_t GetTypeId() const override { return kTypeId; }
  std::string ToString() const override;
};

}  // namespace Zun::cfg
