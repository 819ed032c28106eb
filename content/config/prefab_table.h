#pragma once
// A row of "tbprefab": one object template by template id.

#include <string>

#include "content/config/bean_base.h"

namespace Zun::cfg {

class PrefabTable : public BeanBase {
 public:
  static constexpr int32_t kTypeId = -366439286;

  PrefabTable() = default;
  PrefabTable(std::string id, std::string path, std::string customClassName, std::string des);

  std::string id;
  std::string path;
  /// Class of the node component put on each instance; "" for the plain entity.
  std::string customClassName;
  std::string des;

  // Optional columns.
  /// An instance is destroyed when hidden instead of going back to the pool.
  bool bDestroy = false;
  /// False: each new instance gets scale 1 and position 0 once attached to its parent.
  bool bPosScaleDefault = true;

  int32_t GetTypeId() const override { return kTypeId; }
  std::string ToString() const override;
};

}  // namespace Zun::cfg
