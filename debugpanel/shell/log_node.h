#pragma once
// One captured log record, taken from and returned to the reference pool. Types use the panel's
// numbers, converted from the engine's kinds at capture.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "kernel/pool/i_reference.h"

namespace Zun {

enum class DebugLogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

DebugLogType ToDebugLogType(kiosa::LogType kind);

class LogNode final : public IReference {
 public:
  /// Local time of the capture, milliseconds since 1970-01-01 00:00 of the local zone.
  int64_t m_LogTime = 0;
  int32_t m_LogFrameCount = 0;
  DebugLogType m_LogType = DebugLogType::Error;
  std::string m_LogMessage;
  std::string m_StackTrack;

  int64_t LogTime() const { return m_LogTime; }
  int32_t LogFrameCount() const { return m_LogFrameCount; }
  DebugLogType LogType() const { return m_LogType; }
  const std::string& LogMessage() const { return m_LogMessage; }
  const std::string& StackTrack() const { return m_StackTrack; }

  void Clear() override;

  /// A pooled record stamped with the player's wall clock (local zone) and frame count.
  static std::unique_ptr<LogNode> Create(DebugLogType logType, const std::string& logMessage,
                                         const std::string& stackTrack);
};

}  // namespace Zun
