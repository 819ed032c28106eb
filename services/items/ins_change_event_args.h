#pragma once
// The arguments of the item module's add and cut events. Create takes one from the reference
// pool and fills the four properties and, as payloads one to three, the change map, the item id
// and the user data; the module releases it right after its handlers ran, so a handler must not
// keep it.

#include <memory>
#include <string>
#include <vector>

#include "kernel/events/t_event_args.h"
#include "services/items/ins_change_info.h"

namespace Zun {

class InsChangeEventArgs : public TEventArgs {
 public:
  static std::unique_ptr<InsChangeEventArgs> Create(std::shared_ptr<InsChangeMap> dChangeInsInfo, std::string itemId,
                                                    double count, Payload userData);

  const std::shared_ptr<InsChangeMap>& dChangeInsInfo() const { return _dChangeInsInfo; }
  const std::string& itemId() const { return _itemId; }
  /// The amount asked for; negative for a cut.
  double count() const { return _count; }
  const Payload& userData() const { return _userData; }

  /// Instances this change created (change count equal to current count); empty when there is
  /// no change map or it is empty.
  std::vector<std::string> GetAddInsList() const;
  /// The distinct item ids of those instances, first seen first.
  std::vector<std::string> GetAddItemIdList() const;
  /// Instances this change emptied (current count 0).
  std::vector<std::string> GetDestroyList() const;

  void Clear() override;

 private:
  std::shared_ptr<InsChangeMap> _dChangeInsInfo;
  std::string _itemId;
  double _count = 0;
  Payload _userData;
};

}  // namespace Zun
