// The parse against strtold and std::from_chars on the same texts.
#include <charconv>
#include <cstdlib>
#include <string>

#include "cycle.h"
#include "numtext/parse.h"
#include "register_benchmarks.h"

namespace vexobench {
namespace {

// The lambdas hold texts by reference and run only after registration is over, so the vector must
// outlive the benchmark run. The parts after the slash are half of the keys in the ratio table: a
// rename here needs the same rename there.
void Register(const std::string& group, const std::vector<std::string>& texts) {
  benchmark::RegisterBenchmark((group + "/ParseFloatText").c_str(), [&texts](benchmark::State& state) {
    CycleThrough(state, texts, [](const std::string& text) {
      benchmark::DoNotOptimize(numtext::ParseFloatText(text, '.'));
    });
  });
  benchmark::RegisterBenchmark((group + "/strtold").c_str(), [&texts](benchmark::State& state) {
    CycleThrough(state, texts, [](const std::string& text) {
      char* end;
      // Both results, the value and the end pointer, are handed over, so the compiler can drop
      // neither.
      benchmark::DoNotOptimize(std::strtold(text.c_str(), &end));
      benchmark::DoNotOptimize(end);
    });
  });
  benchmark::RegisterBenchmark((group + "/from_chars").c_str(), [&texts](benchmark::State& state) {
    CycleThrough(state, texts, [](const std::string& text) {
      long double value;
      // Takes a range instead of a terminated string, and reads no locale, as strtold does.
      const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
      benchmark::DoNotOptimize(value);
      benchmark::DoNotOptimize(result.ptr);
    });
  });
}

}  // namespace

// Passes on members of inputs by reference, without copying.
void RegisterParseBenchmarks(const BenchInputs& inputs) {
  Register("parse_short", inputs.shortTexts);
  Register("parse_short_moderate", inputs.shortModerateTexts);
  Register("parse_40_digits", inputs.fortyDigitTexts);
  Register("parse_40_digits_moderate", inputs.fortyDigitModerateTexts);
  Register("parse_5000_digits", inputs.longTexts);
}

}  // namespace vexobench
