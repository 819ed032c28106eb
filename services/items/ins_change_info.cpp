/*
 * Builds the record of one instance's change as a shared object, since the same record can sit in
 * one pair's change map and in a list add's total.
 */
#include "services/items/ins_change_info.h"

namespace ZunParam {

std::shared_ptr<InsChangeInfo> InsChangeInfo::Create(std::string sInsId, std::string sItemId, double iChangeCount,
                                                     double iCurCount) {
  auto info = std::make_shared<InsChangeInfo>();
  info->insId = std::move(sInsId);
  info->itemId = std::move(sItemId);
  info->changeCount = iChangeCount;
  info->curCount = iCurCount;
  return info;
}

void InsChangeInfo::Clear() {
  insId.clear();
  changeCount = 0;
  curCount = 0;
}

}  // namespace ZunParam
