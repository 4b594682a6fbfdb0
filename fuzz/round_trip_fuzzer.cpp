// From any 80-bit pattern: the general form parses again to a value within
// half a unit of its 15th digit, and so does the plain form; both read back to
// the same general form, apart from the one case explained below.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "check.h"
#include "exact_decimal.h"
#include "expand_general_text.h"
#include "extended_input.h"
#include "numtext/general_text.h"
#include "numtext/parse.h"
#include "numtext/plain_text.h"

namespace {

// The general form of the smallest normal values reads as a number a little
// below the smallest normal, so its parse is a denormal, whose general form
// is "0". Any other difference is a fault.
bool SameGeneralForm(const std::string& original, long double reparsed, char sep) {
  const std::string again = numtext::FloatToGeneralText(reparsed, sep).str();
  if (again == original) return true;
  const numtext::Extended bits = numtext::ToExtended(reparsed);
  return again == "0" && bits.exponentField() == 0 && bits.significand != 0;
}

// |y - x| is at most half a unit in the 15th digit of g, which is at most
// 0.5E-14 of |x| divided by g's leading digits d.ddd; a little is added for the
// few units in the last place that scaling and parsing may each be off.
void CheckClose(long double x, long double y, const std::string& g, char sep) {
  const std::optional<vexotest::ExactDecimal> d = vexotest::ReadExactDecimal(g, sep);
  FUZZ_CHECK(d.has_value(), "%s", g.c_str());
  if (d->digits.empty()) {
    FUZZ_CHECK(y == 0.0L && !std::signbit(y), "%s parsed to a value other than +0", g.c_str());
    return;
  }
  FUZZ_CHECK(std::signbit(x) == std::signbit(y), "%s parsed with the other sign", g.c_str());
  const double leading = std::stod(d->digits.substr(0, 1) + "." + d->digits.substr(1));
  const long double bound = 0.5e-14L / leading * 1.001L + 1e-17L;
  const long double relative = std::fabs((y - x) / x);
  FUZZ_CHECK(relative <= bound, "%s parsed %.3Le away from the value (bound %.3Le)", g.c_str(), relative, bound);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ExtendedInput in;
  if (!fuzz::ReadExtendedInput(data, size, in)) return 0;
  const char sep = in.separator;
  const long double x = numtext::ToLongDouble(in.bits);
  const std::string g = numtext::FloatToGeneralText(x, sep).str();
  FUZZ_CHECK(!g.empty() && g.size() <= numtext::kMaxGeneralTextLength, "length %zu", g.size());

  const numtext::ParseResult general = numtext::TryParseFloatText(g, sep);
  if (g == "INF" || g == "NAN") {
    FUZZ_CHECK(!general.ok(), "%s accepted", g.c_str());
    return 0;
  }
  FUZZ_CHECK(general.ok(), "general form %s rejected", g.c_str());
  const long double y = numtext::ToLongDouble(general.value);
  CheckClose(x, y, g, sep);
  FUZZ_CHECK(SameGeneralForm(g, y, sep), "%s parsed to one with general form %s", g.c_str(),
             numtext::FloatToGeneralText(y, sep).c_str());

  const std::string plain = vexotest::ExpandGeneralText(g, sep);
  const numtext::ParseResult plainParsed = numtext::TryParseFloatText(plain, sep);
  FUZZ_CHECK(plainParsed.ok(), "plain form %s of %s rejected", plain.c_str(), g.c_str());
  const long double z = numtext::ToLongDouble(plainParsed.value);
  FUZZ_CHECK(SameGeneralForm(g, z, sep), "plain form of %s parsed to one with general form %s", g.c_str(),
             numtext::FloatToGeneralText(z, sep).c_str());
  return 0;
}
