/*
 * Keeps one process-wide atomic flag, off until set, which any thread may read or change without a
 * lock.
 */
#include "kernel/log/dev_log_switch.h"

#include <atomic>

namespace Zun {
namespace {
std::atomic<bool>& Flag() {
  static std::atomic<bool> flag{false};
  return flag;
}
}  // namespace

bool DevLogSwitch::On() { return Flag(); }
void DevLogSwitch::Set(bool on) { Flag() = on; }

}  // namespace Zun
