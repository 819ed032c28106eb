/*
 * Builds a trial row, moving the text and the list into place, and renders its three members as
 * text.
 */
#include "content/config/trial_table.h"

#include "content/config/row_text.h"

namespace Zun::cfg {

TrialTable::TrialTable(int32_t id, std::string des, std::vector<int32_t> list_value)
    : id(id), des(std::move(des)), list_value(std::move(list_value)) {}

std::string TrialTable::ToString() const {
  return RowText().Add("id", id).Add("des", des).Add("list_value", list_value).Done();
}

}  // namespace Zun::cfg
