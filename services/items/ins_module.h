#pragma once
// The item module (zun::module::ins()): item instances kept in the saved record "InsModuleData",
// changed through its rules (ExpandIns, or the application's "MyExpandIns"), the not-enough tip
// (PartInsNoEnough, or "MyPartInsNoEnough"), an add and a cut event. The instance rows of the
// table "ModuleIns" are seeded once per installation. The special instances "sys_gold",
// "sys_diamond" and "sys_closeAd" stand for the wallet's money and the ads switch: they are never
// deleted, left out of GetAll, and read their counts live.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/config/module_item_table.h"
#include "kernel/module/module_abstract.h"
#include "services/analytics/ordered_dictionary.h"
#include "services/items/expand_ins.h"
#include "services/items/i_ins_module.h"
#include "services/items/ins_change_info.h"

namespace Zun::Parts {
class PartInsNoEnough;
}

namespace Zun {

class InsModule : public ModuleAbstract, public IInsModule {
 public:
  /// The saved record.
  struct InsLocalData {
    /// The next serial of "auto_" ids; 0: never initialised.
    int64_t iNonDuplicateID = 0;
    OrderedDictionary<std::shared_ptr<cfg::ModuleInsTable>> dInstance;
    /// Instance rows already seeded.
    std::vector<std::string> lInitInfo;
  };

  InsModule();
  ~InsModule() override;
  void Shutdown() override;

  // ---- IInsModule, in slot order ------------------------------------------------------------
  const Events::EnumInsType& EventType() const override { return *eventType; }
  void AddInsAddChangeEventHandler(const Handler& handler) override { _addHandler += handler; }
  void RemoveInsAddChangeEventHandler(const Handler& handler) override { _addHandler -= handler; }
  void AddInsCutChangeEvenHandler(const Handler& handler) override { _cutHandler += handler; }
  void RemoveInsCutChangeEvenHandler(const Handler& handler) override { _cutHandler -= handler; }
  bool IsMoneyByItemId(const std::string& sItemId, const std::string& sType) override;
  bool AddByItemId(const std::string& sItemId, double iCount, const Payload& userData) override;
  bool AddByItemList(const std::vector<cfg::ItemIdAndCount>& lItem, const std::string& sWindowName,
                     const Payload& userData) override;
  void AddByItemList(const std::vector<cfg::ItemIdAndCount>& lItem, std::function<void()> funAction,
                     const std::string& sWindowName, const Payload& userData) override;
  bool Delete(const std::string& sId, const Payload& userData) override;
  bool CutByItemId(const std::string& sItemId, double iCount, const Payload& userData) override;
  InsPtr Get(const std::string& sId) override;
  std::vector<InsPtr> GetAll(bool bSpecial) override;
  InsPtr GetFirstByItemId(const std::string& sItemId) override;
  std::vector<InsPtr> GetListByItemId(const std::string& sItemId) override;
  double GetCanAddCount(const std::string& sItemId) override;
  double GetCanCutCount(const std::string& sItemId) override;
  bool CheckInsEnough(const std::string& sItemId, double iCount, const std::string& sShowType,
                      const Payload& userData) override;
  double GetCountByItemId(const std::string& sItemId) override;

  // ---- outside the interface ----------------------------------------------------------------
  /// A new instance "auto_<serial>" (or `sId`; an existing one comes back unchanged), filled by
  /// the rules and stored; null for a count <= 0 or an item without a row.
  InsPtr NewInstance(const std::string& sItemId, double iCount, const std::string& sId = "");
  static bool IsSpecialItem(const std::string& sId);
  void ShowGoldNoEnough(double iCount, const std::string& sShowType, const Payload& userData);
  void ShowDiamondNoEnough(int64_t iCount, const std::string& sShowType, const Payload& userData);

  /// The item row, or null.
  const cfg::ModuleItemTable* getTable(const std::string& sItemId) const;
  /// The saved record (made when missing).
  std::shared_ptr<InsLocalData> dLocalStorage() { return getLocalStorage<InsLocalData>(true); }
  /// Saves the record now (each change is saved at once).
  void Save() { saveData(); }

  ExpandIns& expand() const { return *_expand; }
  Parts::PartInsNoEnough& partInsNoEnough() const { return *_partInsNoEnough; }

 protected:
  void onCheckLocalData() override;

 private:
  using ChangeMap = ExpandIns::ChangeMap;
  struct ListAdd;

  double GetCountRealByItemId(const std::string& sItemId);
  void Event(const ChangeMap& dInsChangeInfo, const std::string& sItemId, double iCount, bool bAdd,
             const Payload& userData);
  /// Adds `part`'s records to `total` (made from `part` when null), summing changes per instance.
  static void merge(ChangeMap& total, const ChangeMap& part);
  void finishList(const ChangeMap& total, const std::string& sWindowName, const Payload& userData);

  std::unique_ptr<Events::EnumInsType> eventType;
  std::unique_ptr<ExpandIns> _expand;
  std::unique_ptr<Parts::PartInsNoEnough> _partInsNoEnough;
  Handler _addHandler;
  Handler _cutHandler;
  /// Held until shutdown; a list add's completion checks it when a credit lands.
  std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace Zun
