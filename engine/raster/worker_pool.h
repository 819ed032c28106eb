#pragma once
// A fixed set of worker threads that run the parts of one job and return when all are done. The
// calling thread works too, so a pool of one thread runs everything on the caller. Parts are
// handed out in index order to whichever thread is free; callers that need the same result for
// any thread count make the parts independent (disjoint rows of a framebuffer, for instance).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kiosa::raster {

class WorkerPool {
 public:
  /// `threads` counts the caller; values below 1 mean 1.
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int threadCount() const { return int(workers_.size()) + 1; }
  /// Calls part(i) once for every i in [0, parts) and returns when all calls have returned.
  /// Not reentrant: a part must not run another job on the same pool.
  void run(int parts, const std::function<void(int)>& part);

  /// The process-wide pool: as many threads as the machine has, at most sixteen.
  static WorkerPool& shared();

 private:
  void work();
  void takeParts();

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(int)>* part_ = nullptr;
  int parts_ = 0;
  std::atomic<int> next_{0};
  int busy_ = 0;          // workers inside the current job
  uint64_t job_ = 0;      // grows with every job, so each worker joins each job once
  bool stopping_ = false;
};

}  // namespace kiosa::raster
