/*
 * Adds, counts and cuts items by their table row. Gold and diamond live in the pay module, closeAd
 * is the ad module's switch, and other items are stacks held by _oSubject. checkTypeOfContinue
 * makes that split and carries out the first two kinds itself, so the add and cut methods go on to
 * the stacks only when it returns true. OnStart must run first, because the pay and ad pointers it
 * fetches are used without a null test. Results are reported as an InsChangeMap.
 */
#include "services/items/expand_ins.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/shells/service_interfaces.h"
#include "services/items/ins_module.h"
#include "services/items/item_rows.h"
#include "services/pay/i_pay_common.h"

namespace Zun {
namespace {

using ZunParam::InsChangeInfo;

/// A stack limit that holds nothing: 0, or negative other than the unlimited -1.
bool HoldsNothing(double stackLimit) { return stackLimit != -1 && stackLimit <= 0; }

}  // namespace

void ExpandIns::OnStart() {
  payCommon = zun::pay();
  advertisement = zun::ad();
}

// Null when the subject is not an InsModule, so callers test the result before using it.
InsModule* ExpandIns::module() const { return dynamic_cast<InsModule*>(_oSubject); }

bool ExpandIns::checkTypeOfContinue(const cfg::ModuleItemTable& tableVo, double iCount, bool bAdd,
                                    const Payload& userData) {
  return checkTypeOfContinue(tableVo, iCount, bAdd, nullptr, userData);
}

// Returns true for an ordinary item, having changed nothing and not run the action. Otherwise the
// change is made here and false is returned: a money credit hands the action to the pay module,
// the other cases run it before returning.
bool ExpandIns::checkTypeOfContinue(const cfg::ModuleItemTable& tableVo, double iCount, bool bAdd, Action action,
                                    const Payload&) {
  const Events::EnumInsType& kinds = _oSubject->EventType();
  const bool gold = tableVo.type == kinds.gold;
  if (gold || tableVo.type == kinds.diamond) {
    if (bAdd) {
      if (!action) action = [] {};
      if (gold)
        payCommon->AddGold(iCount, std::move(action), true);
      else
        payCommon->AddDiamond(iCount, std::move(action), true);
      // Returns before the shared call below, since the action now belongs to the pay module.
      return false;
    }
    if (gold)
      payCommon->ReduceGold(iCount, "");
    else
      payCommon->ReduceDiamond(iCount, "");
  } else if (tableVo.type == kinds.closeAd) {
    // Owning the item means no ads: adding switches them off, cutting switches them on. The count
    // plays no part.
    advertisement->SetEnableAd(!bAdd);
  } else {
    return true;
  }
  if (action) action();
  return false;
}

bool ExpandIns::IsMoneyByItemId(const std::string& sItemId, const std::string& sType) {
  const cfg::ModuleItemTable* row = Items::FindItemRow(sItemId);
  if (!row) return false;
  const Events::EnumInsType& kinds = _oSubject->EventType();
  // An empty type asks whether the item is either currency; otherwise the row's type must match
  // exactly.
  if (sType.empty()) return row->type == kinds.gold || row->type == kinds.diamond;
  return row->type == sType;
}

double ExpandIns::GetCountByTypeOrItemId(const cfg::ModuleItemTable& tableVo) {
  const Events::EnumInsType& kinds = _oSubject->EventType();
  if (tableVo.type == kinds.gold) return payCommon->GetGold();
  if (tableVo.type == kinds.diamond) return payCommon->GetDiamond();
  // The switch reads as a count: 1 while ads are off, 0 while they are on.
  if (tableVo.type == kinds.closeAd) return advertisement->IsEnableAd() ? 0 : 1;
  double sum = 0;
  for (const auto& ins : _oSubject->GetListByItemId(tableVo.id)) sum += ins->count;
  return sum;
}

double ExpandIns::GetCountByTypeOrItemId(const std::string& sItemId) {
  const cfg::ModuleItemTable* row = Items::FindItemRow(sItemId);
  return row ? GetCountByTypeOrItemId(*row) : 0;
}

// Money and closeAd changes are reported under the id of the item's first instance, with the total
// as it stands now. An item without an instance leaves the map empty.
void ExpandIns::recordFirstInstance(InsChangeMap& map, const cfg::ModuleItemTable& tableVo, double iCount) {
  const std::vector<IInsModule::InsPtr> list = _oSubject->GetListByItemId(tableVo.id);
  if (list.empty()) return;
  map.Put(InsChangeInfo::Create(list.front()->id, tableVo.id, iCount, GetCountByTypeOrItemId(tableVo)));
}

ExpandIns::ChangeMap ExpandIns::AddByItemId(const std::string& sItemId, double iCount, const Payload& userData) {
  if (!Items::UsableCount(iCount)) {
    zun::log()->Warning("zun.item AddByItemId count <= 0");
    return std::make_shared<InsChangeMap>();
  }
  const cfg::ModuleItemTable* row = Items::FindItemRow(sItemId);
  if (!row) {
    Items::WarnNoItemRow(sItemId);
    return std::make_shared<InsChangeMap>();
  }
  // This test already performs the change for money and closeAd. For ordinary items it does
  // nothing, so the overload called below can repeat it.
  if (checkTypeOfContinue(*row, iCount, true, userData)) {
    ChangeMap kept;
    // Capturing `kept` by reference works because ordinary items run the callback before the
    // overload returns.
    AddByItemId(sItemId, iCount, [&kept](ChangeMap map) { kept = std::move(map); }, userData);
    return kept ? kept : std::make_shared<InsChangeMap>();
  }
  auto map = std::make_shared<InsChangeMap>();
  recordFirstInstance(*map, *row, iCount);
  return map;
}

void ExpandIns::AddByItemId(const std::string& sItemId, double iCount, ChangeAction action, const Payload& userData) {
  auto map = std::make_shared<InsChangeMap>();
  if (!action) action = [](ChangeMap) {};
  if (!Items::UsableCount(iCount)) {
    zun::log()->Warning("zun.item AddByItemId count <= 0");
    action(map);
    return;
  }
  const cfg::ModuleItemTable* row = Items::FindItemRow(sItemId);
  if (!row) {
    Items::WarnNoItemRow(sItemId);
    action(map);
    return;
  }
  // Money completes when its credit lands, which may be after this rule is gone.
  std::weak_ptr<char> alive = _alive;
  // The callback looks the row up again by id, so no row pointer is held until the credit lands.
  // The map is shared, which keeps it alive for that long.
  const bool ordinary = checkTypeOfContinue(
      *row, iCount, true,
      [this, alive, map, action, itemId = sItemId, iCount] {
        if (alive.expired()) return;
        if (const cfg::ModuleItemTable* landed = Items::FindItemRow(itemId)) recordFirstInstance(*map, *landed, iCount);
        action(map);
      },
      userData);
  if (!ordinary) return;

  std::vector<IInsModule::InsPtr> list = _oSubject->GetListByItemId(sItemId);
  double remaining = iCount;
  // Tops up existing stacks before making new ones. With a limit of 10, stacks of 7 and 10 and 5
  // to add, the first takes 3, the second is skipped and 2 remain for a new stack. An unlimited
  // stack takes everything at once.
  for (const auto& ins : list) {
    if (remaining <= 0) break;
    if (row->stackLimit == -1) {
      ins->count += remaining;
      map->Put(InsChangeInfo::Create(ins->id, sItemId, remaining, ins->count));
      remaining = 0;
      break;
    }
    if (ins->count >= row->stackLimit) continue;
    const double next = std::min(ins->count + remaining, row->stackLimit);
    const double put = next - ins->count;
    ins->count = next;
    remaining -= put;
    map->Put(InsChangeInfo::Create(ins->id, sItemId, put, next));
  }
  InsModule* owner = module();
  // Each new stack joins `list`, so the instance limit counts it too: with a limit of 3 and 2
  // present, one more is made. Whatever is left after that is not added, and the map shows only
  // what was placed.
  while (remaining > 0 && owner &&
         (row->insLimit == -1 || static_cast<int64_t>(list.size()) < row->insLimit)) {
    // Must come before NewInstance, because InitInstance raises an empty count to 1 and would
    // create a stack the limit forbids.
    if (HoldsNothing(row->stackLimit)) {
      zun::log()->Error("item.id:" + row->id + " , maxCount = 0 , cannot be 0");
      break;
    }
    IInsModule::InsPtr fresh = owner->NewInstance(sItemId, remaining);
    if (!fresh) break;
    map->Put(InsChangeInfo::Create(fresh->id, sItemId, fresh->count, fresh->count));
    list.push_back(fresh);
    remaining -= fresh->count;
  }
  action(map);
}

// Caps the count at the stack limit: 25 with a limit of 10 gives 10, with -1 it stays 25. A result
// of 0 or less is logged and becomes 1.
void ExpandIns::InitInstance(cfg::ModuleInsTable& dIns, const cfg::ModuleItemTable& dTableVo, double iCount) {
  dIns.itemId = dTableVo.id;
  dIns.count = dTableVo.stackLimit != -1 && dTableVo.stackLimit < iCount ? dTableVo.stackLimit : iCount;
  if (dIns.count <= 0) {
    zun::log()->Error("item.id:" + dTableVo.id + " , maxCount = 0 , cannot be 0");
    dIns.count = 1;
  }
}

bool ExpandIns::Cut(const std::string& id, const Payload&) {
  if (InsModule* owner = module()) owner->dLocalStorage()->dInstance.erase(id);
  return true;
}

ExpandIns::ChangeMap ExpandIns::CutByItemId(const std::string& sItemId, double iCount, const Payload& userData) {
  auto map = std::make_shared<InsChangeMap>();
  if (!Items::UsableCount(iCount)) {
    zun::log()->Warning("zun.item CutByItemId count <= 0");
    return map;
  }
  const cfg::ModuleItemTable* row = Items::FindItemRow(sItemId);
  if (!row) {
    Items::WarnNoItemRow(sItemId);
    return map;
  }
  const std::vector<IInsModule::InsPtr> list = _oSubject->GetListByItemId(sItemId);
  // For money and closeAd the cut is done inside this call, so the total recorded next is the one
  // after it.
  if (!checkTypeOfContinue(*row, iCount, false, userData)) {
    if (!list.empty()) map->Put(InsChangeInfo::Create(list.front()->id, sItemId, iCount, GetCountByTypeOrItemId(*row)));
    return map;
  }
  double remaining = iCount;
  std::vector<std::string> emptied;
  for (const auto& ins : list) {
    if (remaining <= 0) break;
    // Strictly greater, so a stack that is used up exactly counts as emptied. Cutting 6 from
    // stacks of 4 and 10 empties the first and leaves 8 in the second. If the stacks hold less
    // than asked, all of them are emptied.
    if (ins->count > remaining) {
      ins->count -= remaining;
      remaining = 0;
      map->Put(InsChangeInfo::Create(ins->id, sItemId, 0, ins->count));
    } else {
      remaining -= ins->count;
      ins->count = 0;
      map->Put(InsChangeInfo::Create(ins->id, sItemId, 0, 0));
      emptied.push_back(ins->id);
    }
  }
  // Deletion waits until every count is settled, so whatever Delete triggers sees the final
  // stacks.
  for (const std::string& id : emptied) _oSubject->Delete(id, userData);
  return map;
}

}  // namespace Zun
