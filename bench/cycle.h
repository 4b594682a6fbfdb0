#pragma once
// One benchmark iteration handles one input, taking the inputs in turn, so
// the reported time is the time per value or per text.
#include <cstddef>
#include <vector>

#include <benchmark/benchmark.h>

namespace vexobench {

template <class T, class Work>
void CycleThrough(benchmark::State& state, const std::vector<T>& inputs, Work work) {
  const std::size_t count = inputs.size();
  std::size_t i = 0;
  for (auto _ : state) {
    work(inputs[i]);
    if (++i == count) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace vexobench
