/*
 * Divides the times of paired benchmarks, prints the ratios and counts the missed targets.
 * PrintRatioLines goes through the fixed table, then calls PrintPerCharLines for each side of the
 * exponent range; both print verdicts through PrintLine and add up the 0 or 1 it returns.
 * Benchmarks are found by name alone, so a name without times drops its figure silently and adds
 * nothing to the count.
 */
#include "ratio_lines.h"

#include <vector>

#include "numtext/general_text.h"
#include "numtext/plain_text.h"
#include "plain_benchmarks.h"

namespace vexobench {
namespace {

// kNone marks a figure printed for information: it gets no verdict and cannot be missed.
enum class Target { kNone, kAtLeast, kAtMost };

// The printed ratio is numerator over denominator, so above 1 means the numerator took longer. The
// bound is read only when there is a target.
struct Figure {
  const char* label;
  const char* numerator;    // the peer's benchmark, or the costlier of ours
  const char* denominator;  // ours, or the reference cost
  Target target;
  double bound;
};

// The names must equal the registered ones to the letter. With snprintf at 600 ns and
// FloatToGeneralText at 50 ns, the first row gives 12.00x and just meets its bound of 12.
constexpr Figure kFigures[] = {
    {"ratio FloatToGeneralText vs snprintf", "general/snprintf", "general/FloatToGeneralText", Target::kAtLeast, 12},
    {"ratio FloatToGeneralText vs snprintf, moderate exponents", "general_moderate/snprintf",
     "general_moderate/FloatToGeneralText", Target::kAtLeast, 12},
    {"ratio FloatToGeneralText vs to_chars", "general/to_chars", "general/FloatToGeneralText", Target::kNone, 0},
    {"ratio FormatGeneral vs snprintf", "general/snprintf", "general/FormatGeneral", Target::kNone, 0},
    {"ratio FormatGeneral vs snprintf, moderate exponents", "general_moderate/snprintf",
     "general_moderate/FormatGeneral", Target::kNone, 0},
    {"ratio ParseFloatText vs strtold, short texts", "parse_short/strtold", "parse_short/ParseFloatText",
     Target::kAtLeast, 5},
    {"ratio ParseFloatText vs strtold, short texts, moderate exponents", "parse_short_moderate/strtold",
     "parse_short_moderate/ParseFloatText", Target::kAtLeast, 5},
    {"ratio ParseFloatText vs from_chars, short texts", "parse_short/from_chars", "parse_short/ParseFloatText",
     Target::kNone, 0},
    {"ratio ParseFloatText vs strtold, 40-digit texts", "parse_40_digits/strtold", "parse_40_digits/ParseFloatText",
     Target::kAtLeast, 1},
    {"ratio ParseFloatText vs strtold, 40-digit texts, moderate exponents", "parse_40_digits_moderate/strtold",
     "parse_40_digits_moderate/ParseFloatText", Target::kAtLeast, 1},
    {"ratio ParseFloatText vs from_chars, 40-digit texts", "parse_40_digits/from_chars",
     "parse_40_digits/ParseFloatText", Target::kNone, 0},
    {"ratio ParseFloatText vs strtold, 5000-digit texts", "parse_5000_digits/strtold",
     "parse_5000_digits/ParseFloatText", Target::kAtLeast, 1},
    {"ratio ParseFloatText vs from_chars, 5000-digit texts", "parse_5000_digits/from_chars",
     "parse_5000_digits/ParseFloatText", Target::kNone, 0},
    {"ratio FormatHexFloat vs snprintf(\"%La\")", "hexfloat/snprintf", "hexfloat/FormatHexFloat", Target::kAtLeast, 4},
    {"ratio FloatToHexFloatText vs snprintf(\"%La\")", "hexfloat/snprintf", "hexfloat/FloatToHexFloatText",
     Target::kNone, 0},
    {"ratio TryParseHexFloatText vs strtold, hex floats", "hexfloat_parse/strtold",
     "hexfloat_parse/TryParseHexFloatText", Target::kAtLeast, 4},
    {"cost FloatToPlainText / FloatToGeneralText, small exponents", "plain_small_exponent/FloatToPlainText",
     "plain_small_exponent/FloatToGeneralText", Target::kAtMost, 1.5},
};

using Times = MedianReporter::Times;
using TimesByName = std::map<std::string, Times>;

// Null means the benchmark left no times, for instance because it was filtered out or failed.
// Otherwise the pointer leads into the map itself and is good as long as that entry stays.
const Times* Find(const TimesByName& nanoseconds, const std::string& name) {
  const auto it = nanoseconds.find(name);
  return it == nanoseconds.end() ? nullptr : &it->second;
}

// Prints the figure and its verdict; returns 1 when the target is missed.
int PrintLine(std::FILE* out, const std::string& label, double real, double cpu, Target target, double bound) {
  std::fprintf(out, "%s: %.2fx (cpu time %.2fx)", label.c_str(), real, cpu);
  if (target == Target::kNone) {
    std::fputc('\n', out);
    return 0;
  }
  // A ratio equal to the bound is met, either way round. The unrounded value is compared, so
  // 11.996 prints as 12.00x and still misses a bound of 12.
  const bool met = target == Target::kAtLeast ? real >= bound : real <= bound;
  std::fprintf(out, " (target %s %g): %s\n", target == Target::kAtLeast ? ">=" : "<=", bound,
               met ? "met" : "MISSED");
  return met ? 0 : 1;
}

struct LengthPoint {
  double chars;
  Times times;
};

// Cost per output character from the shortest plain form to the longest, on
// one side of the exponent range; flat means the longest costs no more per
// character than the shortest. The cost per added character between
// neighbours shows the growth itself: constant when it is linear.
int PrintPerCharLines(const TimesByName& nanoseconds, int side, std::FILE* out) {
  std::vector<LengthPoint> points;
  std::vector<std::string> texts;
  // Within each side the cases are listed from the shortest plain form to the longest, and points
  // keeps that order. The neighbour differences and the first and last points below rely on it.
  for (const PlainLengthCase& c : kPlainLengthCases) {
    if (c.side != side) continue;
    if (const Times* times = Find(nanoseconds, PlainLengthName(c))) {
      // The length is worked out again from the value, since the times do not carry it. texts
      // grows in step with points, so the ends of both describe the same case.
      points.push_back({static_cast<double>(numtext::FloatToPlainText(c.value, '.').size()), *times});
      texts.push_back(numtext::FloatToGeneralText(c.value, '.').str());
    }
  }
  // One point has neither a neighbour nor a second end to compare with.
  if (points.size() < 2) return 0;
  const char* sideName = side > 0 ? "large values" : "small values";
  std::fprintf(out, "plain expansion per output char, %s:", sideName);
  for (const LengthPoint& p : points) std::fprintf(out, "  %.0f chars %.3f ns", p.chars, p.times.real / p.chars);
  std::fputc('\n', out);
  std::fprintf(out, "plain expansion per added char (between neighbours), %s:", sideName);
  // Starts at 1 because each step looks back. From 20 characters at 400 ns to 100 at 1200 ns, 800
  // ns over 80 characters give 10 ns.
  for (std::size_t i = 1; i < points.size(); ++i)
    std::fprintf(out, "  %.0f->%.0f %.3f ns", points[i - 1].chars, points[i].chars,
                 (points[i].times.real - points[i - 1].times.real) / (points[i].chars - points[i - 1].chars));
  std::fputc('\n', out);
  const LengthPoint& first = points.front();
  const LengthPoint& last = points.back();
  // Cast to long because std::to_string would write a double with six decimals.
  const std::string label = "cost per char " + texts.back() + " (" + std::to_string(static_cast<long>(last.chars)) +
                            " chars) / " + texts.front() + " (" + std::to_string(static_cast<long>(first.chars)) +
                            " chars)";
  // Turns a ratio of times into a ratio of times per character. For 20 characters at 400 ns and
  // 1000 at 20000 ns, 50 times 0.02 is 1, which still meets the target.
  const double growth = first.chars / last.chars;
  return PrintLine(out, label, last.times.real / first.times.real * growth, last.times.cpu / first.times.cpu * growth,
                   Target::kAtMost, 1.0);
}

}  // namespace

int PrintRatioLines(const TimesByName& nanoseconds, std::FILE* out) {
  int missed = 0;
  for (const Figure& f : kFigures) {
    const Times* top = Find(nanoseconds, f.numerator);
    const Times* bottom = Find(nanoseconds, f.denominator);
    // Both halves are needed; a run limited to some benchmarks prints only the figures it can
    // form.
    if (top == nullptr || bottom == nullptr) continue;
    missed += PrintLine(out, f.label, top->real / bottom->real, top->cpu / bottom->cpu, f.target, f.bound);
  }
  // The values match the side field of the cases: large values first, then small ones.
  for (int side : {+1, -1}) missed += PrintPerCharLines(nanoseconds, side, out);
  std::fprintf(out, "targets missed: %d\n", missed);
  return missed;
}

}  // namespace vexobench
