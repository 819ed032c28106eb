/*
 * Packs one finished add or cut for its event handlers and sorts the touched instances into
 * created and emptied ones by comparing the two counts of each record. The change map is shared
 * with the caller, not copied.
 */
#include "services/items/ins_change_event_args.h"

#include <algorithm>

#include "engine/rt/registry.h"
#include "kernel/pool/reference_pool.h"

namespace Zun {

std::unique_ptr<InsChangeEventArgs> InsChangeEventArgs::Create(std::shared_ptr<InsChangeMap> dChangeInsInfo,
                                                               std::string itemId, double count, Payload userData) {
  auto e = ReferencePool::Acquire<InsChangeEventArgs>();
  // Copied into the properties first, because the parameters are moved into the payloads below; a
  // null map becomes an empty payload.
  e->_dChangeInsInfo = dChangeInsInfo;
  e->_itemId = itemId;
  e->_count = count;
  e->_userData = userData;
  Payload map = dChangeInsInfo ? kiosa::rt::registry().box(std::move(dChangeInsInfo)) : Payload();
  e->setParam(std::move(map), std::move(itemId), std::move(userData), {}, {});
  return e;
}

std::vector<std::string> InsChangeEventArgs::GetAddInsList() const {
  std::vector<std::string> ids;
  if (!_dChangeInsInfo) return ids;
  // When an add puts 5 into a new stack, change and current count are both 5 and it is listed; a
  // stack going from 3 to 8 has 5 against 8 and is not.
  for (const auto& [id, record] : *_dChangeInsInfo)
    if (record->changeCount == record->curCount) ids.push_back(id);
  return ids;
}

std::vector<std::string> InsChangeEventArgs::GetAddItemIdList() const {
  std::vector<std::string> items;
  if (!_dChangeInsInfo) return items;
  for (const auto& [id, record] : *_dChangeInsInfo)
    if (record->changeCount == record->curCount && std::find(items.begin(), items.end(), record->itemId) == items.end())
      items.push_back(record->itemId);
  return items;
}

std::vector<std::string> InsChangeEventArgs::GetDestroyList() const {
  std::vector<std::string> ids;
  if (!_dChangeInsInfo) return ids;
  for (const auto& [id, record] : *_dChangeInsInfo)
    if (record->curCount == 0) ids.push_back(id);
  return ids;
}

void InsChangeEventArgs::Clear() {
  TEventArgs::Clear();
  _dChangeInsInfo.reset();
  _itemId.clear();
  _count = 0;
  _userData = Payload();
}

}  // namespace Zun
