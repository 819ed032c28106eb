#pragma once
// Routines: C++20 coroutines owned by a behaviour and resumed by the Player once per frame.
//
//   kiosa::Routine blink(kiosa::Handle<Lamp> lamp) {
//     co_await kiosa::Seconds{0.5};
//     lamp->toggle();
//     co_await kiosa::NextFrame{};
//   }
//   behaviour.startRoutine(blink(this));
//
// The first step runs inside startRoutine. A routine stops when its owner is deactivated or
// destroyed (not when it is only disabled), when stopped by id, or when a step throws (the
// exception is logged). Rules for this toolchain: routines are member or free functions taking
// parameters by value (never capturing lambdas), with one co_await per statement.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace kiosa {

/// Resume in the next frame's routine phase.
struct NextFrame {};
/// Resume at the end of this frame, after rendering.
struct EndOfFrame {};
/// Resume once this many seconds of game (scaled) time have passed.
struct Seconds { double seconds = 0; };
/// Resume once this many seconds of real (unscaled) time have passed.
struct SecondsRealtime { double seconds = 0; };
/// Resume in the first routine phase where the condition holds.
struct Until { std::function<bool()> condition; };

struct RoutineId {
  uint64_t value = 0;
  constexpr bool operator==(const RoutineId&) const = default;
  constexpr explicit operator bool() const { return value != 0; }
};
/// Resume once the given routine has finished or was stopped.
struct WaitRoutine { RoutineId id; };

enum class WaitKind : uint8_t { None, Frame, EndOfFrame, Seconds, Realtime, Until, Routine };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;  // wake time for Seconds / Realtime
  std::function<bool()> condition;
  RoutineId routine;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    struct Awaiter {
      WaitState state;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept { h.promise().wait = std::move(state); }
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(NextFrame) { return {{WaitKind::Frame}}; }
    Awaiter await_transform(EndOfFrame) { return {{WaitKind::EndOfFrame}}; }
    Awaiter await_transform(Seconds s);
    Awaiter await_transform(SecondsRealtime s);
    Awaiter await_transform(Until u) { return {{WaitKind::Until, 0, std::move(u.condition)}}; }
    Awaiter await_transform(WaitRoutine w) { return {{WaitKind::Routine, 0, {}, w.id}}; }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { reset(); handle_ = std::exchange(o.handle_, {}); }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  /// Runs the routine to its next suspension; rethrows what the step threw.
  void step();
  const WaitState& wait() const { return handle_.promise().wait; }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void reset() { if (handle_) { handle_.destroy(); handle_ = {}; } }
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace kiosa
