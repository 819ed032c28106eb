#pragma once
// The language module's interface (zun::language()): texts by key in the current language.
//
//   zun::language()->Get("VideoNotReady");            // the text, or the key itself
//   zun::language()->Get("XXNotEnough", itemName);    // "%s" or "{0}" places filled in

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "content/language/enum_language_key_type.h"
#include "kernel/text/format_arg.h"

namespace Zun {

/// `text` formatted with the arguments by TString::format ("%s" places numbered first). A text
/// whose places do not fit the arguments is logged as an Error naming `key` and given back as it is.
std::string FormatLanguageText(std::string_view key, const std::string& text, std::span<const FormatArg> args);

class ILanguageCommon {
 public:
  virtual ~ILanguageCommon() = default;

  virtual const EnumLanguageKeyType& EventType() const = 0;
  /// Calls every subscriber of the change notification.
  virtual void Event() = 0;
  /// The current language code, decided on first use.
  virtual std::string GetCustomLanguage() = 0;
  /// Sets the current language (not stored) and announces it. nullopt: the next read asks the
  /// host again; "": the next read takes the default without asking.
  virtual void SetCustomLanguage(std::optional<std::string> sCustomLanguage) = 0;
  /// The key's text in the current language, else in "US", else the key itself; "\n" written
  /// as a backslash and an n becomes a line break.
  virtual std::string Get(std::string_view sLanguageKey) = 0;
  /// The key's text holds a numbered place ("{0}") once its "%s" places are numbered.
  virtual bool IsNeedParam(std::string_view sLanguageKey) = 0;

  /// Get, formatted with one to seven arguments.
  template <class... A>
    requires(sizeof...(A) >= 1 && sizeof...(A) <= 7)
  std::string Get(std::string_view sLanguageKey, const A&... args) {
    const FormatArg packed[] = {FormatArg(args)...};
    return FormatLanguageText(sLanguageKey, Get(sLanguageKey), packed);
  }
};

}  // namespace Zun
