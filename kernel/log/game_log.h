#pragma once
// The logging module (priority 99, so it is ticked right after the host bridge and shut down
// second to last). It keeps nothing: each message is one engine log record.

#include <memory>

#include "kernel/log/i_game_log.h"
#include "kernel/log/log_helper.h"
#include "kernel/module/module_abstract.h"

namespace Zun {

class GameLog : public ModuleAbstract, public IGameLog {
 public:
  using LevelType = Zun::LevelType;

  GameLog();

  int iPriority() const override { return 99; }
  void Shutdown() override;

  void Write(LevelType level, std::string_view message) override;
  void Write(LevelType level, const std::exception& exception) override;

 private:
  const LogHelper& helper() const;
  std::unique_ptr<LogHelper> m_LogHelper;
};

}  // namespace Zun
