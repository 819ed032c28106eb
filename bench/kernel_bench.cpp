// Cost of event dispatch and of the reference pool.

#include <benchmark/benchmark.h>

#include "kernel/events/event_pool.h"
#include "kernel/events/t_event_args.h"
#include "kernel/pool/reference_pool.h"

namespace {

struct Counter {
  int64_t seen = 0;
  // Reading the id gives each call some work, and the sum gives it a result that is used.
  void onEvent(Zun::TEventArgs& e) { seen += static_cast<int64_t>(e.Id().size()); }
};

void BM_EventNowThreeHandlers(benchmark::State& state) {
  Zun::EventPool<Zun::TEventArgs> pool;
  Counter a, b, c;
  // All three handlers listen to the same id, so one event makes three calls.
  for (Counter* x : {&a, &b, &c}) pool.Subscribe("tick", Zun::EventHandler<Zun::TEventArgs>::Bind(x, &Counter::onEvent));
  for (auto _ : state) {
    auto e = Zun::TEventArgs::Create(1, 2.5);
    e->customId = "tick";
    // Ownership passes to the pool, so each pass has to create a new event.
    pool.FireNow(std::move(e));
  }
  benchmark::DoNotOptimize(a.seen + b.seen + c.seen);
  // The reference pool is static and outlives this function; emptying it keeps this run's objects
  // out of the next benchmark.
  Zun::ReferencePool::Reset();
}

void BM_QueuedEventsDrain(benchmark::State& state) {
  Zun::EventPool<Zun::TEventArgs> pool;
  Counter a;
  pool.Subscribe("tick", Zun::EventHandler<Zun::TEventArgs>::Bind(&a, &Counter::onEvent));
  for (auto _ : state) {
    // One iteration covers 16 events, so the cost of a single event is the reported time divided
    // by 16.
    for (int i = 0; i < 16; ++i) {
      auto e = Zun::TEventArgs::Create();
      e->customId = "tick";
      pool.Fire(std::move(e));
    }
    // Fire only queues; the handlers run here, in one drain of the whole batch.
    pool.Update(0, 0);
  }
  benchmark::DoNotOptimize(a.seen);
  Zun::ReferencePool::Reset();
}

void BM_ReferencePoolAcquireRelease(benchmark::State& state) {
  for (auto _ : state) {
    // Only one object is out at a time, as it goes back before the next pass asks.
    auto e = Zun::ReferencePool::Acquire<Zun::TEventArgs>();
    benchmark::DoNotOptimize(e.get());
    Zun::ReferencePool::Release(std::move(e));
  }
  Zun::ReferencePool::Reset();
}

}  // namespace

BENCHMARK(BM_EventNowThreeHandlers);
BENCHMARK(BM_QueuedEventsDrain);
BENCHMARK(BM_ReferencePoolAcquireRelease);
