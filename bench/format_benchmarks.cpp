// The general form against the standard library's 15-digit general formatting.
#include <charconv>
#include <cstdio>
#include <string>

#include "cycle.h"
#include "numtext/general_text.h"
#include "register_benchmarks.h"

namespace vexobench {
namespace {

// Adds four rows under one group name, each timing a different formatter on the same values. The
// lambdas hold a reference to the vector and run only after this function has returned, so the
// vector must outlive the benchmark run and must not be empty, since CycleThrough reads its first
// element straight away.
void Register(const std::string& group, const std::vector<long double>& values) {
  benchmark::RegisterBenchmark((group + "/FloatToGeneralText").c_str(), [&values](benchmark::State& state) {
    CycleThrough(state, values, [](long double x) {
      auto text = numtext::FloatToGeneralText(x, '.');
      benchmark::DoNotOptimize(text.data());
    });
  });
  benchmark::RegisterBenchmark((group + "/FormatGeneral").c_str(), [&values](benchmark::State& state) {
    CycleThrough(state, values, [](long double x) {
      char buffer[64];
      benchmark::DoNotOptimize(numtext::FormatGeneral(x, '.', buffer));
      benchmark::DoNotOptimize(buffer);
    });
  });
  benchmark::RegisterBenchmark((group + "/snprintf").c_str(), [&values](benchmark::State& state) {
    CycleThrough(state, values, [](long double x) {
      char buffer[64];
      // Asks for 15 significant digits, as the to_chars row does, so both do the same rounding
      // work.
      benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15Lg", x));
      benchmark::DoNotOptimize(buffer);
    });
  });
  benchmark::RegisterBenchmark((group + "/to_chars").c_str(), [&values](benchmark::State& state) {
    CycleThrough(state, values, [](long double x) {
      char buffer[64];
      // to_chars writes no terminator; the end pointer is the only sign of the text's length, so
      // it is kept alive too.
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 15);
      benchmark::DoNotOptimize(result.ptr);
      benchmark::DoNotOptimize(buffer);
    });
  });
}

}  // namespace

// The group names keep the rows for the full exponent range apart from those for everyday
// magnitudes.
void RegisterFormatBenchmarks(const BenchInputs& inputs) {
  Register("general", inputs.values);
  Register("general_moderate", inputs.moderateValues);
}

}  // namespace vexobench
