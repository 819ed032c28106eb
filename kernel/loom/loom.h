#pragma once
// The framework's dispatcher, a component on the manager's scene object. It carries actions from
// any thread onto the main thread (run in its own per-frame update, which goes on while the module
// tick is paused for an ad), builds the framework's two timed routines on real time (a delayed
// call and a repeating call, both silenced once the framework stops), and runs actions on worker
// threads, at most maxThreads at a time.
//
// An action that throws during the per-frame dispatch is logged as an Exception record and the
// rest of that frame's actions still run.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/rt/value.h"

namespace Zun {

class Loom : public kiosa::Behaviour {
 public:
  using Action = std::function<void()>;
  using ActionWithParam = std::function<void(const kiosa::rt::Value&)>;

  /// One queued call: exactly one of the two actions is set.
  struct NoDelayedQueueItem {
    Action action;
    ActionWithParam action1;
    kiosa::rt::Value param;
  };

  static constexpr int kDefaultMaxThreads = 8;

  /// The dispatcher on the manager's scene object, added on first use; nullptr without a manager.
  static Loom* Get();

  Loom();
  ~Loom() override;

  /// Cap on actions running on worker threads.
  std::atomic<int> maxThreads{kDefaultMaxThreads};
  /// Actions running on worker threads now.
  std::atomic<int> numThreads{0};

  /// Any thread: runs the action on the main thread in the dispatcher's next per-frame update.
  void QueueOnMainThread(Action action);
  void QueueOnMainThread(ActionWithParam action, kiosa::rt::Value oParam);

  /// A routine, not yet started, that waits `time` seconds of real time (at least until the next
  /// frame) and then runs the action when the manager is still initialised. It stops with the
  /// behaviour that runs it.
  static kiosa::Routine DelayTimeCoroutine(Action action, float time);
  /// DelayTimeCoroutine started on the dispatcher.
  kiosa::RoutineId DelayTimeBackCall(Action action, float time);
  /// Calls `fun` every `fTime` seconds of real time, `iCount` times (-1: until the framework's
  /// start-up flag goes false; 0 logs an Error and calls once); the first call after one wait.
  kiosa::RoutineId InvokeLoop(Action fun, float fTime, int iCount);

  /// Any thread: waits while maxThreads actions run on workers, then runs `action` on a worker;
  /// a failure there is logged as the Error "Zun Loom 执行异步方法::" and the message.
  void RunAsync(Action action);

  /// Routines are stopped by their id: logs an Error and stops nothing.
  void StopCoroutine(const kiosa::Routine& routine);

  /// Drops every queued action (the framework's clear-up).
  void OnPreDestroy();

  /// Queued actions not yet run.
  size_t PendingCount();

 protected:
  void update() override;
  void onDestroy() override;

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  static kiosa::Routine LoopRoutine(Action fun, float fTime, int iCount);
  void ReapWorkers(bool all);

  std::mutex actionsLock_;
  std::vector<NoDelayedQueueItem> _actions;         // pending, any thread, under actionsLock_
  std::vector<NoDelayedQueueItem> _currentActions;  // this frame's batch, main thread only
  std::mutex workersLock_;
  std::vector<Worker> workers_;
};

}  // namespace Zun
