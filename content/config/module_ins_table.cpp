/*
 * Builds an item instance row and prints it; both ids are strings, so swapped arguments compile
 * unnoticed.
 */
#include "content/config/module_ins_table.h"

#include "content/config/row_text.h"

namespace Zun::cfg {

ModuleInsTable::ModuleInsTable(std::string id, std::string itemId, double count)
    : id(std::move(id)), itemId(std::move(itemId)), count(count) {}

std::string ModuleInsTable::ToString() const {
  return RowText().Add("id", id).Add("itemId", itemId).Add("count", count).Done();
}

}  // namespace Zun::cfg
