/*
 * Shares one job between the calling thread and sleeping workers. run publishes the job under the
 * mutex, then every thread draws part indices from an atomic counter until they run out. run
 * returns only after each worker has checked out, so the pointer to the caller's function is not
 * used after the call.
 */
#include "engine/raster/worker_pool.h"

#include <algorithm>

namespace kiosa::raster {

WorkerPool::WorkerPool(int threads) {
  for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so a worker about to sleep cannot miss the wake-up.
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

WorkerPool& WorkerPool::shared() {
  // hardware_concurrency may return 0 when unknown, which the clamp turns into 1.
  static WorkerPool pool(int(std::clamp(std::thread::hardware_concurrency(), 1u, 16u)));
  return pool;
}

void WorkerPool::takeParts() {
  for (int i = next_.fetch_add(1); i < parts_; i = next_.fetch_add(1)) (*part_)(i);
}

void WorkerPool::run(int parts, const std::function<void(int)>& part) {
  if (parts <= 0) return;
  if (workers_.empty() || parts == 1) {
    for (int i = 0; i < parts; ++i) part(i);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    part_ = &part;
    parts_ = parts;
    next_.store(0);
    // Counts workers, not parts: one that wakes late and finds nothing left must still check out
    // before the job's fields can change.
    busy_ = int(workers_.size());
    ++job_;
  }
  wake_.notify_all();
  takeParts();
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return busy_ == 0; });
  part_ = nullptr;
}

void WorkerPool::work() {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || job_ != seen; });
      if (stopping_) return;
      seen = job_;
    }
    takeParts();
    std::lock_guard lock(mutex_);
    if (--busy_ == 0) done_.notify_one();
  }
}

}  // namespace kiosa::raster
