// Runs every comparison in one process and prints the table, then the ratio
// lines read off that same run.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_inputs.h"
#include "median_reporter.h"
#include "ratio_lines.h"
#include "register_benchmarks.h"

namespace {

// Defaults for a shared, noisy machine: the median of five repetitions taken
// in shuffled order, so that a burst of load hits one repetition, not one
// side of a comparison. Flags given on the command line win.
std::vector<char*> WithDefaults(int argc, char** argv) {
  static const char* const kDefaults[] = {
      "--benchmark_repetitions=5",
      "--benchmark_min_time=0.2",
      "--benchmark_enable_random_interleaving=true",
  };
  std::vector<char*> args(argv, argv + argc);
  for (const char* flag : kDefaults) {
    const std::size_t nameLength = std::strchr(flag, '=') - flag;
    bool given = false;
    for (int i = 1; i < argc; ++i) given |= std::strncmp(argv[i], flag, nameLength) == 0;
    if (!given) args.insert(args.begin() + 1, const_cast<char*>(flag));
  }
  args.push_back(nullptr);
  return args;
}

}  // namespace

int main(int argc, char** argv) {
  const vexobench::BenchInputs inputs = vexobench::MakeBenchInputs();
  vexobench::RegisterFormatBenchmarks(inputs);
  vexobench::RegisterHexFloatBenchmarks(inputs);
  vexobench::RegisterParseBenchmarks(inputs);
  vexobench::RegisterPlainBenchmarks(inputs);

  std::vector<char*> args = WithDefaults(argc, argv);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;

  std::printf("inputs: %zu spread values, %zu moderate values, %zu small-exponent values; texts: %zu short, "
              "%zu short moderate, %zu + %zu of 40 digits, %zu of 5000 digits; %zu hex float values and their texts\n",
              inputs.values.size(), inputs.moderateValues.size(), inputs.smallExponentValues.size(),
              inputs.shortTexts.size(), inputs.shortModerateTexts.size(), inputs.fortyDigitTexts.size(),
              inputs.fortyDigitModerateTexts.size(), inputs.longTexts.size(), inputs.hexFloatValues.size());
  std::puts("each row: time per value or text, the median of the repetitions (run in shuffled order), "
            "their coefficient of variation as cv; ratios use the real-time medians");
  std::fflush(stdout);
  vexobench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::fflush(stdout);
  std::puts("");
  vexobench::PrintRatioLines(reporter.Nanoseconds(), stdout);
  benchmark::Shutdown();
  return 0;
}
