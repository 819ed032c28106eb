/*
 * Fills an achievement row and writes its members as text in declaration order.
 */
#include "content/config/achievement_table.h"

#include "content/config/row_text.h"

namespace Zun::cfg {

// Parameters share the members' names: inside the parentheses the parameter is meant, and it is
// empty or unspecified after its move.
AchievementTable::AchievementTable(int32_t id, int32_t type, std::vector<double> condition,
                                   std::vector<double> reward, std::string des)
    : id(id), type(type), condition(std::move(condition)), reward(std::move(reward)), des(std::move(des)) {}

std::string AchievementTable::ToString() const {
  return RowText()
      .Add("id", id)
      .Add("type", type)
      .Add("condition", condition)
      .Add("reward", reward)
      .Add("des", des)
      .Done();
}

}  // namespace Zun::cfg
