// The plain expansion: against the general form it is built from, and its
// cost per output character as the output grows.
#include "plain_benchmarks.h"

#include <string>

#include "cycle.h"
#include "numtext/general_text.h"
#include "numtext/plain_text.h"
#include "register_benchmarks.h"

namespace vexobench {
namespace {

// The lambda copies x and chars, so c need not outlive this call. The length is measured here,
// once, to keep that conversion out of the timed loop.
void RegisterLength(const PlainLengthCase& c) {
  const long double x = c.value;
  const double chars = static_cast<double>(numtext::FloatToPlainText(x, '.').size());
  benchmark::RegisterBenchmark(PlainLengthName(c).c_str(), [x, chars](benchmark::State& state) {
    for (auto _ : state) {
      auto text = numtext::FloatToPlainText(x, '.');
      benchmark::DoNotOptimize(text.data());
    }
    // The rate multiplies chars by the iterations and divides by the time, and the inversion turns
    // that over: 20 characters at 400 ns per iteration give 20 ns.
    state.counters["chars"] = chars;
    // Inverted rate: seconds per output character.
    state.counters["per_char"] =
        benchmark::Counter(chars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  });
}

}  // namespace

// Runs both conversions to build the name, so a 20-character plain form starts it with
// "plain_length/chars:20/". The ratio lines call this again to find the times, so equal cases must
// give equal names.
std::string PlainLengthName(const PlainLengthCase& c) {
  return "plain_length/chars:" + std::to_string(numtext::FloatToPlainText(c.value, '.').size()) + "/" +
         numtext::FloatToGeneralText(c.value, '.').str();
}

// The lambdas refer to the vectors in inputs, which must live until the benchmarks have run. Both
// forms cycle through the same values, so their times can be divided by each other.
void RegisterPlainBenchmarks(const BenchInputs& inputs) {
  const std::vector<long double>& values = inputs.smallExponentValues;
  benchmark::RegisterBenchmark("plain_small_exponent/FloatToPlainText", [&values](benchmark::State& state) {
    CycleThrough(state, values, [](long double x) {
      auto text = numtext::FloatToPlainText(x, '.');
      benchmark::DoNotOptimize(text.data());
    });
  });
  benchmark::RegisterBenchmark("plain_small_exponent/FloatToGeneralText", [&values](benchmark::State& state) {
    CycleThrough(state, values, [](long double x) {
      auto text = numtext::FloatToGeneralText(x, '.');
      benchmark::DoNotOptimize(text.data());
    });
  });
  for (const PlainLengthCase& c : kPlainLengthCases) RegisterLength(c);

  // Both forms, as vexo-cli writes them: two calls, each working out the
  // digits, against one that does it once.
  const std::vector<long double>& spread = inputs.values;
  benchmark::RegisterBenchmark("general_and_plain/FormatGeneral+FormatPlain", [&spread](benchmark::State& state) {
    CycleThrough(state, spread, [](long double x) {
      static char buffer[numtext::kMaxGeneralAndPlainTextLength];
      const std::size_t general = numtext::FormatGeneral(x, '.', buffer);
      // The tab takes the index just past the general form, and the plain form starts one further:
      // after 8 characters, the tab is at 8 and the plain form at 9.
      buffer[general] = '\t';
      benchmark::DoNotOptimize(numtext::FormatPlain(x, '.', buffer + general + 1));
      benchmark::ClobberMemory();
    });
  });
  benchmark::RegisterBenchmark("general_and_plain/FormatGeneralAndPlain", [&spread](benchmark::State& state) {
    CycleThrough(state, spread, [](long double x) {
      static char buffer[numtext::kMaxGeneralAndPlainTextLength];
      // Gets the same separator as the pair of calls above, so the two benchmarks do comparable
      // work.
      benchmark::DoNotOptimize(numtext::FormatGeneralAndPlain(x, '.', '\t', buffer));
      benchmark::ClobberMemory();
    });
  });
}

}  // namespace vexobench
