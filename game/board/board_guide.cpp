/*
 * Moves the saved tutorial step forward and announces it to listeners.
 */
#include "game/board/board_guide.h"

#include "game/state/config_local.h"
#include "game/state/message_key.h"
#include "kernel/events/i_event_common.h"
#include "kernel/manager/zun.h"

namespace board_guide {

void Advance(int from, int to) {
  config_local& local = config_local::instance();
  // Makes repeated calls harmless: once the step has moved on, later calls do nothing.
  if (local.guide != from) return;
  local.guide = to;
  // Saved before the event goes out.
  local.Save();
  Zun::zun::events()->Event(message_key::guide_change, to);
}

void Resend(int step) {
  if (config_local::instance().guide == step) Zun::zun::events()->Event(message_key::guide_change, step);
}

}  // namespace board_guide
