/*
 * Resumes each routine when what it waits for has come, and drops it when it ends, fails, is
 * stopped or loses its owner. start() runs the first step at once; later steps come from the two
 * resume walks, and all go through runStep(). Since a step may start or stop other routines,
 * entries are reached by index and only marked dead while walking_ is above zero; sweep() erases
 * them when the outermost walk ends.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/guard.h"
#include "engine/core/time.h"

namespace kiosa {

RoutineId RoutineScheduler::start(Behaviour& owner, Routine routine, const FrameTime& time) {
  if (!routine.valid()) return {};
  RoutineId id{nextId_++};
  entries_.push_back({id, Handle<Behaviour>(owner), std::move(routine), time.frameCount, false});
  runStep(entries_.size() - 1, time);
  return id;
}

void RoutineScheduler::runStep(size_t index, const FrameTime& time) {
  ++walking_;
  bool ok = guarded("Routine", [&] { entries_[index].routine.step(); });
  --walking_;
  Entry& e = entries_[index];  // the vector may have grown during the step
  if (!ok || e.routine.done()) {
    e.dead = true;
    dirty_ = true;
  } else {
    e.suspendedFrame = time.frameCount;
  }
  if (walking_ == 0) sweep();
}

void RoutineScheduler::stop(RoutineId id) {
  for (Entry& e : entries_)
    if (e.id == id && !e.dead) {
      e.dead = true;
      dirty_ = true;
    }
  if (walking_ == 0) sweep();
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
  const ObjectId oid = owner.id();
  for (Entry& e : entries_)
    if (!e.dead && e.owner.id() == oid) {
      e.dead = true;
      dirty_ = true;
    }
  if (walking_ == 0) sweep();
}

bool RoutineScheduler::running(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id && !e.dead; });
}

size_t RoutineScheduler::count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

bool RoutineScheduler::ready(const Entry& e, const FrameTime& time) const {
  const WaitState& w = e.routine.wait();
  switch (w.kind) {
    case WaitKind::None:
    // Waiting in frame 10 makes this true from frame 11 on, so a routine started by update() is
    // not resumed again in the same frame.
    case WaitKind::Frame: return e.suspendedFrame < time.frameCount;
    case WaitKind::EndOfFrame: return false;
    case WaitKind::Seconds: return e.suspendedFrame < time.frameCount && time.time >= w.until;
    case WaitKind::Realtime: return e.suspendedFrame < time.frameCount && time.realtimeSinceStartup >= w.until;
    case WaitKind::Until: {
      bool result = false;
      // A condition that fails counts as met, so the routine goes on instead of waiting forever.
      if (!guarded("Routine condition", [&] { result = w.condition && w.condition(); })) return true;
      return result;
    }
    // An id that is finished, stopped or was never given out counts as not running, so the wait
    // ends.
    case WaitKind::Routine: return !running(w.routine);
  }
  return true;
}

void RoutineScheduler::resumeFrameWaits(const FrameTime& time) {
  ++walking_;
  // The count is fixed here, so routines started during the walk are not visited by it.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (e.dead) continue;
    if (!e.owner.alive()) {
      e.dead = true;
      dirty_ = true;
      continue;
    }
    if (ready(e, time)) runStep(i, time);
  }
  if (--walking_ == 0) sweep();
}

void RoutineScheduler::resumeEndOfFrame(const FrameTime& time) {
  ++walking_;
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (e.dead || e.routine.wait().kind != WaitKind::EndOfFrame) continue;
    if (!e.owner.alive()) {
      e.dead = true;
      dirty_ = true;
      continue;
    }
    runStep(i, time);
  }
  if (--walking_ == 0) sweep();
}

void RoutineScheduler::sweep() {
  if (!dirty_) return;
  dirty_ = false;
  // Moving dead routines out first: destroying a frame may run destructors that stop others.
  std::vector<Routine> doomed;
  for (Entry& e : entries_)
    if (e.dead) doomed.push_back(std::move(e.routine));
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

void RoutineScheduler::clear() {
  // Moved out first, so that destructors run by the dying routines find an empty list if they call
  // stop().
  std::vector<Entry> doomed = std::move(entries_);
  entries_.clear();
}

}  // namespace kiosa
