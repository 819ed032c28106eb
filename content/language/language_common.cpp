/*
 * Turns a text key into text of the current language and tells subscribers when that language is
 * set. Get finds the key's row, asks GetCustomLanguage for the column and falls back twice before
 * giving the key itself. The language is settled lazily and kept in `_sCurLanguage`, where an
 * unset value and an empty string lead to different paths. Subscribers sit in one static event
 * outside the module object, so Shutdown has to empty it.
 */
#include "content/language/language_common.h"

#include "content/config/i_config_common.h"
#include "kernel/log/dev_log_switch.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/module/module_entry.h"
#include "kernel/package/i_package_common.h"
#include "kernel/settings/sdk_config.h"
#include "kernel/text/t_string.h"

namespace Zun {
namespace {

std::string WithLineBreaks(std::string text) {
  // The search resumes just after the inserted line break, so a text with several marks is
  // converted in one pass.
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
  return text;
}

// Only a single digit counts: "{0}" is a place, "{10}" is not. Writing the bound as i + 2 keeps
// texts shorter than three characters from wrapping the unsigned size.
bool HasNumberedPlace(std::string_view text) {
  for (size_t i = 0; i + 2 < text.size(); ++i)
    if (text[i] == '{' && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}') return true;
  return false;
}

void DevLine(std::string_view head, std::string_view tail) {
  if (DevLogSwitch::On()) zun::log()->Dev(std::string(head) + std::string(tail));
}

}  // namespace

ILanguageCommon* zun::language() { return ModuleEntry::GetModule<ILanguageCommon>(); }

std::string FormatLanguageText(std::string_view key, const std::string& text, std::span<const FormatArg> args) {
  try {
    return TString::format(text, args);
  } catch (const FormatException& e) {
    zun::log()->Error("LanguageCommon: the text of \"" + std::string(key) + "\" does not fit its " +
                      std::to_string(args.size()) + " argument(s): " + e.what());
    return text;
  }
}

LocalizeChangeEvent& LanguageCommon::OnLocalizeChange() {
  static LocalizeChangeEvent event;
  return event;
}

LanguageCommon::LanguageCommon() {
  IConfigCommon* config = zun::config();
  // Without the table `_dData` stays unset, and Get then answers each key with itself.
  if (config->IsExistTable("language")) _dData = config->GetTable<cfg::TbLanguage>("language")->DataMap();
  bInitEnd = true;
}

void LanguageCommon::Shutdown() {
  _dData.reset();
  OnLocalizeChange().Clear();
  ModuleAbstract::Shutdown();
}

void LanguageCommon::Event() { OnLocalizeChange().Raise(); }

void LanguageCommon::SetCustomLanguage(std::optional<std::string> sCustomLanguage) {
  // Stored before the event is raised, so a subscriber that calls Get already reads the new
  // language. The code is not checked: one without a column gives empty text and falls to "US".
  _sCurLanguage = std::move(sCustomLanguage);
  Event();
}

std::string LanguageCommon::GetCustomLanguage() {
  if (!_sCurLanguage) {
    const std::optional<std::string> answer = zun::package()->Post("PackageCommon", "GetLanguage", {});
    if (answer && !answer->empty()) {
      const std::string_view code = LanguageCodeIn(*answer);
      if (!code.empty()) _sCurLanguage = std::string(code);
    }
  }
  if (_sCurLanguage && !_sCurLanguage->empty()) return *_sCurLanguage;
  // An answer holding no known code also ends here. The default is kept, so the host is not asked
  // again until the language is set to nullopt.
  _sCurLanguage = DefaultLanguage();
  return *_sCurLanguage;
}

std::string LanguageCommon::DefaultLanguage() {
  const SDKConfig& settings = SDKConfig::instance();
  // A configured language wins over the editor's choice; one outside the list, such as "EN", gives
  // "CN" and not "US".
  if (!settings.language.empty()) return IsLanguageCode(settings.language) ? settings.language : "CN";
  const ZunManager* manager = zun::instance();
  return manager && manager->bEditor && !settings.bNoShowSimulation ? "CN" : "US";
}

std::string LanguageCommon::ColumnText(const cfg::LanguageTable& row, std::string_view code) {
  const kiosa::rt::Json* value = row.GetOrDefault(code);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

std::string LanguageCommon::Get(std::string_view sLanguageKey) {
  const std::string key(sLanguageKey);
  // Returning before initialization completes also keeps GetCustomLanguage from settling the
  // language too early.
  if (!zun::bInitComplete() || key.empty() || !_dData) return key;
  std::string text;
  if (auto it = _dData->find(key); it != _dData->end()) {
    DevLine("sLanguageKey0 -----", key);
    const cfg::LanguageTable& row = *it->second;
    text = ColumnText(row, GetCustomLanguage());
    if (text.empty()) text = ColumnText(row, _sDefaultLanguage);
    DevLine("sLanguageKey1 -----", text);
  }
  if (!text.empty()) return WithLineBreaks(std::move(text));
  if (DevLogSwitch::On()) DevLine("KavLanguage Get sKey " + key + ", no find ", text);
  return key;
}

bool LanguageCommon::IsNeedParam(std::string_view sLanguageKey) {
  return HasNumberedPlace(TString::ConvertFormat(Get(sLanguageKey)));
}

}  // namespace Zun
