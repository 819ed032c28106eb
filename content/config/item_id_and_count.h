#pragma once
// An (item id, count) pair: the entries of a product's reward lists and the data of item cells.
// `ItemId` and `Count` are second names of the same values, so a pair's JSON carries both names
// and either is accepted when reading.

#include <string>

#include "content/config/bean_base.h"

namespace Zun::cfg {

class ItemIdAndCount : public BeanBase {
 public:
  static constexpr int32_t kTypeId = 1197687622;

  ItemIdAndCount() = default;
  ItemIdAndCount(std::string itemId, double count) : itemId(std::move(itemId)), count(count) {}

  std::string itemId;
  double count = 0;

  const std::string& ItemId() const { return itemId; }
  void SetItemId(std::string value) { itemId = std::move(value); }
  double Count() const { return count; }
  void SetCount(double value) { count = value; }

  int32_t GetTypeId() const override { return kTypeId; }
  std::string ToString() const override;
};

}  // namespace Zun::cfg
