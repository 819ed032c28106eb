/*
 * Binds each row class to its key member, key column, class name and file name, which gives every
 * table its own type over the shared Table template. The classes add only the inherited
 * constructor, which parses and indexes one file's text. The names are used at run time: Tables
 * passes the file name to its loader and compares the class name in Find. The key column must
 * spell the key member's name, because it is searched in the raw JSON while the member itself is
 * filled through the registry.
 */
#pragma once
// The thirteen configuration tables: row class, key column, class name and file name.

#include "content/config/achievement_table.h"
#include "content/config/audio_table.h"
#include "content/config/img_table.h"
#include "content/config/language_table.h"
#include "content/config/level_table.h"
#include "content/config/module_dial_trun_table.h"
#include "content/config/module_ins_table.h"
#include "content/config/module_item_table.h"
#include "content/config/payment_table.h"
#include "content/config/prefab_table.h"
#include "content/config/shop_table.h"
#include "content/config/table.h"
#include "content/config/trial_table.h"
#include "content/config/window_table.h"

namespace Zun::cfg {

// clang-format off
class TbImg final : public Table<ImgTable, &ImgTable::id, "id", "TbImg", "tbimg"> { public: using Table::Table; };
class TbAudio final : public Table<AudioTable, &AudioTable::id, "id", "TbAudio", "tbaudio"> { public: using Table::Table; };
class TbLanguage final : public Table<LanguageTable, &LanguageTable::id, "id", "TbLanguage", "tblanguage"> { public: using Table::Table; };
class TbPrefab final : public Table<PrefabTable, &PrefabTable::id, "id", "TbPrefab", "tbprefab"> { public: using Table::Table; };
// The key is a text, so lookups take a string_view and a row with an empty id fails the build.
class TbWindow final : public Table<WindowTable, &WindowTable::id, "id", "TbWindow", "tbwindow"> { public: using Table::Table; };
/// Keyed by the store product id: two rows may share an `id`, never a `productId`.
class TbPayment final : public Table<PaymentTable, &PaymentTable::productId, "productId", "TbPayment", "tbpayment"> { public: using Table::Table; };
// The names spell "Moudle" where the row class has "Module", and lookups by name need that
// spelling: Find("moduleDialTrun") returns nullptr.
class TbMoudleDialTrun final : public Table<ModuleDialTrunTable, &ModuleDialTrunTable::id, "id", "TbMoudleDialTrun", "tbmoudledialtrun"> { public: using Table::Table; };
class TbLevel final : public Table<LevelTable, &LevelTable::id, "id", "TbLevel", "tblevel"> { public: using Table::Table; };
// The key is an integer, so an authored 0 is a usable id.
class TbShop final : public Table<ShopTable, &ShopTable::id, "id", "TbShop", "tbshop"> { public: using Table::Table; };
class TbAchievement final : public Table<AchievementTable, &AchievementTable::id, "id", "TbAchievement", "tbachievement"> { public: using Table::Table; };
class TbTrial final : public Table<TrialTable, &TrialTable::id, "id", "TbTrial", "tbtrial"> { public: using Table::Table; };
class TbModuleIns final : public Table<ModuleInsTable, &ModuleInsTable::id, "id", "TbModuleIns", "tbmoduleins"> { public: using Table::Table; };
class TbModuleItem final : public Table<ModuleItemTable, &ModuleItemTable::id, "id", "TbModuleItem", "tbmoduleitem"> { public: using Table::Table; };
// clang-format on

}  // namespace Zun::cfg
