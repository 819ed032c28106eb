/*
 * Converts engine log kinds to the panel's own numbers and fills pooled records with a message,
 * its stack text, the local time and the frame count.
 */
#include "debugpanel/shell/log_node.h"

#include "engine/core/player.h"
#include "kernel/pool/reference_pool.h"

namespace Zun {

DebugLogType ToDebugLogType(kiosa::LogType kind) {
  switch (kind) {
    case kiosa::LogType::Error: return DebugLogType::Error;
    case kiosa::LogType::Assert: return DebugLogType::Assert;
    case kiosa::LogType::Warning: return DebugLogType::Warning;
    case kiosa::LogType::Log: return DebugLogType::Log;
    case kiosa::LogType::Exception: return DebugLogType::Exception;
  }
  // Reached only by a value outside the listed kinds, which then counts as a plain log.
  return DebugLogType::Log;
}

void LogNode::Clear() {
  m_LogTime = 0;
  m_LogFrameCount = 0;
  m_LogType = DebugLogType::Error;
  m_LogMessage.clear();
  m_StackTrack.clear();
}

std::unique_ptr<LogNode> LogNode::Create(DebugLogType logType, const std::string& logMessage,
                                         const std::string& stackTrack) {
  // Each field is assigned below, so nothing from a record's earlier use shows through.
  std::unique_ptr<LogNode> node = ReferencePool::Acquire<LogNode>();
  kiosa::Player& player = kiosa::Player::current();
  const kiosa::WallClock& clock = player.wallClock();
  // The offset is in minutes and the time in milliseconds: 480 minutes add 28,800,000. Without a
  // clock function the time is the offset alone.
  node->m_LogTime = (clock.nowMs ? clock.nowMs() : 0) + int64_t{clock.utcOffsetMinutes} * 60000;
  node->m_LogFrameCount = static_cast<int32_t>(player.time().frameCount);
  node->m_LogType = logType;
  node->m_LogMessage = logMessage;
  node->m_StackTrack = stackTrack;
  return node;
}

}  // namespace Zun
