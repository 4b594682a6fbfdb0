// The exact value: its longest texts, where the time goes to the passes over
// thousands of digits, and short ones for the fixed cost around them.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "numtext/exact_text.h"

namespace {

void FormatExactOf(benchmark::State& state, numtext::Extended x) {
  static char buffer[numtext::kMaxExactTextLength];
  std::size_t length = 0;
  for (auto _ : state) {
    length = numtext::FormatExact(x, '.', buffer);
    benchmark::DoNotOptimize(buffer);
  }
  state.counters["chars"] = static_cast<double>(length);
}

constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;

// Registered here rather than from main: vexo-bench runs every registered
// benchmark, and these compare with nothing else.
BENCHMARK_CAPTURE(FormatExactOf, smallest_denormal_negated, numtext::Extended{1, 0x8000});
BENCHMARK_CAPTURE(FormatExactOf, smallest_normal, numtext::Extended{kLeadingBit, 0x0001});
BENCHMARK_CAPTURE(FormatExactOf, largest_finite, numtext::Extended{~std::uint64_t{0}, 0x7FFE});
BENCHMARK_CAPTURE(FormatExactOf, nearest_to_0_1, numtext::Extended{0xCCCCCCCCCCCCCCCD, 0x3FFB});
BENCHMARK_CAPTURE(FormatExactOf, one, numtext::Extended{kLeadingBit, 0x3FFF});

}  // namespace
