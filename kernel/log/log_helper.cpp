/*
 * Turns a level and a text into a call on the engine log, choosing the record kind and tag by
 * level. An exception object has a path of its own only for Fatal; at other levels its what() text
 * goes through the text form.
 */
#include "kernel/log/log_helper.h"

#include <string>

#include "engine/core/log.h"
#include "kernel/base/exception.h"
#include "kernel/base/type_name.h"
#include "kernel/log/dev_log_switch.h"
#include "kernel/log/fatal_record.h"
#include "kernel/text/t_string.h"

namespace Zun {
namespace {

std::string Tagged(std::string_view tag, std::string_view message) {
  std::string text;
  text.reserve(tag.size() + message.size());
  text += tag;
  text += message;
  return text;
}

}  // namespace

void LogHelper::Log(LevelType level, std::string_view message) const {
  // Noted before tagging, so the kept text is the bare message without "[zun.error] ".
  if (level == LevelType::Fatal) FatalRecord::Note(message);
  switch (level) {
    case LevelType::Debug:
      kiosa::Log::log(TString::format("<color=#888888>{0}</color>", Tagged("[zun.debug] ", message)));
      return;
    case LevelType::Info:
      kiosa::Log::log(Tagged("[zun.info] ", message));
      return;
    case LevelType::Warning:
      kiosa::Log::warning(Tagged("[zun.warn] ", message));
      return;
    case LevelType::Error:
    case LevelType::Fatal:
      kiosa::Log::error(Tagged("[zun.error] ", message));
      return;
    case LevelType::Dev:
      if (DevLogSwitch::On())
        kiosa::Log::log(TString::format("<color=#0064FF>{0}</color>", Tagged("[zun.dev] ", message)));
      return;
  }
  // Each case returns, so only a number cast to LevelType from outside the six gets here.
  throw Exception(std::string(message));
}

void LogHelper::Log(LevelType level, const std::exception& exception) const {
  if (level == LevelType::Fatal) {
    FatalRecord::Note(exception.what());
    // typeid of the reference gives the dynamic type, so a derived exception is recorded under its
    // own class name.
    kiosa::Log::exception(exception.what(), FullTypeName(typeid(exception)));
    return;
  }
  Log(level, exception.what());
}

}  // namespace Zun
