#pragma once
// The change of one item instance, and a change: the records of every touched instance by
// instance id, in the order the instances were touched.

#include <memory>
#include <string>

#include "kernel/pool/i_reference.h"
#include "services/analytics/ordered_dictionary.h"

namespace ZunParam {

class InsChangeInfo : public Zun::IReference {
 public:
  std::string insId;
  std::string itemId;
  /// What this change put into the instance (an add), or what left it (a delete); 0 for the
  /// instances a cut walks.
  double changeCount = 0;
  /// The instance's count after the change.
  double curCount = 0;

  static std::shared_ptr<InsChangeInfo> Create(std::string sInsId, std::string sItemId, double iChangeCount,
                                               double iCurCount);
  /// Resets the instance id and both counts.
  void Clear() override;
};

}  // namespace ZunParam

namespace Zun {

/// Records by instance id, in insertion order (the event arguments' and the items-gained window's
/// user data).
class InsChangeMap : public OrderedDictionary<std::shared_ptr<ZunParam::InsChangeInfo>> {
 public:
  /// Stores the record under its instance id (replacing one of the same id).
  void Put(std::shared_ptr<ZunParam::InsChangeInfo> record) {
    const std::string id = record->insId;
    (*this)[id] = std::move(record);
  }
};

}  // namespace Zun
