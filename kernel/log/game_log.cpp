#include "kernel/log/game_log.h"

namespace Zun {

GameLog::GameLog() : m_LogHelper(std::make_unique<LogHelper>()) { bInitEnd = true; }

void GameLog::Shutdown() {
  ModuleAbstract::Shutdown();
  m_LogHelper.reset();
}

// The writer holds nothing, so modules that shut down after this one still log.
const LogHelper& GameLog::helper() const {
  static const LogHelper fallback;
  return m_LogHelper ? *m_LogHelper : fallback;
}

void GameLog::Write(LevelType level, std::string_view message) { helper().Log(level, message); }
void GameLog::Write(LevelType level, const std::exception& exception) { helper().Log(level, exception); }

}  // namespace Zun
