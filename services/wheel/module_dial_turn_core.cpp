/*
 * Keeps one record per wheel, stored as JSON text, and uses it to decide which prizes are shown,
 * which one a spin draws and whether a spin is free. Table rows are grouped by wheel once, and
 * updateShowList reduces each group to one row per sector; draws are made from that reduced list.
 * A payout changes the record first, then the free flags, the saved text and the shown rows, so
 * the next draw works with the new counts.
 */
#include "services/wheel/module_dial_turn_core.h"

#include <algorithm>
#include <exception>

#include "content/config/i_config_common.h"
#include "content/config/table_classes.h"
#include "engine/rt/json_mapping.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/module/live_module.h"
#include "kernel/storage/i_local_storage_common.h"
#include "kernel/text/t_string.h"
#include "kernel/time/i_time_common.h"
#include "kernel/utils/t_math.h"
#include "services/pay/i_pay_common.h"
#include "services/wheel/module_dial_turn_config.h"
#include "ui/window/i_window_common.h"

namespace Zun {
namespace {

int64_t Now() { return zun::time()->GetDateTime(true); }

// A row that was never won has no entry and counts as 0.
int32_t WinsOf(const DialTurnLocalData& record, int32_t rowId) {
  const auto it = record.dGain.find(rowId);
  return it == record.dGain.end() ? 0 : it->second;
}

// Dereferences row.absolute, so the caller must have checked that the row has such a list.
bool Lists(const cfg::ModuleDialTrunTable& row, int32_t drawNumber) {
  return std::find(row.absolute->begin(), row.absolute->end(), drawNumber) != row.absolute->end();
}

// Static, because GetShowGroup returns a reference that must outlive the call even for an unknown
// wheel.
const IModuleDialTurnCore::RowList& EmptyList() {
  static const IModuleDialTurnCore::RowList empty;
  return empty;
}

}  // namespace

ModuleDialTurnCore::ModuleDialTurnCore() {
  if (!ModuleDialTurnConfig::instance().bOpenModule) {
    zun::log()->Warning("ModuleDialTurnConfig bOpenModule == false");
  } else {
    // The order matters: initData fills dGroupInfo, which onCheckFree and updateShowList walk.
    initLocalData();
    initData();
    onCheckFree();
    updateShowList();
  }
  bInitEnd = true;
}

// Replaces _records as a whole, so it has to run before initData adds wheels to it. Unreadable
// text is logged and treated like no text at all, which leads to one default record per settings
// entry.
void ModuleDialTurnCore::onCheckLocalData() {
  const std::string text = zun::localStorage()->GetObject<std::string>(_sLocalStorageKey, kiosa::rt::Value(), false);
  try {
    _records = TString::ToType<Records>(text);
  } catch (const std::exception& e) {
    zun::log()->Error("ModuleDialTurnCore: the stored " + _sLocalStorageKey + " is unreadable (" + e.what() +
                      "); every wheel starts afresh");
    _records.clear();
  }
  if (_records.empty())
    for (const ModuleDialTurnConfig_info& info : ModuleDialTurnConfig::instance().lInfo) _records.try_emplace(info.iTurnId);
  _dLocalStorage = kiosa::rt::Value(kiosa::rt::toJsonText(kiosa::rt::registry(), _records));
}

void ModuleDialTurnCore::initData() {
  dGroupInfo.clear();
  // The tables' module is made at start-up; the wheel only reads it.
  if (IConfigCommon* config = FindLiveModule<IConfigCommon>())
    if (cfg::Tables* tables = config->dData())
      for (const Row& row : tables->TbMoudleDialTrun().DataList()) {
        dGroupInfo[row->type].push_back(row);
        // A wheel new to the table gets a default record; a stored one is left as it is.
        _records.try_emplace(row->type);
      }
  bool timer = false;
  const int64_t now = Now();
  for (const ModuleDialTurnConfig_info& info : ModuleDialTurnConfig::instance().lInfo)
    if (info.bTimeFree) {
      // Overwrites the stored time, so the interval starts again with each creation of the module:
      // created at 1000 with an interval of 120, the first free spin comes at 1120. The index
      // operator also creates the record of a wheel that has settings but no prize rows.
      _records[info.iTurnId].iFreeTime = now;
      timer = true;
    }
  if (timer) save();
}

void ModuleDialTurnCore::save() {
  _dLocalStorage = kiosa::rt::Value(kiosa::rt::toJsonText(kiosa::rt::registry(), _records));
  saveData();
}

// Asks for both the record and the settings. A non-null result therefore lets _isFree and
// GetFreeCount dereference GetLocalData without a check.
const ModuleDialTurnConfig_info* ModuleDialTurnCore::infoOf(int typeId) const {
  if (_records.find(typeId) == _records.end()) return nullptr;
  return ModuleDialTurnConfig::instance().getInfo(typeId);
}

DialTurnLocalData* ModuleDialTurnCore::GetLocalData(int typeID) {
  const auto it = _records.find(typeID);
  return it == _records.end() ? nullptr : &it->second;
}

int64_t ModuleDialTurnCore::GetPreFreeTime(int typeID) {
  const DialTurnLocalData* record = GetLocalData(typeID);
  return record ? record->iFreeTime : 0;
}

const IModuleDialTurnCore::RowList& ModuleDialTurnCore::GetShowGroup(int typeID) {
  const auto it = dGroupShowInfo.find(typeID);
  return it == dGroupShowInfo.end() ? EmptyList() : it->second;
}

IModuleDialTurnCore::Row ModuleDialTurnCore::GetShowGroupById(int typeID, int iGroupId) {
  for (const Row& row : GetShowGroup(typeID))
    if (row->groupId == iGroupId) return row;
  return nullptr;
}

bool ModuleDialTurnCore::_isFree(int typeId) {
  const ModuleDialTurnConfig_info* info = infoOf(typeId);
  if (!info) return false;
  const DialTurnLocalData& record = *GetLocalData(typeId);
  if (info->bTimeFree) return Now() >= record.iFreeTime + info->iTimeFree_interval;
  // With iFree_count 3 and iFreeGain 2 one spin is left and the wheel is free; at iFreeGain 3 it
  // is not. A count of 0 or -1 never is.
  return info->iFree_count >= 1 && info->iFree_count - record.iFreeGain >= 1;
}

bool ModuleDialTurnCore::IsFree(int typeId) {
  if (!infoOf(typeId)) return false;
  const bool free = _isFree(typeId);
  // The filter receives the computed flag and has the last word, but it is not asked about a wheel
  // without a record or settings.
  return _on_IsFree_Use ? _on_IsFree_Use(typeId, free) : free;
}

void ModuleDialTurnCore::onCheckFree() {
  bool changed = false;
  // Covers the wheels that have prize rows. The stored flag is what GetFreeCount later reports for
  // a timer wheel.
  for (const auto& [typeId, rows] : dGroupInfo) {
    DialTurnLocalData* record = GetLocalData(typeId);
    if (!record) continue;
    const bool free = IsFree(typeId);
    changed = changed || record->bFree != free;
    record->bFree = free;
  }
  if (changed) save();
}

int ModuleDialTurnCore::GetFreeCount(int typeId) {
  const ModuleDialTurnConfig_info* info = infoOf(typeId);
  if (!info) return 0;
  const DialTurnLocalData& record = *GetLocalData(typeId);
  // Reads the flag from the last onCheckFree, not the clock, so a passed interval counts only
  // after that call.
  if (info->bTimeFree) return record.bFree ? 1 : 0;
  if (info->iFree_count == -1) return 0;
  return std::max(0, info->iFree_count - record.iFreeGain);
}

int ModuleDialTurnCore::GetDialCount(int typeId) {
  const DialTurnLocalData* record = GetLocalData(typeId);
  if (!record) return 0;
  int total = 0;
  for (const auto& [rowId, wins] : record->dGain) total += wins;
  return total;
}

void ModuleDialTurnCore::updateShowList() {
  // Lists are emptied in place, so a list handed out by GetShowGroup stays the live one.
  for (auto& [typeId, shown] : dGroupShowInfo) shown.clear();
  for (const auto& [typeId, rows] : dGroupInfo) {
    RowList& shown = dGroupShowInfo[typeId];
    const DialTurnLocalData* record = GetLocalData(typeId);
    for (const Row& row : rows) {
      // A gainCount of -1 means no limit; with 2, the row drops out after its second win.
      if (row->gainCount != -1 && record && WinsOf(*record, row->id) >= row->gainCount) continue;
      if (_on_IsAddGrid_toDialTurn && !_on_IsAddGrid_toDialTurn(row->id)) continue;
      // Of two rows for one sector the lower id wins and takes the other's place in the list, so
      // the sector order holds. With ids 5 and 12, row 5 is shown until its wins are used up, then
      // row 12.
      const auto same = std::find_if(shown.begin(), shown.end(), [&](const Row& r) { return r->groupId == row->groupId; });
      if (same == shown.end())
        shown.push_back(row);
      else if ((*same)->id > row->id)
        *same = row;
    }
  }
}

IModuleDialTurnCore::Row ModuleDialTurnCore::RandomReward(int typeId) {
  const RowList& shown = GetShowGroup(typeId);
  if (shown.empty()) return nullptr;
  // The number of the coming draw: after 4 counted wins this is 5, and rows listing 5 are forced.
  const int drawNumber = GetDialCount(typeId) + 1;
  RowList candidates;
  for (const Row& row : shown) {
    if (!row->absolute) break;
    if (Lists(*row, drawNumber)) candidates.push_back(row);
  }
  // Several forced rows share the draw with equal weight; `rate` matters only when none is forced.
  if (!candidates.empty())
    return candidates[static_cast<size_t>(TMath::GetRandomByWeight(std::vector<int>(candidates.size(), 1)))];
  return TMath::RandomRateByList(shown, "rate");
}

void ModuleDialTurnCore::ShowDailTurn(int typeId) {
  if (!ModuleDialTurnConfig::instance().bOpenModule) return;
  const ModuleDialTurnConfig_info* info = ModuleDialTurnConfig::instance().getInfo(typeId);
  if (!info) return;
  // Creates the record if the wheel has settings but none yet. It is saved before the window
  // opens.
  _records[typeId].iOpenTime = Now();
  save();
  zun::window()->ShowWindow(info->sWindow_name, kiosa::rt::Value(typeId));
}

void ModuleDialTurnCore::GainRewardToBag(const Row& oRewardTable, DialPlayMode playMode) {
  if (!oRewardTable) return;
  DialTurnLocalData* record = GetLocalData(oRewardTable->type);
  if (!record) return;
  const cfg::ModuleDialTrunTable& row = *oRewardTable;
  if (row.itemId == "gold")
    zun::pay()->AddGold(row.itemNum, {}, true);
  else if (row.itemId == "diamond")
    zun::pay()->AddDiamond(row.itemNum, {}, true);
  const RowList& shown = GetShowGroup(row.type);
  // A win is counted only for a row that is on show now; another row is still paid. The test must
  // precede updateShowList, which may remove the row.
  if (std::any_of(shown.begin(), shown.end(), [&](const Row& r) { return r->id == row.id; })) ++record->dGain[row.id];
  if (playMode == DialPlayMode::video) {
    ++record->iAdGain;
  } else if (playMode == DialPlayMode::free) {
    // Both values change whatever the wheel's kind: the counter serves wheels with daily spins,
    // the time serves timer wheels. A spin in another mode than free or video changes no spin
    // counter.
    ++record->iFreeGain;
    record->iFreeTime = Now();
  }
  // Has to follow the changes above, since the flags are computed from them. The save after it is
  // unconditional because onCheckFree writes only when a flag changed, and the win counts must be
  // kept too.
  onCheckFree();
  save();
  updateShowList();
}

// iFreeTime is left alone, so a timer wheel's interval runs on across the day change.
void ModuleDialTurnCore::onNewDay(TEventArgs&) {
  for (const ModuleDialTurnConfig_info& info : ModuleDialTurnConfig::instance().lInfo)
    if (DialTurnLocalData* record = GetLocalData(info.iTurnId)) {
      record->iFreeGain = 0;
      record->iAdGain = 0;
    }
  onCheckFree();
  save();
}

}  // namespace Zun
