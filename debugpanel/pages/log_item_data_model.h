#pragma once
// The console's records: copies of the capture's log records (the capture recycles its own), the
// filter bits per type, and the texts a row, the detail area and the copy button show.

#include <cstdint>
#include <memory>
#include <string>

#include "content/config/data_base.h"
#include "debugpanel/shell/log_node.h"
#include "debugpanel/ui/colors.h"

namespace Zun {

/// The bit of a log type is 1 << its number.
enum class LogTypeFilter : int32_t { Error = 1, Assert = 2, Warning = 4, Log = 8, Exception = 16 };

constexpr int32_t FilterBitOf(DebugLogType type) { return int32_t{1} << (static_cast<int32_t>(type) & 31); }

class LogItemDataModel final : public cfg::DataBase {
 public:
  int64_t LogTime = 0;  // local time, milliseconds since 1970-01-01 00:00 of the local zone
  int32_t LogFrameCount = 0;
  DebugLogType LogType = DebugLogType::Error;
  std::string LogMessage;
  std::string StackTrack;

  /// Drops both texts; time, frame and type stay.
  void Clear() override;
  /// A pooled copy of the record's five fields.
  static std::shared_ptr<LogItemDataModel> Create(const LogNode& logNode);
};

/// Log white, Warning (255,235,4), Error red, Exception (178,51,51); any other type white.
WID::Color32 ConsoleLogColor(DebugLogType type);
/// "HH:mm:ss.fff" of a local time in milliseconds.
std::string ConsoleClockText(int64_t localMs);
/// "<color=#rrggbbaa>[HH:mm:ss.fff][frame] message</color>".
std::string ConsoleRowText(const LogItemDataModel& record);
/// "<color=#rrggbbaa><b>message</b></color>".
std::string ConsoleDetailText(const LogItemDataModel& record);
/// The message, two line breaks, the stack trace.
std::string ConsoleCopyText(const LogItemDataModel& record);

}  // namespace Zun
