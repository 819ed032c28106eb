// The log lines of TString's JSON retry.

#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/text/t_string.h"

namespace Zun::detail {

void LogJsonFailure(const std::exception& failure) { zun::log()->Fatal(failure); }
void LogJsonRetryResult(const std::string& resultText) { zun::log()->Info("ParseJson-result:" + resultText); }

}  // namespace Zun::detail
