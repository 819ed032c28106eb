/*
 * Builds a prize-wheel row and prints it as one line; the optional list is moved in with its state
 * kept.
 */
#include "content/config/module_dial_trun_table.h"

#include "content/config/row_text.h"

namespace Zun::cfg {

ModuleDialTrunTable::ModuleDialTrunTable(int32_t id, int32_t type, int32_t groupId, int32_t groupAngle,
                                         std::string itemId, int32_t itemNum, int32_t rate, int32_t gainCount,
                                         std::optional<std::vector<int32_t>> absolute)
    : id(id), type(type), groupId(groupId), groupAngle(groupAngle), itemId(std::move(itemId)), itemNum(itemNum),
      rate(rate), gainCount(gainCount), absolute(std::move(absolute)) {}

// A missing list and an empty one stay distinct in the text: no value prints "absolute:,", an
// empty list prints "absolute:[],".
std::string ModuleDialTrunTable::ToString() const {
  return RowText()
      .Add("id", id)
      .Add("type", type)
      .Add("groupId", groupId)
      .Add("groupAngle", groupAngle)
      .Add("itemId", itemId)
      .Add("itemNum", itemNum)
      .Add("rate", rate)
      .Add("gainCount", gainCount)
      .Add("absolute", absolute)
      .Done();
}

}  // namespace Zun::cfg
