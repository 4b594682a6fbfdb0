#pragma once
// The figures read off one run: each peer's time over ours, and the plain
// expansion's cost, each against its target where it has one.
#include <cstdio>
#include <map>
#include <string>

namespace vexobench {

// Prints one line per figure whose benchmarks ran; returns the number of
// targets missed.
int PrintRatioLines(const std::map<std::string, double>& nanoseconds, std::FILE* out);

}  // namespace vexobench
