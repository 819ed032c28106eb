/*
 * Builds a level row, moving its texts and hit-point list in, and prints it as one line.
 */
#include "content/config/level_table.h"

#include "content/config/row_text.h"

namespace Zun::cfg {

LevelTable::LevelTable(int32_t id, std::string name, bool hard, int64_t reward, int32_t reward_cannon,
                       int32_t role_count, std::vector<int32_t> role_hp, std::string map_id, int32_t boss_hp)
    : id(id), name(std::move(name)), hard(hard), reward(reward), reward_cannon(reward_cannon), role_count(role_count),
      role_hp(std::move(role_hp)), map_id(std::move(map_id)), boss_hp(boss_hp) {}

// The list prints inside brackets and the flag as a word: role_hp {10, 20} gives
// "role_hp:[10,20]," and hard gives "hard:True," or "hard:False,".
std::string LevelTable::ToString() const {
  return RowText()
      .Add("id", id)
      .Add("name", name)
      .Add("hard", hard)
      .Add("reward", reward)
      .Add("reward_cannon", reward_cannon)
      .Add("role_count", role_count)
      .Add("role_hp", role_hp)
      .Add("map_id", map_id)
      .Add("boss_hp", boss_hp)
      .Done();
}

}  // namespace Zun::cfg
