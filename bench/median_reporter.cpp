/*
 * Holds back the runs the benchmark library reports and prints them as one table at the end.
 * ReportRuns may be called many times; each call filters its batch into rows_ and stores the times
 * in nanoseconds_. Finalize sorts rows_, prints them through the base class and empties them,
 * while nanoseconds_ stays filled for the ratio lines.
 */
#include "median_reporter.h"

#include <algorithm>
#include <cstdio>

namespace vexobench {
namespace {

double ToNanoseconds(double time, benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kNanosecond: return time;
    case benchmark::kMicrosecond: return time * 1e3;
    case benchmark::kMillisecond: return time * 1e6;
    case benchmark::kSecond: return time * 1e9;
  }
  return time;
}

}  // namespace

void MedianReporter::ReportRuns(const std::vector<Run>& runs) {
  // With repetitions (shuffled or not) only the median is shown and kept, with
  // the coefficient of variation as its label; the single repetitions are not.
  std::map<std::string, std::string> spread;
  // Collected in a pass of its own, so the label is ready wherever the cv stands in the batch. It
  // is a fraction: 0.034 becomes "cv 3.4%".
  for (const Run& run : runs)
    if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "cv") {
      char text[32];
      std::snprintf(text, sizeof text, "cv %.1f%%", 100.0 * run.real_accumulated_time);
      spread[run.run_name.function_name] = text;
    }

  for (const Run& run : runs) {
    // A benchmark run once has no median, so its single run is kept. A failed run is kept for its
    // error message but leaves no times.
    const bool keep = run.error_occurred ||
                      (run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median" : run.repetitions <= 1);
    if (!keep) continue;
    rows_.push_back(run);
    if (run.error_occurred) continue;
    const std::string& name = run.run_name.function_name;
    nanoseconds_[name] = {ToNanoseconds(run.GetAdjustedRealTime(), run.time_unit),
                          ToNanoseconds(run.GetAdjustedCPUTime(), run.time_unit)};
    if (auto it = spread.find(name); it != spread.end()) rows_.back().report_label = it->second;
  }
}

void MedianReporter::Finalize() {
  std::stable_sort(rows_.begin(), rows_.end(), [](const Run& a, const Run& b) {
    return a.family_index != b.family_index ? a.family_index < b.family_index
                                            : a.per_family_instance_index < b.per_family_instance_index;
  });
  // The qualified call reaches the base's printing; unqualified, it would re-enter the override
  // above and append to rows_ while reading it.
  if (!rows_.empty()) benchmark::ConsoleReporter::ReportRuns(rows_);
  rows_.clear();
}

}  // namespace vexobench
