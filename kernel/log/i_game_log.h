#pragma once
// The framework's logging interface (zun::log()). Each of the six levels takes a message (any
// value with a text form, or, for Fatal, an exception object) or a format text with one to seven
// arguments; a format is built by TString::format ("%s" places renumbered, then composite
// formatting) before the level is looked at, so a Dev format call formats even while Dev is off.

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "kernel/log/log_helper.h"
#include "kernel/text/composite_format.h"
#include "kernel/text/t_string.h"

namespace Zun {

template <class... Args>
concept LogFormatArgs = sizeof...(Args) >= 1 && sizeof...(Args) <= 7;

/// The text form of a log message; overloads for further value kinds sit beside their types.
template <class T>
std::string MessageText(const T& message) {
  return FormatValue(FormatArg(message), "");
}

class IGameLog {
 public:
  virtual ~IGameLog() = default;

  virtual void Write(LevelType level, std::string_view message) = 0;
  virtual void Write(LevelType level, const std::exception& exception) = 0;

  template <class T>
  void Debug(const T& message) { WriteMessage(LevelType::Debug, message); }
  template <class... A>
    requires LogFormatArgs<A...>
  void Debug(std::string_view format, const A&... args) { Write(LevelType::Debug, TString::format(format, args...)); }

  template <class T>
  void Dev(const T& message) { WriteMessage(LevelType::Dev, message); }
  template <class... A>
    requires LogFormatArgs<A...>
  void Dev(std::string_view format, const A&... args) { Write(LevelType::Dev, TString::format(format, args...)); }

  template <class T>
  void Info(const T& message) { WriteMessage(LevelType::Info, message); }
  template <class... A>
    requires LogFormatArgs<A...>
  void Info(std::string_view format, const A&... args) { Write(LevelType::Info, TString::format(format, args...)); }

  template <class T>
  void Warning(const T& message) { WriteMessage(LevelType::Warning, message); }
  template <class... A>
    requires LogFormatArgs<A...>
  void Warning(std::string_view format, const A&... args) { Write(LevelType::Warning, TString::format(format, args...)); }

  template <class T>
  void Error(const T& message) { WriteMessage(LevelType::Error, message); }
  template <class... A>
    requires LogFormatArgs<A...>
  void Error(std::string_view format, const A&... args) { Write(LevelType::Error, TString::format(format, args...)); }

  template <class T>
  void Fatal(const T& message) { WriteMessage(LevelType::Fatal, message); }
  template <class... A>
    requires LogFormatArgs<A...>
  void Fatal(std::string_view format, const A&... args) { Write(LevelType::Fatal, TString::format(format, args...)); }

 private:
  template <class T>
  void WriteMessage(LevelType level, const T& message) {
    if constexpr (std::is_base_of_v<std::exception, T>)
      Write(level, static_cast<const std::exception&>(message));
    else
      Write(level, MessageText(message));
  }
};

}  // namespace Zun
