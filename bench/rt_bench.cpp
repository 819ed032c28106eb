// Cost of boxed values and of method calls by name through the type registry.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/rt/class_builder.h"

namespace {

// A small bound class gives the registry a method to call, and three benchmarks time a value copy,
// a call through a method found beforehand and a call that names the method each time. The gap
// between the last two is the price of the lookup. Each invoke bench fills its own local registry,
// so nothing global changes.
struct Counter {
  int64_t total = 0;
  // The product is truncated: the benchmarks pass 3 and 0.5, which gives 1.5 and adds 1.
  void add(int64_t v, double scale) { total += static_cast<int64_t>(double(v) * scale); }
};

void BM_ValueCopyScalar(benchmark::State& state) {
  const kiosa::rt::Value v(42);
  for (auto _ : state) {
    kiosa::rt::Value copy = v;
    benchmark::DoNotOptimize(copy);
  }
}

void BM_InvokeByMethodInfo(benchmark::State& state) {
  kiosa::rt::Registry reg;
  reg.add<Counter>("Bench.Counter").method("add", &Counter::add);
  Counter c;
  // Looked up once outside the loop, which leaves only the call itself to be timed.
  const kiosa::rt::MethodInfo& m = *reg.get<Counter>().findMethods("add").front();
  // Built from an int and a float, whereas the method takes int64_t and double.
  const std::vector<kiosa::rt::Value> args{kiosa::rt::Value(3), kiosa::rt::Value(0.5f)};
  for (auto _ : state) benchmark::DoNotOptimize(m.invoke(reg.ref(&c), args));
}

void BM_InvokeByName(benchmark::State& state) {
  kiosa::rt::Registry reg;
  reg.add<Counter>("Bench.Counter").method("add", &Counter::add);
  Counter c;
  const std::vector<kiosa::rt::Value> args{kiosa::rt::Value(3), kiosa::rt::Value(0.5f)};
  for (auto _ : state) benchmark::DoNotOptimize(reg.invoke(reg.ref(&c), "add", args));
}

}  // namespace

BENCHMARK(BM_ValueCopyScalar);
BENCHMARK(BM_InvokeByMethodInfo);
BENCHMARK(BM_InvokeByName);
