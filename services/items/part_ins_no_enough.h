#pragma once
// The item module's not-enough tip: a toast chosen by the item's kind. An application changes
// the gold and diamond cases with a class "MyPartInsNoEnough" derived from this one.

#include <string>

#include "content/config/module_item_table.h"
#include "kernel/events/t_event_args.h"
#include "kernel/expand/base_expand.h"
#include "services/items/i_ins_module.h"

namespace Zun {
class InsModule;
}

namespace Zun::Parts {

class PartInsNoEnough : public BasePart<IInsModule> {
 public:
  /// Nothing for the remove-ads item; the gold, diamond or item toast otherwise.
  void ShowNoEnough(const std::string& sItemId, double iCount, const std::string& sShowType, const Payload& userData);
  void ShowGoldNoEnough(double iCount, const std::string& sShowType, const Payload& userData) {
    doGoldNoEnough(iCount, sShowType, userData);
  }
  void ShowDiamondNoEnough(double iCount, const std::string& sShowType, const Payload& userData) {
    doDiamondNoEnough(iCount, sShowType, userData);
  }

 protected:
  /// The toast "NoEnoughCoinNoShop".
  virtual void doGoldNoEnough(double iCount, const std::string& sShowType, const Payload& userData);
  /// The toast "NoDiamondNoShop".
  virtual void doDiamondNoEnough(double iCount, const std::string& sShowType, const Payload& userData);
  /// The toast "XXNotEnough" with the item's name.
  void doItemNoEnough(const cfg::ModuleItemTable& tableVo, double iCount, const std::string& sShowType,
                      const Payload& userData);

 private:
  InsModule* itemModule() const;
};

}  // namespace Zun::Parts
