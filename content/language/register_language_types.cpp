/*
 * Describes the language module to the type registry: the key table with its fields, the
 * interface, the static `language` property of `zun`, and the module class with the methods
 * callable by name. The first-registration check makes a second call return before anything is
 * added twice.
 */
#include "content/language/register_language_types.h"

#include "content/language/language_common.h"
#include "engine/rt/class_builder.h"
#include "kernel/manager/zun.h"

namespace Zun {

void registerLanguageTypes(kiosa::rt::Registry& r) {
  if (!r.firstRegistration("Zun::registerLanguageTypes")) return;
  r.add<EnumLanguageKeyType>("Zun.EnumLanguageKeyType")
      .field("NoEnough", &EnumLanguageKeyType::NoEnough)
      .field("VideoNotReady", &EnumLanguageKeyType::VideoNotReady)
      .field("NoEnoughCoinNoShop", &EnumLanguageKeyType::NoEnoughCoinNoShop)
      .field("NoDiamondNoShop", &EnumLanguageKeyType::NoDiamondNoShop)
      .field("RewardText", &EnumLanguageKeyType::RewardText)
      .field("CloseAdTipStr", &EnumLanguageKeyType::CloseAdTipStr)
      .field("BuyRemoveAdSuccess", &EnumLanguageKeyType::BuyRemoveAdSuccess)
      .field("XXNotEnough", &EnumLanguageKeyType::XXNotEnough);
  r.add<ILanguageCommon>("Zun.ILanguageCommon").interface();
  r.extend<zun>().staticProperty("language", &zun::language);
  // Get has several overloads, so the cast picks the one that takes only a key; the formatting
  // template is not registered here.
  r.add<LanguageCommon>("Zun.LanguageCommon")
      .base<ModuleAbstract>()
      .implements<ILanguageCommon>()
      .constructible()
      .method("Event", &LanguageCommon::Event)
      .method("GetCustomLanguage", &LanguageCommon::GetCustomLanguage)
      .method("IsNeedParam", &LanguageCommon::IsNeedParam)
      .method("Get", static_cast<std::string (LanguageCommon::*)(std::string_view)>(&LanguageCommon::Get))
      .method("SetCustomLanguage", &LanguageCommon::SetCustomLanguage);
}

}  // namespace Zun
