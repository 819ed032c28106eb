/*
 * Copies a captured log record into a pooled object and formats it, as coloured rich text for the
 * row and the detail area and as plain text for copying. The formatters only read the record, and
 * its type alone decides the colour.
 */
#include "debugpanel/pages/log_item_data_model.h"

#include <cstdio>

#include "kernel/pool/reference_pool.h"

namespace Zun {

namespace {

constexpr int64_t kMsPerDay = 24LL * 60 * 60 * 1000;

std::string ColourCode(WID::Color32 c) {
  // Eight hex digits and the terminating zero; Warning gives "ffeb04ff".
  char code[9];
  std::snprintf(code, sizeof code, "%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
  return code;
}

}  // namespace

void LogItemDataModel::Clear() {
  LogMessage.clear();
  StackTrack.clear();
}

std::shared_ptr<LogItemDataModel> LogItemDataModel::Create(const LogNode& logNode) {
  std::shared_ptr<LogItemDataModel> record = ReferencePool::Acquire<LogItemDataModel>();
  // All five fields are assigned, because Clear leaves time, frame and type in place and a reused
  // object may still hold old ones.
  record->LogTime = logNode.LogTime();
  record->LogFrameCount = logNode.LogFrameCount();
  record->LogType = logNode.LogType();
  record->LogMessage = logNode.LogMessage();
  record->StackTrack = logNode.StackTrack();
  return record;
}

WID::Color32 ConsoleLogColor(DebugLogType type) {
  switch (type) {
    case DebugLogType::Error: return {255, 0, 0, 255};
    case DebugLogType::Warning: return {255, 235, 4, 255};
    case DebugLogType::Log: return {255, 255, 255, 255};
    case DebugLogType::Exception: return {178, 51, 51, 255};
    case DebugLogType::Assert: break;
  }
  return {255, 255, 255, 255};
}

std::string ConsoleClockText(int64_t localMs) {
  int64_t ms = localMs % kMsPerDay;
  // The remainder keeps the sign of a negative time: -1 becomes 86399999, shown as 23:59:59.999.
  // With ms inside one day the text is 12 characters and fits the buffer.
  if (ms < 0) ms += kMsPerDay;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
                static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000));
  return text;
}

std::string ConsoleRowText(const LogItemDataModel& record) {
  return "<color=#" + ColourCode(ConsoleLogColor(record.LogType)) + ">[" + ConsoleClockText(record.LogTime) + "][" +
         std::to_string(record.LogFrameCount) + "] " + record.LogMessage + "</color>";
}

std::string ConsoleDetailText(const LogItemDataModel& record) {
  return "<color=#" + ColourCode(ConsoleLogColor(record.LogType)) + "><b>" + record.LogMessage + "</b></color>";
}

std::string ConsoleCopyText(const LogItemDataModel& record) { return record.LogMessage + "\n\n" + record.StackTrack; }

}  // namespace Zun
