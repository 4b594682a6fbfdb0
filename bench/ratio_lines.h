#pragma once
// The figures read off one run: each peer's time over ours, and the plain
// expansion's cost, each against its target where it has one.
#include <cstdio>
#include <map>
#include <string>

#include "median_reporter.h"

namespace vexobench {

// Prints one line per figure whose benchmarks ran; returns the number of
// targets missed. The verdict is on real time; the CPU-time figure beside it
// shows how much of a swing came from the machine's other load.
int PrintRatioLines(const std::map<std::string, MedianReporter::Times>& nanoseconds, std::FILE* out);

}  // namespace vexobench
