/*
 * Changes the player's item instances through replaceable rules and tells subscribers what
 * changed. An add or a cut first looks up the item row, then hands the amount to the rules, which
 * return a map of the touched instances; a null or empty map means nothing changed and the call
 * reports failure. Otherwise the record is saved and the event raised with that map, while a list
 * add raises one event per pair and saves once at the end. Lookups go through Get, which refreshes
 * the live counts of money and the remove-ads item before anyone reads them.
 */
#include "services/items/ins_module.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/config/i_config_common.h"
#include "content/config/table_classes.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/module/live_module.h"
#include "kernel/pool/reference_pool.h"
#include "services/items/ins_change_event_args.h"
#include "services/items/item_rows.h"
#include "services/items/part_ins_no_enough.h"
#include "ui/window/i_window_common.h"

namespace Zun {
namespace {

// These are instance ids, not item ids, so they are compared with the key in the store and not
// with an instance's itemId.
constexpr const char* kSpecialIds[] = {"sys_gold", "sys_diamond", "sys_closeAd"};

// Looked up afresh on each call and null while the config module or its tables are absent, or when
// the table has another type; callers must test the result.
const cfg::TbModuleIns* InstanceTable() {
  IConfigCommon* config = FindLiveModule<IConfigCommon>();
  cfg::Tables* tables = config ? config->dData() : nullptr;
  return tables ? dynamic_cast<const cfg::TbModuleIns*>(tables->Find("ModuleIns")) : nullptr;
}

bool ItemTableExists() {
  IConfigCommon* config = FindLiveModule<IConfigCommon>();
  cfg::Tables* tables = config ? config->dData() : nullptr;
  return tables && tables->Find("ModuleItem");
}

}  // namespace

/// The shared state of one list add waiting for its elements' completions.
struct InsModule::ListAdd {
  // Set to the full list size before the first pair starts, so a completion that runs at once
  // cannot finish the list early.
  size_t expected = 0;
  // Counts every completed pair, also one that added nothing; otherwise a full stack would keep
  // the list from ever finishing.
  size_t done = 0;
  // Stays null until a pair really adds something, which is how the end tells success from a list
  // that changed nothing.
  ChangeMap total;
  std::function<void()> funAction;
  std::string sWindowName;
  Payload userData;
};

InsModule::InsModule() : eventType(std::make_unique<Events::EnumInsType>()) {
  _expand = CreateCompanion<ExpandIns, ExpandIns>("MyExpandIns", this);
  _partInsNoEnough = CreateCompanion<Parts::PartInsNoEnough, Parts::PartInsNoEnough>("MyPartInsNoEnough", this);
  initLocalData();
  bInitEnd = true;
}

InsModule::~InsModule() = default;

void InsModule::Shutdown() {
  // Tested first because dLocalStorage() makes a missing record, and shutdown should not create
  // one just to empty it.
  if (!_dLocalStorage.empty()) {
    std::shared_ptr<InsLocalData> data = dLocalStorage();
    data->dInstance.clear();
    data->lInitInfo.clear();
  }
  // Expires the weak pointers held by waiting list adds, so a credit landing later returns before
  // it touches this module.
  _alive.reset();
  ModuleAbstract::Shutdown();
  _addHandler = Handler();
  _cutHandler = Handler();
}

void InsModule::onCheckLocalData() {
  if (!InstanceTable() || !ItemTableExists())
    zun::log()->Warning("zun.config.GetTable Fail table::ins.txt or item.txt -> zun.item init Fail");
  std::shared_ptr<InsLocalData> data = readLocalStorageOrSetAside<InsLocalData>("the items start empty");
  if (!data) data = std::make_shared<InsLocalData>();
  // A serial of 0 marks a fresh record. Numbering then starts at 1000, so the first generated id
  // is "auto_1000", and both lists start empty so that the table rows below are seeded.
  if (data->iNonDuplicateID == 0) {
    data->iNonDuplicateID = 1000;
    data->dInstance.clear();
    data->lInitInfo.clear();
  }
  if (const cfg::TbModuleIns* rows = InstanceTable()) {
    for (const auto& row : rows->DataList()) {
      // The list of seeded ids, not the presence of the instance, decides here: a starting item
      // the player has used up or deleted does not come back at the next start.
      if (std::find(data->lInitInfo.begin(), data->lInitInfo.end(), row->id) != data->lInitInfo.end()) continue;
      if (!data->dInstance.contains(row->id)) {
        if (!getTable(row->itemId))
          zun::log()->Error("zun.ins init Fail ins's id:" + row->id + " itemId:" + row->itemId + " no exist to item.txt");
        // A new object with the row's values, so later count changes touch the player's record and
        // not the shared table row. A row with an unknown item is logged but still stored.
        data->dInstance[row->id] = std::make_shared<cfg::ModuleInsTable>(row->id, row->itemId, row->count);
      }
      // Also noted when the instance was already in the store, which keeps its current count.
      data->lInitInfo.push_back(row->id);
    }
  }
  _dLocalStorage = kiosa::rt::registry().box(data);
}

const cfg::ModuleItemTable* InsModule::getTable(const std::string& sItemId) const { return Items::FindItemRow(sItemId); }

bool InsModule::IsSpecialItem(const std::string& sId) {
  return std::find(std::begin(kSpecialIds), std::end(kSpecialIds), sId) != std::end(kSpecialIds);
}

bool InsModule::IsMoneyByItemId(const std::string& sItemId, const std::string& sType) {
  return _expand->IsMoneyByItemId(sItemId, sType);
}

IInsModule::InsPtr InsModule::Get(const std::string& sId) {
  std::shared_ptr<cfg::ModuleInsTable>* found = dLocalStorage()->dInstance.find(sId);
  if (!found || !*found) return nullptr;
  // Holds its own reference, because the pointer from find leads into the store and the rules are
  // called next.
  InsPtr ins = *found;
  if (const cfg::ModuleItemTable* row = getTable(ins->itemId)) {
    const Events::EnumInsType& kinds = *eventType;
    // The live figure is written into the stored instance, so the next save carries the value last
    // read. Callers receive the stored object itself, not a copy, and changing it changes the
    // record.
    if (row->type == kinds.gold || row->type == kinds.diamond || row->type == kinds.closeAd)
      ins->count = _expand->GetCountByTypeOrItemId(*row);
  }
  return ins;
}

std::vector<IInsModule::InsPtr> InsModule::GetAll(bool) {
  // Ids are gathered before any Get, since Get may run an application's rules, and these should
  // not run in the middle of a walk over the store.
  std::vector<std::string> ids;
  for (const auto& [id, ins] : dLocalStorage()->dInstance)
    if (!IsSpecialItem(id)) ids.push_back(id);
  std::vector<InsPtr> all;
  for (const std::string& id : ids)
    if (InsPtr ins = Get(id)) all.push_back(std::move(ins));
  return all;
}

IInsModule::InsPtr InsModule::GetFirstByItemId(const std::string& sItemId) {
  if (!getTable(sItemId)) return nullptr;
  for (const auto& [id, ins] : dLocalStorage()->dInstance)
    if (ins && ins->itemId == sItemId) return Get(id);
  return nullptr;
}

std::vector<IInsModule::InsPtr> InsModule::GetListByItemId(const std::string& sItemId) {
  std::vector<InsPtr> list;
  const cfg::ModuleItemTable* row = getTable(sItemId);
  if (!row) return list;
  const Events::EnumInsType& kinds = *eventType;
  // Items of the gold or diamond kind share the instances whose item id is the kind's own value,
  // so several money items resolve to the same balance.
  const std::string& searched = row->type == kinds.gold ? kinds.gold : row->type == kinds.diamond ? kinds.diamond : sItemId;
  std::vector<std::string> ids;
  for (const auto& [id, ins] : dLocalStorage()->dInstance)
    if (ins && ins->itemId == searched) ids.push_back(id);
  for (const std::string& id : ids)
    if (InsPtr ins = Get(id)) list.push_back(std::move(ins));
  return list;
}

double InsModule::GetCountRealByItemId(const std::string& sItemId) {
  double sum = 0;
  for (const InsPtr& ins : GetListByItemId(sItemId)) sum += ins->count;
  return sum;
}

double InsModule::GetCanAddCount(const std::string& sItemId) {
  const cfg::ModuleItemTable* row = getTable(sItemId);
  if (!row) return 0;
  if (row->stackLimit == -1 || row->insLimit == -1) return -1;
  if (row->stackLimit == 0 || row->insLimit == 0) return 0;
  const std::vector<InsPtr> list = GetListByItemId(sItemId);
  // Room is counted as unopened stacks plus the gaps in open ones. With a stack size of 10, at
  // most 3 stacks and stacks of 10 and 4 held, that is 1 * 10 + 0 + 6 = 16. The clamp keeps a
  // player holding more stacks than allowed from getting a negative number of free ones.
  const int64_t freeStacks = std::max<int64_t>(0, row->insLimit - static_cast<int64_t>(list.size()));
  double count = static_cast<double>(freeStacks) * row->stackLimit;
  for (const InsPtr& ins : list) count += std::trunc(row->stackLimit) - ins->count;
  return count;
}

double InsModule::GetCanCutCount(const std::string& sItemId) { return GetCountRealByItemId(sItemId); }

bool InsModule::CheckInsEnough(const std::string& sItemId, double iCount, const std::string& sShowType,
                               const Payload& userData) {
  if (!getTable(sItemId)) return false;
  if (iCount <= GetCanCutCount(sItemId)) return true;
  _partInsNoEnough->ShowNoEnough(sItemId, iCount, sShowType, userData);
  return false;
}

double InsModule::GetCountByItemId(const std::string& sItemId) {
  const cfg::ModuleItemTable* row = getTable(sItemId);
  return row ? _expand->GetCountByTypeOrItemId(*row) : 0;
}

// Only the store in memory changes here: saving and raising an event are left to the caller.
IInsModule::InsPtr InsModule::NewInstance(const std::string& sItemId, double iCount, const std::string& sId) {
  const cfg::ModuleItemTable* row = getTable(sItemId);
  if (!row) {
    Items::WarnNoItemRow(sItemId);
    return nullptr;
  }
  std::shared_ptr<InsLocalData> data = dLocalStorage();
  std::string id = sId;
  if (id.empty()) {
    // With the serial at 1000 the id becomes "auto_1000" and the record keeps 1001. The serial
    // moves on even if the count is refused below, so a number may be skipped.
    id = "auto_" + std::to_string(data->iNonDuplicateID);
    if (data->iNonDuplicateID == std::numeric_limits<int64_t>::max())
      zun::log()->Error("zun.ins NewInstance iNonDuplicateID Reached MaxValue");
    else
      ++data->iNonDuplicateID;
  } else if (std::shared_ptr<cfg::ModuleInsTable>* existing = data->dInstance.find(id)) {
    // Returned before the count is checked, so an existing instance comes back even for an
    // unusable count.
    return *existing;
  }
  if (!Items::UsableCount(iCount)) {
    data->dInstance.erase(id);
    return nullptr;
  }
  auto ins = std::make_shared<cfg::ModuleInsTable>();
  ins->id = id;
  _expand->InitInstance(*ins, *row, iCount);
  data->dInstance[id] = ins;
  return ins;
}

bool InsModule::AddByItemId(const std::string& sItemId, double iCount, const Payload& userData) {
  if (sItemId.empty()) return false;
  if (!getTable(sItemId)) {
    Items::WarnNoItemRow(sItemId);
    return false;
  }
  const ChangeMap map = _expand->AddByItemId(sItemId, iCount, userData);
  if (!map || map->empty()) {
    zun::log()->Warning("zun.ins AddByItemId iCount == 0 sItemId:{0},iCount:{1} , Can MaxCount", sItemId, iCount);
    return false;
  }
  // Saved before the event, so handlers run when the change is already in the record. They receive
  // the amount asked for; what each instance really took stands in the map.
  saveData();
  Event(map, sItemId, iCount, true, userData);
  return true;
}

void InsModule::merge(ChangeMap& total, const ChangeMap& part) {
  if (!total) {
    // Adopts the first pair's map itself, so later pairs are summed into those same records: 3 and
    // then 2 into one stack give a change count of 5. Callers therefore raise a pair's event
    // before merging it.
    total = part;
    return;
  }
  for (const auto& [id, record] : *part) {
    if (std::shared_ptr<ZunParam::InsChangeInfo>* kept = total->find(id))
      (*kept)->changeCount += record->changeCount;
    else
      total->Put(record);
  }
}

void InsModule::finishList(const ChangeMap& total, const std::string& sWindowName, const Payload& userData) {
  saveData();
  if (!sWindowName.empty())
    if (IWindowCommon* windows = zun::window()) windows->ShowWindow(sWindowName, kiosa::rt::registry().box(total), userData);
}

// A pair that adds nothing is logged and skipped; the result is true as soon as one pair changed
// something, so true does not mean that everything fitted.
bool InsModule::AddByItemList(const std::vector<cfg::ItemIdAndCount>& lItem, const std::string& sWindowName,
                              const Payload& userData) {
  if (lItem.empty()) return false;
  ChangeMap total;
  for (const cfg::ItemIdAndCount& item : lItem) {
    const ChangeMap map = _expand->AddByItemId(item.itemId, item.count, userData);
    if (!map || map->empty()) {
      zun::log()->Warning("zun.ins AddByItemList iCount == 0 sItemId:{0},iCount:{1} , Can MaxCount", item.itemId,
                          item.count);
      continue;
    }
    Event(map, item.itemId, item.count, true, userData);
    merge(total, map);
  }
  if (!total) {
    zun::log()->Warning("zun.ins AddByItemList iCount == 0 , Can MaxCount");
    return false;
  }
  finishList(total, sWindowName, userData);
  return true;
}

void InsModule::AddByItemList(const std::vector<cfg::ItemIdAndCount>& lItem, std::function<void()> funAction,
                              const std::string& sWindowName, const Payload& userData) {
  // With an empty list nothing is started, and funAction is not called either.
  if (lItem.empty()) return;
  // Shared by all completions, because a money credit may land after this call has returned. The
  // user data is kept here, and each completion copies its pair, since the caller's references may
  // be gone by then.
  auto state = std::make_shared<ListAdd>();
  state->expected = lItem.size();
  state->funAction = std::move(funAction);
  state->sWindowName = sWindowName;
  state->userData = userData;
  std::weak_ptr<char> alive = _alive;
  for (const cfg::ItemIdAndCount& item : lItem) {
    _expand->AddByItemId(
        item.itemId, item.count,
        [this, alive, state, item](ChangeMap map) {
          // Must stay the first step: after shutdown neither the event, the save nor funAction may
          // run.
          if (alive.expired()) return;
          ++state->done;
          if (!map || map->empty()) {
            zun::log()->Warning("zun.ins AddByItemList iCount == 0 sItemId:{0},iCount:{1} , Can MaxCount",
                                item.itemId, item.count);
          } else {
            Event(map, item.itemId, item.count, true, state->userData);
            merge(state->total, map);
          }
          // For three pairs with one waiting credit, the two ordinary ones bring done to 2 and
          // return here; the credit makes it 3 and goes on to the save, the window and funAction.
          if (state->done != state->expected) return;
          if (state->total)
            finishList(state->total, state->sWindowName, state->userData);
          else
            zun::log()->Warning("zun.ins AddByItemList iCount == 0 , Can MaxCount");
          if (state->funAction) state->funAction();
        },
        userData);
  }
}

bool InsModule::Delete(const std::string& sId, const Payload& userData) {
  if (IsSpecialItem(sId)) return false;
  std::shared_ptr<cfg::ModuleInsTable>* found = dLocalStorage()->dInstance.find(sId);
  if (!found || !*found) return false;
  // Copied before the rules take the instance out of the store, as the event still needs its item
  // and count. Deleting a stack of 4 reports a change of 4, a current count of 0 and an event
  // count of -4.
  const std::string itemId = (*found)->itemId;
  const double count = (*found)->count;
  if (!_expand->Cut(sId, userData)) return false;
  auto map = std::make_shared<InsChangeMap>();
  map->Put(ZunParam::InsChangeInfo::Create(sId, itemId, count, 0));
  saveData();
  Event(map, itemId, count, false, userData);
  return true;
}

bool InsModule::CutByItemId(const std::string& sItemId, double iCount, const Payload& userData) {
  if (sItemId.empty()) return false;
  if (!getTable(sItemId)) {
    Items::WarnNoItemRow(sItemId);
    return false;
  }
  // Read before the cut and used only for the log. Asking for 5 while holding 3 shows the tip and
  // returns false before the rules run, so a shortage never takes part of the amount.
  const double available = GetCanCutCount(sItemId);
  // A count that is no usable amount goes on to the rules, which refuse it.
  if (Items::UsableCount(iCount) && !CheckInsEnough(sItemId, iCount, "", userData)) {
    zun::log()->Dev("zun.ins CutByItemId count No Enough need: {0} cur count: {1}", iCount, available);
    return false;
  }
  const ChangeMap map = _expand->CutByItemId(sItemId, iCount, userData);
  if (!map || map->empty()) {
    zun::log()->Warning("zun.ins CutByItemId iCount == 0 sItemId:{0},iCount:{1}", sItemId, iCount);
    return false;
  }
  saveData();
  Event(map, sItemId, iCount, false, userData);
  return true;
}

void InsModule::Event(const ChangeMap& dInsChangeInfo, const std::string& sItemId, double iCount, bool bAdd,
                      const Payload& userData) {
  // A copy: a handler may subscribe or unsubscribe while the event runs.
  const Handler handler = bAdd ? _addHandler : _cutHandler;
  // Without subscribers no arguments are taken from the pool.
  if (!handler) return;
  std::unique_ptr<InsChangeEventArgs> args =
      InsChangeEventArgs::Create(dInsChangeInfo, sItemId, bAdd ? iCount : -iCount, userData);
  handler(*args);
  // Handlers have returned by now, and the arguments go back to the pool for reuse.
  ReferencePool::Release(std::move(args));
}

void InsModule::ShowGoldNoEnough(double iCount, const std::string& sShowType, const Payload& userData) {
  _partInsNoEnough->ShowGoldNoEnough(iCount, sShowType, userData);
}

void InsModule::ShowDiamondNoEnough(int64_t iCount, const std::string& sShowType, const Payload& userData) {
  _partInsNoEnough->ShowDiamondNoEnough(static_cast<double>(iCount), sShowType, userData);
}

}  // namespace Zun
