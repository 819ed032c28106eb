#pragma once
// The item module's replaceable rules: how an add fills stacks, how a cut empties them, and the
// routing of money (through the wallet) and of the remove-ads item (through the ads switch). An
// application replaces them with a class "MyExpandIns" derived from this one.

#include <functional>
#include <memory>
#include <string>

#include "content/config/module_ins_table.h"
#include "content/config/module_item_table.h"
#include "kernel/events/t_event_args.h"
#include "kernel/expand/base_expand.h"
#include "services/items/i_ins_module.h"
#include "services/items/ins_change_info.h"

namespace Zun {

class IPayCommon;
class IAdsCommon;
class InsModule;

class ExpandIns : public BaseExpand<IInsModule> {
 public:
  using ChangeMap = std::shared_ptr<InsChangeMap>;
  using Action = std::function<void()>;
  using ChangeAction = std::function<void(ChangeMap)>;

  /// Fetches the wallet and the ads module.
  void OnStart() override;
  void Clear() override {}
  virtual bool checkTypeOfContinue(const cfg::ModuleItemTable& tableVo, double iCount, bool bAdd,
                                   const Payload& userData);
  /// Money moves through the wallet, the remove-ads item through the ads switch (then `action`,
  /// for a credit once it has landed); false for those. True: an ordinary item, whose instances
  /// change next.
  virtual bool checkTypeOfContinue(const cfg::ModuleItemTable& tableVo, double iCount, bool bAdd, Action action,
                                   const Payload& userData);
  virtual bool IsMoneyByItemId(const std::string& sItemId, const std::string& sType);
  /// The wallet's balance for money, 0 or 1 for the remove-ads item, else the sum of the stacks.
  virtual double GetCountByTypeOrItemId(const cfg::ModuleItemTable& tableVo);
  virtual ChangeMap AddByItemId(const std::string& sItemId, double iCount, const Payload& userData);
  /// `action` runs exactly once with the change (for money after the credit has landed).
  virtual void AddByItemId(const std::string& sItemId, double iCount, ChangeAction action, const Payload& userData);
  virtual void InitInstance(cfg::ModuleInsTable& dIns, const cfg::ModuleItemTable& dTableVo, double iCount);
  /// Takes the instance out of the store.
  virtual bool Cut(const std::string& id, const Payload& userData);
  virtual ChangeMap CutByItemId(const std::string& sItemId, double iCount, const Payload& userData);

  double GetCountByTypeOrItemId(const std::string& sItemId);

 protected:
  /// The subject as the framework's module (null for another IInsModule).
  InsModule* module() const;
  /// One record for the first instance of the item (money and remove-ads), into `map`.
  void recordFirstInstance(InsChangeMap& map, const cfg::ModuleItemTable& tableVo, double iCount);

  IPayCommon* payCommon = nullptr;
  IAdsCommon* advertisement = nullptr;

 private:
  /// Held while this rule lives; a credit's completion checks it when the credit lands.
  std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace Zun
