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
  // The step may start routines and so move this Routine inside the scheduler's list: keep the
  // coroutine's handle here, never read `this` after resuming.
  const std::coroutine_handle<promise_type> handle = handle_;
  handle.promise().wait = {};
  handle.resume();
  if (auto error = std::exchange(handle.promise().error, nullptr)) std::rethrow_exception(error);
}

}  // namespace kiosa
