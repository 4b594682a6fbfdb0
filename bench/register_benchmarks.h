#pragma once
// Each group registers its benchmarks, ours beside the peers, on shared inputs.
// The names are what the ratio lines look up.
#include "bench_inputs.h"

namespace vexobench {

void RegisterFormatBenchmarks(const BenchInputs& inputs);
void RegisterHexFloatBenchmarks(const BenchInputs& inputs);
void RegisterParseBenchmarks(const BenchInputs& inputs);
void RegisterPlainBenchmarks(const BenchInputs& inputs);

}  // namespace vexobench
