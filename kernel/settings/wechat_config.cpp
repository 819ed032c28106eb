/*
 * Decides whether a day has passed since iUpCode_Time_Open and latches the answer in _bNextDay.
 */
#include "kernel/settings/wechat_config.h"

#include <chrono>

#include "kernel/pool/pool_clock.h"

namespace Zun {

bool WechatConfig::IsNextDay() {
  return IsNextDay(std::chrono::duration_cast<std::chrono::seconds>(UtcNow().time_since_epoch()).count());
}

bool WechatConfig::IsNextDay(int64_t nowEpochSeconds) {
  if (_bNextDay) return true;
  // With the default start, 1691510399 gives 86399 and stays false; one second later it turns
  // true.
  if (nowEpochSeconds - iUpCode_Time_Open > 86399) _bNextDay = true;
  return _bNextDay;
}

}  // namespace Zun
