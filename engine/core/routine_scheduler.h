#pragma once
// Runs the routines of one Player. Each routine belongs to a behaviour; it is resumed in the
// routine phase (frames, seconds, conditions, other routines) or at the end of the frame, and
// dropped when its owner is stopped, deactivated or destroyed.

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace kiosa {

class Behaviour;
struct FrameTime;

class RoutineScheduler {
 public:
  RoutineId start(Behaviour& owner, Routine routine, const FrameTime& time);
  void stop(RoutineId id);
  void stopAll(const Behaviour& owner);
  bool running(RoutineId id) const;
  size_t count() const;

  /// Resumes routines waiting on frames, seconds, conditions and other routines.
  void resumeFrameWaits(const FrameTime& time);
  /// Resumes routines waiting for the end of the frame.
  void resumeEndOfFrame(const FrameTime& time);
  void clear();

 private:
  struct Entry {
    RoutineId id;
    Handle<Behaviour> owner;
    Routine routine;
    int64_t suspendedFrame = 0;
    bool dead = false;
  };
  bool ready(const Entry& e, const FrameTime& time) const;
  void runStep(size_t index, const FrameTime& time);
  void sweep();

  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  int walking_ = 0;
  bool dirty_ = false;
};

}  // namespace kiosa
