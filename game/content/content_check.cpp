/*
 * Checks the loaded config tables and tuning values against the rules the game relies on, and
 * reports each broken one as a line of text. The table checks append to one shared Faults list and
 * carry on after a fault, so a single run shows them all. CheckLoadedGameContent is the entry for
 * the running game: it adds the faults of the level world and of the named files and passes
 * everything to ReportGameContent. That function logs the lines and returns whether there were
 * none.
 */
#include "game/content/content_check.h"

#include <algorithm>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/player.h"
#include "engine/resources/resources.h"
#include "game/content/level_content_check.h"
#include "game/content/named_content_check.h"
#include "game/level/map_manager.h"
#include "content/config/achievement_table.h"
#include "game/state/config_anhievement.h"
#include "game/level/prefab_gun.h"
#include "game/state/config_game.h"
#include "game/state/game_tables.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"

namespace {

constexpr std::string_view kTableFolder = "config/table/";
constexpr const char* kTuningFile = "config/config_game.json";
// The second block of shop ids starts after this number, at 101.
constexpr int kShopSecondRange = 100;
constexpr int kTrialRows = 4;
constexpr int kTrialGunsRow = 4;
// Trial guns are lent by model number: the models are 1..9.
constexpr int kGunModels = 9;
constexpr const char* kMapPrefix = "prefab_map";

class Faults {
 public:
  void Add(std::string_view file, const std::string& index, const std::string& id, const std::string& problem) {
    // A finished line reads like "config/table/shop.json row 2 (id 3): cost must be at least 0",
    // where the row counts from 0.
    list.push_back(std::string(file) + " row " + index + " (id " + id + "): " + problem);
  }
  std::vector<std::string> list;
};

std::string FileOf(std::string_view table) { return std::string(kTableFolder) + std::string(table) + ".json"; }

/// The file index of a row, or "-" when the table has none of that id.
template <class Table>
std::string IndexOf(const Table& table, int id) {
  // Searches the rows in file order, since the position in the file can differ from the id.
  const auto& rows = table.DataList();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i]->id == id) return std::to_string(i);
  return "-";
}

void CheckShopRow(const Zun::cfg::TbShop& shop, int id, Faults& faults) {
  const std::string file = FileOf(shop.FileName());
  const Zun::cfg::ShopTable* row = shop.GetOrDefault(id);
  const std::string index = IndexOf(shop, id);
  const std::string idText = std::to_string(id);
  // Stops here because the checks below read the row. For a missing row the index text is "-".
  if (!row) return faults.Add(file, index, idText, "the row is missing");
  // Written as a negated comparison so that a value that is not a number is reported too.
  if (!(row->shot_interval > 0)) faults.Add(file, index, idText, "shot_interval must be above 0");
  if (row->bullet_count_max < 1) faults.Add(file, index, idText, "bullet_count_max must be at least 1");
  if (row->cost_bullet < 1) faults.Add(file, index, idText, "cost_bullet must be at least 1");
  if (row->cost < 0) faults.Add(file, index, idText, "cost must be at least 0");
  if (row->condition < 0) faults.Add(file, index, idText, "condition must be at least 0");
  // Applies to the first gun alone: a condition of 0 or 1 passes, 2 is a fault.
  if (id == 1 && row->condition > 1) faults.Add(file, index, idText, "condition must be at most 1 (the first gun is owned from the start)");
}

void CheckShop(const Zun::cfg::TbShop& shop, int cannonCount, Faults& faults) {
  for (int id = 1; id <= cannonCount; ++id) CheckShopRow(shop, id, faults);
  // With a cannon count of 9, the two loops cover ids 1..9 and 101..109. Both ranges must be
  // complete.
  for (int id = kShopSecondRange + 1; id <= kShopSecondRange + cannonCount; ++id) CheckShopRow(shop, id, faults);
}

void CheckTrial(const Zun::cfg::TbTrial& trial, const Zun::cfg::TbShop& shop, Faults& faults) {
  const std::string file = FileOf(trial.FileName());
  // The required ids are walked instead of the rows present, so a missing row is noticed. Extra
  // rows are not looked at.
  for (int id = 1; id <= kTrialRows; ++id) {
    const Zun::cfg::TrialTable* row = trial.GetOrDefault(id);
    const std::string index = IndexOf(trial, id);
    const std::string idText = std::to_string(id);
    if (!row) {
      faults.Add(file, index, idText, "the row is missing");
      continue;
    }
    if (row->list_value.empty()) faults.Add(file, index, idText, "list_value is empty");
    // Rows 1 to 3 hold bonus amounts, row 4 holds gun ids, so the same column is checked by two
    // different rules.
    if (id != kTrialGunsRow) {
      // The bonuses the trial window sells.
      for (int bonus : row->list_value)
        if (bonus <= 0) faults.Add(file, index, idText, "list_value holds " + std::to_string(bonus) + "; bonuses must be above 0");
      continue;
    }
    // A number outside 1..9 gets only the range fault; the shop lookup is made for valid model
    // numbers.
    for (int gun : row->list_value) {
      if (gun < 1 || gun > kGunModels)
        faults.Add(file, index, idText, "list_value names " + std::to_string(gun) + ", which is not a gun model (1.." + std::to_string(kGunModels) + ")");
      else if (!shop.GetOrDefault(gun))
        faults.Add(file, index, idText, "list_value names " + std::to_string(gun) + ", which has no shop row");
    }
  }
}

void CheckLevels(const Zun::cfg::TbLevel& levels, const Zun::cfg::TbPrefab& prefabs, const config_game& tuning,
                 Faults& faults) {
  const std::string file = FileOf(levels.FileName());
  const auto& rows = levels.DataList();
  // No early return is needed: both loops below do nothing on an empty table, and the limit check
  // at the end still runs.
  if (rows.empty()) faults.Add(file, "-", "1", "the table has no levels");
  for (size_t i = 0; i < rows.size(); ++i) {
    // The row at index 0 must have id 1, the one at index 4 id 5. A gap, a duplicate or a swapped
    // pair therefore shows up at the first row that is off.
    const int expected = static_cast<int>(i) + 1;
    if (rows[i]->id != expected)
      faults.Add(file, std::to_string(i), std::to_string(rows[i]->id),
                 "the ids must run 1.." + std::to_string(rows.size()) + " in order; this row should be " + std::to_string(expected));
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    const Zun::cfg::LevelTable& row = *rows[i];
    const std::string index = std::to_string(i);
    const std::string id = std::to_string(row.id);
    // The size is tested first, which keeps the two index reads within the list. Equal values are
    // a fault as well.
    if (row.role_hp.size() != 2 || row.role_hp[0] >= row.role_hp[1])
      faults.Add(file, index, id, "role_hp must be two values, the first below the second");
    if (row.role_count < 0) faults.Add(file, index, id, "role_count must be at least 0");
    if (row.boss_hp < 0) faults.Add(file, index, id, "boss_hp must be at least 0");
    // Rows from suiji_map_level on are exempt, so their map_id may name no template. For the
    // others, map_id is appended to "prefab_map" to form the template name.
    if (row.id < tuning.suiji_map_level && !prefabs.GetOrDefault(std::string(kMapPrefix) + row.map_id))
      faults.Add(file, index, id, "map_id \"" + row.map_id + "\" names no map template");
  }
  // With 50 rows the limit must be below 51: 50 and 50.5 pass, 51 is a fault. The negated form
  // also catches a value that is not a number.
  if (!(tuning.max_level_xlsx < static_cast<float>(rows.size()) + 1))
    faults.Add(kTuningFile, "0", "config_game",
               "max_level_xlsx must be below the first endless level (" + std::to_string(rows.size() + 1) + ")");
}

void CheckAchievements(const Zun::cfg::TbAchievement& achievements, Faults& faults) {
  const std::string file = FileOf(achievements.FileName());
  // Both end ids are included.
  for (int id = config_anhievement::kFirstId; id <= config_anhievement::kLastId; ++id) {
    const Zun::cfg::AchievementTable* row = achievements.GetOrDefault(id);
    const std::string index = IndexOf(achievements, id);
    const std::string idText = std::to_string(id);
    if (!row) {
      faults.Add(file, index, idText, "the row is missing");
      continue;
    }
    if (row->condition.empty()) faults.Add(file, index, idText, "condition is empty");
    // Conditions and rewards are paired by position, so the lists need equal length. An empty
    // condition beside a filled reward gives two faults for the row.
    if (row->reward.size() != row->condition.size())
      faults.Add(file, index, idText, "reward has " + std::to_string(row->reward.size()) + " values for " +
                                          std::to_string(row->condition.size()) + " in condition");
  }
}

void CheckTuning(const config_game& tuning, Faults& faults) {
  // These values have no table row, so the tuning file is named with row 0 and the id
  // "config_game".
  if (tuning.floor_count < 1) faults.Add(kTuningFile, "0", "config_game", "floor_count must be at least 1");
  if (tuning.ISoftCount < 1) faults.Add(kTuningFile, "0", "config_game", "ISoftCount must be at least 1");
}

}  // namespace

std::vector<std::string> CheckGameContent(const Zun::cfg::Tables& tables, const config_game& tuning) {
  Faults faults;
  CheckShop(tables.TbShop(), tuning.cannon_count, faults);
  CheckTrial(tables.TbTrial(), tables.TbShop(), faults);
  CheckLevels(tables.TbLevel(), tables.TbPrefab(), tuning, faults);
  CheckAchievements(tables.TbAchievement(), faults);
  CheckTuning(tuning, faults);
  // list is a member of a local object, so without the move the return would copy every line.
  return std::move(faults.list);
}

std::string ContentSummary(const Zun::cfg::Tables& tables) {
  std::string text;
  for (const Zun::cfg::Tables::Entry& entry : tables.dTables()) {
    // The separator goes before each entry except the first, so the text neither starts nor ends
    // with a comma.
    if (!text.empty()) text += ", ";
    text += std::string(entry.table->FileName()) + " " + std::to_string(entry.table->RowCount()) + " rows";
  }
  // Maps and blocks are templates, not tables of their own, so they are counted by class.
  text += ", maps " + std::to_string(TemplatesOfClass(tables, "prefab_map"));
  text += ", blocks " + std::to_string(TemplatesOfClass(tables, "prefab_block"));
  return text;
}

bool ReportGameContent(const Zun::cfg::Tables& tables, const config_game& tuning, const std::vector<std::string>& more) {
  std::vector<std::string> faults = CheckGameContent(tables, tuning);
  // The table faults stay in front, so the Fatal line quotes one of them first if there are any.
  faults.insert(faults.end(), more.begin(), more.end());
  // Each fault gets its own Error before the single Fatal line, so the full list is already in the
  // log when the summary is written.
  for (const std::string& fault : faults) Zun::zun::log()->Error("content: " + fault);
  if (faults.empty()) return true;
  Zun::zun::log()->Fatal("content: " + std::to_string(faults.size()) + " faults; first: " + faults.front());
  return false;
}

bool CheckLoadedGameContent() {
  const Zun::cfg::Tables& tables = game_tables();
  const config_game& tuning = config_game::instance();
  // The level manager of the start scene, woken or not.
  const map_manager* manager = nullptr;
  const prefab_gun* gun = nullptr;
  for (const auto& root : kiosa::Scene::active().roots()) {
    // The search includes inactive objects and stops at the first manager found in root order; the
    // gun below is searched the same way. Either pointer stays null when the scene has none, and
    // is then passed on as null.
    if (!manager) manager = root->getComponentInChildren<map_manager>(true);
    if (!gun) gun = root->getComponentInChildren<prefab_gun>(true);
  }
  std::vector<std::string> more =
      CheckLevelWorld(tables, tuning, ContentRootTemplates(), manager, gun ? &gun->gameObject() : nullptr);
  // The named files are read through the game's own loader: what the game shows later is cached.
  kiosa::Resources& resources = kiosa::Player::current().system<kiosa::Resources>();
  // Runs after the level check, and its faults are appended behind that check's, which fixes their
  // order in the log.
  const std::vector<std::string> named = CheckNamedContent(tables, GameContentNames(), resources);
  more.insert(more.end(), named.begin(), named.end());
  return ReportGameContent(tables, tuning, more);
}
