#include "engine/core/routine.h"

#include "engine/core/player.h"

namespace kiosa {

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Seconds s) {
  return {{WaitKind::Seconds, Player::current().time().time + s.seconds}};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(SecondsRealtime s) {
  return {{WaitKind::Realtime, Player::current().time().realtimeSinceStartup + s.seconds}};
}

void Routine::step() {
  if (done()) return;
  handle_.promise().wait = {};
  handle_.resume();
  if (auto error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
}

}  // namespace kiosa
