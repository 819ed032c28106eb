#pragma once
// The item module's interface (zun::module::ins()): the player's item instances, stacks of an
// item of the table "ModuleItem" bounded per item by a stack size and a number of stacks. Items of
// the kinds "gold" and "diamond" move the wallet's money, the "closeAd" item switches ads off.
//
//   zun::module::ins()->AddByItemId("key", 3, {});          // true: stored, add event raised
//   zun::module::ins()->CutByItemId("key", 5, {});          // false when fewer than 5: the tip

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/config/item_id_and_count.h"
#include "content/config/module_ins_table.h"
#include "kernel/events/event_handler.h"
#include "kernel/events/ids/enum_ins_type.h"
#include "kernel/events/t_event_args.h"

namespace Zun {

class InsChangeEventArgs;

class IInsModule {
 public:
  using InsPtr = std::shared_ptr<cfg::ModuleInsTable>;
  using Handler = EventHandler<InsChangeEventArgs>;

  virtual ~IInsModule() = default;

  virtual const Events::EnumInsType& EventType() const = 0;
  /// Raised after every successful add.
  virtual void AddInsAddChangeEventHandler(const Handler& handler) = 0;
  virtual void RemoveInsAddChangeEventHandler(const Handler& handler) = 0;
  /// Raised after every successful cut or delete.
  virtual void AddInsCutChangeEvenHandler(const Handler& handler) = 0;
  virtual void RemoveInsCutChangeEvenHandler(const Handler& handler) = 0;
  /// The item has a row and is money: of kind `sType`, or gold or diamonds for an empty `sType`.
  virtual bool IsMoneyByItemId(const std::string& sItemId, const std::string& sType) = 0;
  virtual bool AddByItemId(const std::string& sItemId, double iCount, const Payload& userData) = 0;
  /// Adds each pair, then opens the window `sWindowName` (when not empty) with the summed change.
  virtual bool AddByItemList(const std::vector<cfg::ItemIdAndCount>& lItem, const std::string& sWindowName,
                             const Payload& userData) = 0;
  /// The same, waiting for money credits to land; `funAction` runs once, after the last pair.
  virtual void AddByItemList(const std::vector<cfg::ItemIdAndCount>& lItem, std::function<void()> funAction,
                             const std::string& sWindowName, const Payload& userData) = 0;
  virtual bool Delete(const std::string& sId, const Payload& userData) = 0;
  virtual bool CutByItemId(const std::string& sItemId, double iCount, const Payload& userData) = 0;
  /// The instance, its count refreshed for money and the remove-ads item; null when none.
  virtual InsPtr Get(const std::string& sId) = 0;
  /// Every instance but the special ones, in store order (the flag changes nothing).
  virtual std::vector<InsPtr> GetAll(bool bSpecial) = 0;
  virtual InsPtr GetFirstByItemId(const std::string& sItemId) = 0;
  virtual std::vector<InsPtr> GetListByItemId(const std::string& sItemId) = 0;
  /// How many more fit; -1 without a limit.
  virtual double GetCanAddCount(const std::string& sItemId) = 0;
  virtual double GetCanCutCount(const std::string& sItemId) = 0;
  /// Enough is held; otherwise the not-enough tip shows and the result is false.
  virtual bool CheckInsEnough(const std::string& sItemId, double iCount, const std::string& sShowType,
                              const Payload& userData) = 0;
  virtual double GetCountByItemId(const std::string& sItemId) = 0;
};

}  // namespace Zun
