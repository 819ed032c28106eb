/*
 * Fills pooled event arguments and empties them again. CreateAndID builds on Create, which
 * acquires the object and stores the payloads through setParam; Clear undoes both, so a reused
 * object starts without an id or old payloads.
 */
#include "kernel/events/t_event_args.h"

#include <string>

#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/pool/reference_pool.h"

namespace Zun {

std::unique_ptr<TEventArgs> TEventArgs::Create(Payload param1, Payload param2, Payload param3, Payload param4,
                                               Payload param5) {
  // No id is set here; a caller that needs one sets customId afterwards, as CreateAndID does.
  std::unique_ptr<TEventArgs> e = ReferencePool::Acquire<TEventArgs>();
  e->setParam(std::move(param1), std::move(param2), std::move(param3), std::move(param4), std::move(param5));
  return e;
}

std::unique_ptr<TEventArgs> TEventArgs::CreateAndID(std::string id, Payload param1, Payload param2, Payload param3,
                                                    Payload param4, Payload param5) {
  std::unique_ptr<TEventArgs> e = Create(std::move(param1), std::move(param2), std::move(param3), std::move(param4),
                                         std::move(param5));
  e->customId = std::move(id);
  return e;
}

void TEventArgs::setParam(Payload param1, Payload param2, Payload param3, Payload param4, Payload param5) {
  data_ = {std::move(param1), std::move(param2), std::move(param3), std::move(param4), std::move(param5)};
}

void TEventArgs::Clear() {
  customId.clear();
  // Overwriting each payload drops the value it held, which would otherwise stay with the idle
  // object.
  for (Payload& p : data_) p = Payload();
}

// The index counts from 0 and the message from 1: index 0 logs "EventArgs Count Not Has 1".
void TEventArgs::WarnMissing(int index) { zun::log()->Warning("EventArgs Count Not Has " + std::to_string(index + 1)); }

}  // namespace Zun
