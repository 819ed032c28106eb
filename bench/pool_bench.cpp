// Steady-state cost of the kernel's pools: spawning and unspawning a pooled object, and a task
// passing through a task pool.

#include <benchmark/benchmark.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "kernel/pool/object_pool.h"
#include "kernel/pool/reference_pool.h"
#include "kernel/pool/task_pool.h"

namespace {

// Each benchmark fills its pool before the timed loop and shuts it down afterwards, so the loop
// holds only recurring work. The object bench registers several objects under one name, then takes
// one by that name and hands it back through its target. The task bench draws a fresh task from
// the reference pool per iteration and runs it through one pool update, on agents that finish it
// inside Start.
class BenchAsset final : public kiosa::Object {};

class BenchObject final : public Zun::ObjectBase {
 public:
  static std::unique_ptr<BenchObject> Create(std::string_view name, const Zun::ObjectTarget& target) {
    auto object = Zun::ReferencePool::Acquire<BenchObject>();
    object->Initialize(name, target);
    return object;
  }
  void Release(bool) override {}
};

void ObjectPoolSpawnUnspawn(benchmark::State& state) {
  constexpr float kNever = std::numeric_limits<float>::max();
  Zun::ObjectPool<BenchObject> pool("Bench", false, kNever, 1000, kNever, 0);
  std::vector<std::unique_ptr<BenchAsset>> assets;
  // Each object wraps a raw pointer to its asset, so the vector keeps the assets alive while the
  // pool is in use.
  for (int i = 0; i < state.range(0); ++i) {
    assets.push_back(std::make_unique<BenchAsset>());
    pool.Register(BenchObject::Create("prefab/module/common/TipHint", Zun::ObjectTarget(assets.back().get())), false);
  }
  for (auto _ : state) {
    BenchObject* object = pool.Spawn("prefab/module/common/TipHint");
    benchmark::DoNotOptimize(object);
    // Returned in the same iteration, so the next Spawn finds the same number of free objects;
    // with Arg(64) that is 64 sharing one name.
    pool.Unspawn(object->Target());
  }
  // Shut down explicitly because the assets, declared after the pool, are destroyed before it.
  pool.Shutdown();
}
BENCHMARK(ObjectPoolSpawnUnspawn)->Arg(1)->Arg(64);

class BenchTask final : public Zun::TaskBase {};

class InstantAgent final : public Zun::ITaskAgent<BenchTask> {
 public:
  BenchTask* Task() const override { return task_; }
  void Initialize() override {}
  void Update(float, float) override {}
  void Shutdown() override {}
  Zun::StartTaskStatus Start(BenchTask* task) override {
    // Done is reported straight from Start, since the empty Update would never finish a task.
    task_ = task;
    return Zun::StartTaskStatus::Done;
  }
  void Reset() override { task_ = nullptr; }

 private:
  BenchTask* task_ = nullptr;
};

void TaskPoolAddAndRun(benchmark::State& state) {
  Zun::TaskPool<BenchTask> pool;
  for (int i = 0; i < 5; ++i) pool.AddAgent(std::make_unique<InstantAgent>());
  int serial = 0;
  for (auto _ : state) {
    auto task = Zun::ReferencePool::Acquire<BenchTask>();
    task->Initialize(++serial, "", 0, {});
    pool.AddTask(std::move(task));
    // One update per added task keeps the queue from growing over the run.
    pool.Update(0.016f, 0.016f);
  }
  pool.Shutdown();
}
BENCHMARK(TaskPoolAddAndRun);

}  // namespace
