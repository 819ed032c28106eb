#pragma once
// A row of "tbmoduleins": an initial item instance; also the stored form of an item instance.

#include <string>

#include "content/config/bean_base.h"

namespace Zun::cfg {

class ModuleInsTable : public BeanBase {
 public:
  static constexpr int32_t kTypeId = 429466412;

  ModuleInsTable() = default;
  ModuleInsTable(std::string id, std::string itemId, double count);

  /// Instance id.
  std::string id;
  /// Item definition id.
  std::string itemId;
  double count = 0;

  int32_t GetTypeId() const override { return kTypeId; }
  std::string ToString() const override;
};

}  // namespace Zun::cfg
