#pragma once
// The prize wheel module (zun::module::dialTurn()). Settings come from ModuleDialTurnConfig, the
// prizes from the table "tbmoudledialtrun" (rows of a wheel share its id as `type`; a row's
// `groupId` is its sector). Per wheel it keeps the rows shown now (per sector the row with the
// lowest id that has wins left and passes the filter), draws prizes, pays gold and diamonds,
// counts wins by row id, and decides when a spin is free: every iTimeFree_interval seconds
// (counted from the module's creation and from each free spin) or iFree_count times a day.
//
// With bOpenModule false the module only warns: it holds no data, every wheel is unknown, and
// the operations give nullptr, false, 0 or an empty list.

#include <cstdint>
#include <map>
#include <vector>

#include "kernel/module/module_abstract.h"
#include "services/wheel/dial_turn_local_data.h"
#include "services/wheel/i_module_dial_turn_core.h"

namespace Zun {

class ModuleDialTurnConfig_info;

class ModuleDialTurnCore : public ModuleAbstract, public IModuleDialTurnCore {
 public:
  using Records = std::map<int32_t, DialTurnLocalData>;

  ModuleDialTurnCore();

  // ---- IModuleDialTurnCore, in slot order ----------------------------------------------------
  const AddGridFilter& on_IsAddGrid_toDialTurn() const override { return _on_IsAddGrid_toDialTurn; }
  void Seton_IsAddGrid_toDialTurn(AddGridFilter filter) override { _on_IsAddGrid_toDialTurn = std::move(filter); }
  const FreeUseFilter& on_IsFree_Use() const override { return _on_IsFree_Use; }
  int64_t GetPreFreeTime(int typeID) override;
  const RowList& GetShowGroup(int typeID) override;
  Row GetShowGroupById(int typeID, int iGroupId) override;
  void onCheckFree() override;
  bool IsFree(int typeId) override;
  int GetFreeCount(int typeId) override;
  int GetDialCount(int typeId) override;
  Row RandomReward(int typeId) override;
  void ShowDailTurn(int typeId) override;
  void GainRewardToBag(const Row& oRewardTable, DialPlayMode playMode) override;

  void Seton_IsFree_Use(FreeUseFilter filter) { _on_IsFree_Use = std::move(filter); }
  /// The wheel's saved record, else nullptr.
  DialTurnLocalData* GetLocalData(int typeID);

  /// Every prize row of each wheel, in table order.
  std::map<int32_t, RowList> dGroupInfo;
  /// The rows each wheel shows now.
  std::map<int32_t, RowList> dGroupShowInfo;

 protected:
  /// The stored records when there are any; otherwise one new record per settings entry.
  void onCheckLocalData() override;
  /// A new day: the daily counters of every wheel start again.
  void onNewDay(TEventArgs& e) override;

 private:
  void initData();
  void updateShowList();
  bool _isFree(int typeId);
  /// The settings entry and the record of a wheel the module knows, else nullptr.
  const ModuleDialTurnConfig_info* infoOf(int typeId) const;
  /// The records into the data object, then saved.
  void save();

  AddGridFilter _on_IsAddGrid_toDialTurn;
  FreeUseFilter _on_IsFree_Use;
  Records _records;
};

}  // namespace Zun
