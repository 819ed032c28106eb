#pragma once
// The prize wheel module's interface (zun::module::dialTurn()): the prizes each wheel shows, the
// draw of a spin, its payout and win counts, and when a free spin is available.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "content/config/module_dial_trun_table.h"
#include "services/wheel/dial_play_mode.h"

namespace Zun {

class IModuleDialTurnCore {
 public:
  using Row = std::shared_ptr<cfg::ModuleDialTrunTable>;
  using RowList = std::vector<Row>;
  /// Row id -> whether the row may be shown.
  using AddGridFilter = std::function<bool(int)>;
  /// (wheel id, computed free flag) -> the free flag used.
  using FreeUseFilter = std::function<bool(int, bool)>;

  virtual ~IModuleDialTurnCore() = default;

  virtual const AddGridFilter& on_IsAddGrid_toDialTurn() const = 0;
  virtual void Seton_IsAddGrid_toDialTurn(AddGridFilter filter) = 0;
  virtual const FreeUseFilter& on_IsFree_Use() const = 0;
  /// The epoch second from which the wheel's free interval runs.
  virtual int64_t GetPreFreeTime(int typeID) = 0;
  /// The rows the wheel shows now, one per sector (the module's own list, rebuilt after a win).
  virtual const RowList& GetShowGroup(int typeID) = 0;
  /// The shown row of that sector, else nullptr.
  virtual Row GetShowGroupById(int typeID, int iGroupId) = 0;
  /// Recomputes every wheel's free flag and saves when one changed.
  virtual void onCheckFree() = 0;
  virtual bool IsFree(int typeId) = 0;
  /// Free spins available now (a timer wheel: 0 or 1).
  virtual int GetFreeCount(int typeId) = 0;
  /// The wheel's wins in all.
  virtual int GetDialCount(int typeId) = 0;
  /// The prize of the next spin: a row forced on this draw number, else a draw weighted by `rate`;
  /// nullptr when the wheel shows nothing.
  virtual Row RandomReward(int typeId) = 0;
  /// Notes the opening and opens the wheel's window with the wheel id as user data.
  virtual void ShowDailTurn(int typeId) = 0;
  /// Pays a won row (gold and diamonds into the wallet), counts the win and the paid spin.
  virtual void GainRewardToBag(const Row& oRewardTable, DialPlayMode playMode) = 0;
};

}  // namespace Zun
