#pragma once
// The console table, cut to one row per benchmark (the median of the
// repetitions, with their spread as the label) and printed in the order of
// registration once all have run (the repetitions may run shuffled), and the
// times kept for the ratio lines.
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace vexobench {

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  MedianReporter() : benchmark::ConsoleReporter(OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

  struct Times {
    double real;  // nanoseconds per iteration
    double cpu;
  };
  // By benchmark name.
  const std::map<std::string, Times>& Nanoseconds() const { return nanoseconds_; }

 private:
  std::map<std::string, Times> nanoseconds_;
  std::vector<Run> rows_;
};

}  // namespace vexobench
