/*
 * Moves work onto the main thread, onto worker threads and into later frames. Queued actions wait
 * in a locked list that the per-frame update swaps out and runs without the lock; timed calls are
 * coroutines started on this behaviour. Workers are counted by numThreads and joined by a later
 * update once done, or by the destructor.
 */
#include "kernel/loom/loom.h"

#include <chrono>
#include <exception>
#include <string>

#include "engine/core/guard.h"
#include "engine/core/scene_object.h"
#include "kernel/log/i_game_log.h"
#include "kernel/log/log_helper.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"

namespace Zun {

Loom* zun::loom() { return Loom::Get(); }

Loom* Loom::Get() {
  ZunManager* manager = zun::instance();
  if (!manager) return nullptr;
  kiosa::SceneObject& object = manager->gameObject();
  if (Loom* loom = object.getComponent<Loom>()) return loom;
  return object.addComponent<Loom>();
}

Loom::Loom() = default;

// Waits for running workers too, because each still lowers numThreads through `this` at its end.
Loom::~Loom() { ReapWorkers(true); }

void Loom::QueueOnMainThread(Action action) {
  std::lock_guard lock(actionsLock_);
  _actions.push_back(NoDelayedQueueItem{std::move(action), nullptr, {}});
}

void Loom::QueueOnMainThread(ActionWithParam action, kiosa::rt::Value oParam) {
  std::lock_guard lock(actionsLock_);
  _actions.push_back(NoDelayedQueueItem{nullptr, std::move(action), std::move(oParam)});
}

size_t Loom::PendingCount() {
  std::lock_guard lock(actionsLock_);
  return _actions.size();
}

void Loom::update() {
  {
    std::lock_guard lock(actionsLock_);
    _currentActions.clear();
    // Whatever an action queues while the batch runs lands in the other list and waits for the
    // next frame.
    _currentActions.swap(_actions);  // both lists keep their storage from frame to frame
  }
  // By index: an action may clear the lists (OnPreDestroy), which ends the batch.
  for (size_t i = 0; i < _currentActions.size(); ++i) {
    // Moved out of the list first, so an action that clears the lists does not destroy the
    // function being run.
    NoDelayedQueueItem item = std::move(_currentActions[i]);
    kiosa::guarded("Loom", [&item] {
      if (item.action)
        item.action();
      else if (item.action1)
        item.action1(item.param);
    });
  }
  _currentActions.clear();
  ReapWorkers(false);
}

kiosa::Routine Loom::DelayTimeCoroutine(Action action, float time) {
  co_await kiosa::SecondsRealtime{time};
  // Looked up after the wait, since the manager may have gone or stopped in the meantime.
  ZunManager* manager = zun::instance();
  if (manager && manager->bInitialized && action) action();
}

kiosa::RoutineId Loom::DelayTimeBackCall(Action action, float time) {
  return startRoutine(DelayTimeCoroutine(std::move(action), time));
}

kiosa::Routine Loom::LoopRoutine(Action fun, float fTime, int iCount) {
  int calls = 0;
  while (true) {
    co_await kiosa::SecondsRealtime{fTime};
    if (!zun::bInitComplete()) co_return;
    ++calls;
    if (fun) fun();
    // With iCount 3 the loop ends right after the third call, with no further wait; with 0 the
    // first call already meets 1 >= 0.
    if (iCount != -1 && calls >= iCount) co_return;
  }
}

kiosa::RoutineId Loom::InvokeLoop(Action fun, float fTime, int iCount) {
  if (iCount == 0) zun::log()->Error("zun.loom InvokeLoop Param iCount == 0");
  return startRoutine(LoopRoutine(std::move(fun), fTime, iCount));
}

// The wait for a free place happens on the calling thread, which looks again every millisecond.
void Loom::RunAsync(Action action) {
  int running = numThreads.load();
  while (true) {
    if (running >= maxThreads) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      running = numThreads.load();
      continue;
    }
    // Takes a place only if the count is unchanged. With a cap of 8 and two callers that both read
    // 7, one makes it 8; the other's exchange fails, reloads `running` as 8 and goes back to
    // waiting.
    if (numThreads.compare_exchange_weak(running, running + 1)) break;
  }
  // Shared by the thread and its Worker record, as the action may finish before the record is
  // stored.
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([this, action = std::move(action), done] {
    // An exception leaving a thread's function would end the process, so both handlers stop it
    // here.
    try {
      if (action) action();
    } catch (const std::exception& e) {
      LogHelper().Log(LevelType::Error, std::string("Zun Loom 执行异步方法::") + e.what());
    } catch (...) {
      LogHelper().Log(LevelType::Error, "Zun Loom 执行异步方法::unknown exception");
    }
    // The place is given up before `done` is set, so a new action may start before this thread is
    // joined.
    --numThreads;
    done->store(true);
  });
  std::lock_guard lock(workersLock_);
  workers_.push_back(Worker{std::move(thread), std::move(done)});
}

void Loom::ReapWorkers(bool all) {
  // Finished workers are moved out under the lock and joined after it is released, so a join does
  // not hold up RunAsync.
  std::vector<Worker> finished;
  {
    std::lock_guard lock(workersLock_);
    for (size_t i = 0; i < workers_.size();) {
      if (all || workers_[i].done->load()) {
        finished.push_back(std::move(workers_[i]));
        workers_.erase(workers_.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
  }
  for (Worker& w : finished) w.thread.join();
}

void Loom::StopCoroutine(const kiosa::Routine&) {
  zun::log()->Error("StopCoroutine Param Need Coroutine , Cur Param IEnumerator");
}

// Call it on the main thread: update walks _currentActions without the lock.
void Loom::OnPreDestroy() {
  std::lock_guard lock(actionsLock_);
  _actions.clear();
  _currentActions.clear();
}

void Loom::onDestroy() {
  OnPreDestroy();
  maxThreads = kDefaultMaxThreads;
}

}  // namespace Zun
