// The hex float notation against the C library's: the writer against
// snprintf("%La"), the reader against strtold, on the same values.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cycle.h"
#include "numtext/hex_float.h"
#include "register_benchmarks.h"

namespace vexobench {

// Registers writers on the values and readers on the texts made from those same values. Both sets
// capture references into inputs, which must stay alive and unchanged until the benchmarks have
// run.
void RegisterHexFloatBenchmarks(const BenchInputs& inputs) {
  const std::vector<long double>& values = inputs.hexFloatValues;
  benchmark::RegisterBenchmark("hexfloat/FormatHexFloat", [&values](benchmark::State& state) {
    CycleThrough(state, values, [](long double x) {
      char buffer[numtext::kMaxHexFloatTextLength];
      // The conversion to Extended is inside the timed work, so this row, like the snprintf row,
      // starts from a long double.
      benchmark::DoNotOptimize(numtext::FormatHexFloat(numtext::ToExtended(x), buffer));
      benchmark::DoNotOptimize(buffer);
    });
  });
  benchmark::RegisterBenchmark("hexfloat/FloatToHexFloatText", [&values](benchmark::State& state) {
    CycleThrough(state, values, [](long double x) {
      // Unlike the row above, this one includes building the returned text object.
      auto text = numtext::FloatToHexFloatText(numtext::ToExtended(x));
      benchmark::DoNotOptimize(text.data());
    });
  });
  benchmark::RegisterBenchmark("hexfloat/snprintf", [&values](benchmark::State& state) {
    CycleThrough(state, values, [](long double x) {
      char buffer[64];
      benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%La", x));
      benchmark::DoNotOptimize(buffer);
    });
  });

  // Each of these texts was already read back by strtold to the exact bits when the inputs were
  // made, so neither reader is timed on a text strtold rejects.
  const std::vector<std::string>& texts = inputs.hexFloatTexts;
  benchmark::RegisterBenchmark("hexfloat_parse/TryParseHexFloatText", [&texts](benchmark::State& state) {
    CycleThrough(state, texts, [](const std::string& text) {
      benchmark::DoNotOptimize(numtext::TryParseHexFloatText(text));
    });
  });
  benchmark::RegisterBenchmark("hexfloat_parse/strtold", [&texts](benchmark::State& state) {
    CycleThrough(state, texts, [](const std::string& text) {
      char* end;
      benchmark::DoNotOptimize(std::strtold(text.c_str(), &end));
      // Keeps the stored end pointer observable along with the value.
      benchmark::DoNotOptimize(end);
    });
  });
}

}  // namespace vexobench
