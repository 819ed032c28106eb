/*
 * Fills one list of ids per content table. MakeNames writes out the fixed names and generates the
 * numbered ones in loops, and GameContentNames keeps the result for the rest of the run, so
 * callers can hold the returned reference.
 */
#include "game/content/content_names.h"

#include "game/state/config_grid_info.h"

namespace {

// The count covers a sprite and a text for each number, so raising it to 6 would also require
// achievement_6 and achievement_info6.
constexpr int kAchievements = 5;
constexpr int kGunModels = 9;

ContentNames MakeNames() {
  ContentNames names;
  // Numbering starts at 1 and includes the last level: a maximum of 3 would give prefab_block1 to
  // prefab_block3 and block_1 to block_3.
  for (int level = 1; level <= config_grid_info::iMaxButtonLevel; ++level) {
    names.templates.push_back("prefab_block" + std::to_string(level));
    names.sprites.push_back("block_" + std::to_string(level));
  }
  for (const char* id : {"prefab_player", "prefab_bullet", "prefab_rewaradBox", "effect_gun", "effect_collider",
                         "effect_settles_win", "template_achievement", "template_shop_render"})
    names.templates.push_back(id);
  names.windows = {"DialogNotify",   "TipHint",        "LayerMain",        "LayerBlockFree",  "NotifyAchievement",
                   "NotifySettings", "LayerGame",      "LayerSettleWin",   "LayerSettleLose", "LayerShop",
                   "LayerNewItem",   "LayerWeaponTrial", "LayerWeapondFree"};
  names.sprites.insert(names.sprites.end(), {"gold", "diamond", "shop_unlock"});
  // The shop's icons: guns "gun<n>", the other skins "q<n>", by model.
  for (int model = 1; model <= kGunModels; ++model) {
    names.sprites.push_back("gun" + std::to_string(model));
    names.sprites.push_back("q" + std::to_string(model));
  }
  for (int id = 1; id <= kAchievements; ++id) {
    names.sprites.push_back("achievement_" + std::to_string(id));
    names.texts.push_back("achievement_info" + std::to_string(id));
  }
  names.sounds = {"DefaultBtnClicked", "merge", "buy_sucess", "shot", "hit", "openBox", "loadingBullet", "win", "fail"};
  for (const char* key : {"POWER", "BUTTLE", "SPEED", "INCOME", "LEVEL", "Get", "NOPLACE", "MoneyNotEnough",
                          "ConditionNotEnough", "LevelNotEnough", "LoadingBullets"})
    names.texts.push_back(key);
  return names;
}

}  // namespace

const ContentNames& GameContentNames() {
  // Built on the first call, so no other file's static initialisation order matters.
  static const ContentNames names = MakeNames();
  return names;
}
