/*
 * Turns a shortage of an item into a toast: the id is resolved to a row, the row's type is
 * compared with the kinds the subject supplies, and one of three handlers shows the text.
 */
#include "services/items/part_ins_no_enough.h"

#include "content/language/i_language_common.h"
#include "kernel/manager/zun.h"
#include "services/items/ins_module.h"
#include "services/items/item_rows.h"
#include "ui/facade/zun_ui.h"

namespace Zun::Parts {

// Null when the subject is another implementation of IInsModule; ShowNoEnough then reads the row
// from the table itself.
InsModule* PartInsNoEnough::itemModule() const { return dynamic_cast<InsModule*>(_oSubject); }

void PartInsNoEnough::ShowNoEnough(const std::string& sItemId, double iCount, const std::string& sShowType,
                                   const Payload& userData) {
  const InsModule* items = itemModule();
  const cfg::ModuleItemTable* row = items ? items->getTable(sItemId) : Items::FindItemRow(sItemId);
  if (!row) return;
  // A subject must be set before this call: the kinds come from it even when the row came from the
  // table.
  const Events::EnumInsType& kinds = _oSubject->EventType();
  if (row->type == kinds.closeAd) return;
  if (row->type == kinds.gold)
    doGoldNoEnough(iCount, sShowType, userData);
  else if (row->type == kinds.diamond)
    doDiamondNoEnough(iCount, sShowType, userData);
  else
    doItemNoEnough(*row, iCount, sShowType, userData);
}

void PartInsNoEnough::doGoldNoEnough(double, const std::string&, const Payload&) { ui::Tip("NoEnoughCoinNoShop"); }

void PartInsNoEnough::doDiamondNoEnough(double, const std::string&, const Payload&) { ui::Tip("NoDiamondNoShop"); }

void PartInsNoEnough::doItemNoEnough(const cfg::ModuleItemTable& tableVo, double, const std::string&,
                                     const Payload&) {
  ILanguageCommon& language = *zun::language();
  // The inner Get turns the name key into text, which the outer one takes as its parameter.
  ui::Tip(language.Get("XXNotEnough", language.Get(tableVo.nameLangId)));
}

}  // namespace Zun::Parts
