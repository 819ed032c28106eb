#pragma once
// A row of "tbmoduleitem": one item definition.

#include <cstdint>
#include <string>

#include "content/config/bean_base.h"

namespace Zun::cfg {

class ModuleItemTable : public BeanBase {
 public:
  static constexpr int32_t kTypeId = -835948721;

  ModuleItemTable() = default;
  ModuleItemTable(std::string id, std::string type, std::string nameLangId, std::string desLangId, int64_t insLimit,
                  double stackLimit, std::string imgId, std::string prefabId, std::string tableName,
                  std::string tableId, int32_t quality);

  std::string id;
  /// Item kind.
  std::string type;
  /// Text keys of the name and the description.
  std::string nameLangId;
  std::string desLangId;
  int64_t insLimit = 0;
  double stackLimit = 0;
  /// Image id and object-template id.
  std::string imgId;
  std::string prefabId;
  std::string tableName;
  std::string tableId;
  int32_t quality = 0;

  int32_t GetTypeId() const override { return kTypeId; }
  std::string ToString() const override;
};

}  // namespace Zun::cfg
