#pragma once
// The language module: texts by key from the language table in the current language, with "US"
// and then the key itself as fallbacks. The current language comes from the host's answer to
// "GetLanguage" and can be switched at run time; each switch is announced through the static
// OnLocalizeChange notification.

#include <optional>
#include <string>
#include <string_view>

#include "content/config/table_classes.h"
#include "content/language/i_language_common.h"
#include "content/language/language_codes.h"
#include "content/language/localize_change.h"
#include "kernel/module/module_abstract.h"

namespace Zun {

class LanguageCommon : public ModuleAbstract, public ILanguageCommon {
 public:
  LanguageCommon();

  /// Drops the texts and every subscriber of OnLocalizeChange.
  void Shutdown() override;

  const EnumLanguageKeyType& EventType() const override { return _eventType; }
  void Event() override;
  std::string GetCustomLanguage() override;
  void SetCustomLanguage(std::optional<std::string> sCustomLanguage) override;
  std::string Get(std::string_view sLanguageKey) override;
  using ILanguageCommon::Get;

  /// The key's text holds a numbered place ("{0}" ... "{9}", also after "%s" is numbered).
  bool IsNeedParam(std::string_view sLanguageKey) override;

  /// The change notification, shared by every language module of the run.
  static LocalizeChangeEvent& OnLocalizeChange();

 private:
  /// The text of one column of the row; "" when the row has no such column or it is empty.
  static std::string ColumnText(const cfg::LanguageTable& row, std::string_view code);
  /// The language when the host named none: the editor's "CN" or "US", then the settings asset.
  static std::string DefaultLanguage();

  std::optional<cfg::TbLanguage::Map> _dData;
  std::optional<std::string> _sCurLanguage;
  const std::string _sDefaultLanguage = "US";
  EnumLanguageKeyType _eventType;
};

}  // namespace Zun
