/*
 * Describes the configuration classes to the type registry, so that code holding only a class or
 * member name can reach them. The row classes come first, each tied to BeanBase and listing its
 * members under text names; the module's interface, its access point on zun and its implementation
 * follow. Both functions keep their own once-only guard in the registry, which lets the rows be
 * registered alone or as part of the whole, in either order.
 */
#include "content/config/register_config_types.h"

#include "content/config/config_common.h"
#include "content/config/table_classes.h"
#include "engine/rt/class_builder.h"
#include "kernel/manager/zun.h"

namespace Zun {

using namespace cfg;

// The texts, not the C++ identifiers, are the names the registry knows. When a member is renamed
// in C++, its text must stay as it is, or it no longer matches the column in the table file.
void registerConfigRowTypes(kiosa::rt::Registry& r) {
  // The guard belongs to the registry passed in, so a repeated call on it adds nothing.
  if (!r.firstRegistration("Zun::registerConfigRowTypes")) return;
  // Registered ahead of the row classes because each of them names it as its base; abstract, as
  // only the derived rows are to be created.
  r.add<BeanBase>("cfg.BeanBase").abstract();
  // Two fields and two properties reach the same two values: setting "Count" to 3 makes "count"
  // read 3 as well. The properties go through the accessors, so no second copy has to be kept in
  // step.
  r.add<ItemIdAndCount>("cfg.ItemIdAndCount")
      .base<BeanBase>()
      .constructible()
      .field("itemId", &ItemIdAndCount::itemId)
      .field("count", &ItemIdAndCount::count)
      .property("ItemId", &ItemIdAndCount::ItemId, &ItemIdAndCount::SetItemId)
      .property("Count", &ItemIdAndCount::Count, &ItemIdAndCount::SetCount);
  // The text names repeat the member names letter for letter, including the capital in
  // "imagePlist".
  r.add<ImgTable>("cfg.ImgTable")
      .base<BeanBase>()
      .constructible()
      .field("id", &ImgTable::id)
      .field("path", &ImgTable::path)
      .field("imagePlist", &ImgTable::imagePlist)
      .field("des", &ImgTable::des);
  r.add<AudioTable>("cfg.AudioTable")
      .base<BeanBase>()
      .constructible()
      .field("id", &AudioTable::id)
      .field("des", &AudioTable::des)
      .field("type", &AudioTable::type)
      .field("path", &AudioTable::path)
      .field("volume", &AudioTable::volume)
      .field("interval", &AudioTable::interval);
  // The language codes are registered as ordinary members, which is what makes a lookup by code
  // possible. A new language needs a member in the row class and an entry here, besides its place
  // in the constructor and ToString.
  r.add<LanguageTable>("cfg.LanguageTable")
      .base<BeanBase>()
      .constructible()
      .field("id", &LanguageTable::id)
      .field("des", &LanguageTable::des)
      .field("CN", &LanguageTable::CN)
      .field("TW", &LanguageTable::TW)
      .field("US", &LanguageTable::US)
      .field("KR", &LanguageTable::KR)
      .field("JP", &LanguageTable::JP)
      .field("IT", &LanguageTable::IT)
      .field("FR", &LanguageTable::FR)
      .field("DE", &LanguageTable::DE)
      .field("ES", &LanguageTable::ES)
      .field("TR", &LanguageTable::TR)
      .field("BR", &LanguageTable::BR)
      .field("VN", &LanguageTable::VN);
  // The last two members are missing from the constructor, so this entry is what lets them be set
  // by name. Where nothing sets them, the class initialisers hold: bDestroy false,
  // bPosScaleDefault true.
  r.add<PrefabTable>("cfg.PrefabTable")
      .base<BeanBase>()
      .constructible()
      .field("id", &PrefabTable::id)
      .field("path", &PrefabTable::path)
      .field("customClassName", &PrefabTable::customClassName)
      .field("des", &PrefabTable::des)
      .field("bDestroy", &PrefabTable::bDestroy)
      .field("bPosScaleDefault", &PrefabTable::bPosScaleDefault);
  r.add<WindowTable>("cfg.WindowTable")
      .base<BeanBase>()
      .constructible()
      .field("id", &WindowTable::id)
      .field("type", &WindowTable::type)
      .field("more", &WindowTable::more)
      .field("des", &WindowTable::des)
      .field("customClassName", &WindowTable::customClassName)
      .field("order", &WindowTable::order)
      .field("path", &WindowTable::path)
      .field("bDestroy", &WindowTable::bDestroy)
      .field("PauseOtherUI", &WindowTable::PauseOtherUI);
  // priceAmount is registered although ToString leaves it out. The two properties at the end have
  // a getter only, so they can be read by name but not set; reading "priceCode" writes its log
  // line, and so does "OrgPrice" when the rate parses.
  r.add<PaymentTable>("cfg.PaymentTable")
      .base<BeanBase>()
      .constructible()
      .field("id", &PaymentTable::id)
      .field("type", &PaymentTable::type)
      .field("name", &PaymentTable::name)
      .field("productId", &PaymentTable::productId)
      .field("des", &PaymentTable::des)
      .field("order", &PaymentTable::order)
      .field("prize", &PaymentTable::prize)
      .field("img", &PaymentTable::img)
      .field("orgPrize", &PaymentTable::orgPrize)
      .field("rateString", &PaymentTable::rateString)
      .field("count", &PaymentTable::count)
      .field("title", &PaymentTable::title)
      .field("list_reward", &PaymentTable::list_reward)
      .field("extra_reward", &PaymentTable::extra_reward)
      .field("priceAmount", &PaymentTable::priceAmount)
      .property("priceCode", &PaymentTable::priceCode)
      .property("OrgPrice", &PaymentTable::OrgPrice);
  // The class text and the table's name "tbmoudledialtrun" are spelt differently, so neither can
  // be derived from the other. absolute is registered as an optional list, which keeps null apart
  // from [].
  r.add<ModuleDialTrunTable>("cfg.ModuleDialTrunTable")
      .base<BeanBase>()
      .constructible()
      .field("id", &ModuleDialTrunTable::id)
      .field("type", &ModuleDialTrunTable::type)
      .field("groupId", &ModuleDialTrunTable::groupId)
      .field("groupAngle", &ModuleDialTrunTable::groupAngle)
      .field("itemId", &ModuleDialTrunTable::itemId)
      .field("itemNum", &ModuleDialTrunTable::itemNum)
      .field("rate", &ModuleDialTrunTable::rate)
      .field("gainCount", &ModuleDialTrunTable::gainCount)
      .field("absolute", &ModuleDialTrunTable::absolute);
  // The value types come from the member pointers: reward is 64 bits wide while the other numbers
  // are 32, and role_hp is a list.
  r.add<LevelTable>("cfg.LevelTable")
      .base<BeanBase>()
      .constructible()
      .field("id", &LevelTable::id)
      .field("name", &LevelTable::name)
      .field("hard", &LevelTable::hard)
      .field("reward", &LevelTable::reward)
      .field("reward_cannon", &LevelTable::reward_cannon)
      .field("role_count", &LevelTable::role_count)
      .field("role_hp", &LevelTable::role_hp)
      .field("map_id", &LevelTable::map_id)
      .field("boss_hp", &LevelTable::boss_hp);
  // A level's reward_cannon holds an id from these rows.
  r.add<ShopTable>("cfg.ShopTable")
      .base<BeanBase>()
      .constructible()
      .field("id", &ShopTable::id)
      .field("type", &ShopTable::type)
      .field("cost", &ShopTable::cost)
      .field("condition", &ShopTable::condition)
      .field("bullet_count", &ShopTable::bullet_count)
      .field("hurt", &ShopTable::hurt)
      .field("bullet_count_max", &ShopTable::bullet_count_max)
      .field("shot_interval", &ShopTable::shot_interval)
      .field("cost_bullet", &ShopTable::cost_bullet);
  r.add<AchievementTable>("cfg.AchievementTable")
      .base<BeanBase>()
      .constructible()
      .field("id", &AchievementTable::id)
      .field("type", &AchievementTable::type)
      .field("condition", &AchievementTable::condition)
      .field("reward", &AchievementTable::reward)
      .field("des", &AchievementTable::des);
  r.add<TrialTable>("cfg.TrialTable")
      .base<BeanBase>()
      .constructible()
      .field("id", &TrialTable::id)
      .field("des", &TrialTable::des)
      .field("list_value", &TrialTable::list_value);
  // Item instances are stored in this form too, so changing one of these texts can affect stored
  // data as well as the table file.
  r.add<ModuleInsTable>("cfg.ModuleInsTable")
      .base<BeanBase>()
      .constructible()
      .field("id", &ModuleInsTable::id)
      .field("itemId", &ModuleInsTable::itemId)
      .field("count", &ModuleInsTable::count);
  // A new row class needs its entry in this function rather than in registerConfigTypes, or
  // fixtures that register the rows alone would lack it.
  r.add<ModuleItemTable>("cfg.ModuleItemTable")
      .base<BeanBase>()
      .constructible()
      .field("id", &ModuleItemTable::id)
      .field("type", &ModuleItemTable::type)
      .field("nameLangId", &ModuleItemTable::nameLangId)
      .field("desLangId", &ModuleItemTable::desLangId)
      .field("insLimit", &ModuleItemTable::insLimit)
      .field("stackLimit", &ModuleItemTable::stackLimit)
      .field("imgId", &ModuleItemTable::imgId)
      .field("prefabId", &ModuleItemTable::prefabId)
      .field("tableName", &ModuleItemTable::tableName)
      .field("tableId", &ModuleItemTable::tableId)
      .field("quality", &ModuleItemTable::quality);
}

void registerConfigTypes(kiosa::rt::Registry& r) {
  // A guard apart from that of the rows: if the rows were registered alone before, the call below
  // returns at once and the module is still added.
  if (!r.firstRegistration("Zun::registerConfigTypes")) return;
  registerConfigRowTypes(r);
  // Added before the implementation that names it.
  r.add<IConfigCommon>("Zun.IConfigCommon").interface();
  // Extends the existing entry of zun instead of adding one, which is why the kernel's classes
  // must be registered earlier.
  r.extend<zun>().staticProperty("config", &zun::config);
  r.add<ConfigCommon>("Zun.ConfigCommon").base<ModuleAbstract>().implements<IConfigCommon>().constructible();
}

}  // namespace Zun
