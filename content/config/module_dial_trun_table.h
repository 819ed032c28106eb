#pragma once
// A row of "tbmoudledialtrun": one sector of the prize wheel.

#include <optional>
#include <string>
#include <vector>

#include "content/config/bean_base.h"

namespace Zun::cfg {

class ModuleDialTrunTable : public BeanBase {
 public:
  static constexpr int32_t kTypeId = -1990537285;

  ModuleDialTrunTable() = default;
  ModuleDialTrunTable(int32_t id, int32_t type, int32_t groupId, int32_t groupAngle, std::string itemId,
                      int32_t itemNum, int32_t rate, int32_t gainCount,
                      std::optional<std::vector<int32_t>> absolute);

  int32_t id = 0;
  int32_t type = 0;
  int32_t groupId = 0;
  int32_t groupAngle = 0;
  std::string itemId;
  int32_t itemNum = 0;
  /// Draw weight.
  int32_t rate = 0;
  /// How often the sector can be won; -1 without limit.
  int32_t gainCount = 0;
  /// Nothing when the row has no list (absent or null); an authored [] is an empty list.
  std::optional<std::vector<int32_t>> absolute;

  int32_t GetTypeId() const override { return kTypeId; }
  std::string ToString() const override;
};

}  // namespace Zun::cfg
