// Any bytes as typed text, with the first byte as the decimal separator: the
// parse accepts exactly the syntax, gives a finite value of the right size,
// and rejects with exactly the documented message.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "check.h"
#include "exact_decimal.h"
#include "number_syntax.h"
#include "numtext/exceptions.h"
#include "numtext/format_settings.h"
#include "numtext/general_text.h"
#include "numtext/parse.h"
#include "x87.h"

namespace {

struct Outcome {
  bool accepted = false;
  numtext::Extended bits{};
  std::string message;  // of the rejection

  bool operator==(const Outcome& o) const {
    return accepted == o.accepted && message == o.message && (!accepted || bits == o.bits);
  }
};

template <class Parse>
Outcome Throwing(Parse&& parse) {
  Outcome outcome;
  try {
    outcome.bits = parse();
    outcome.accepted = true;
  } catch (const numtext::EConvertError& error) {
    FUZZ_CHECK(std::strcmp(error.ClassName(), "EConvertError") == 0, "class %s", error.ClassName());
    outcome.message = error.Message();
  }
  return outcome;
}

// Characters of a UTF-8 text: bytes that do not continue a character.
std::size_t Characters(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char c : text) count += c < 0x80 || c >= 0xC0;
  return count;
}

std::string ExpectedMessage(std::string_view text) {
  if (Characters(text) > 4058) return "Format result longer than 4096 characters";
  return "'" + std::string(text) + "' is not a valid floating point value";
}

// Every way of calling the parse gives the same outcome, under any control word.
Outcome ParseAllWays(std::string_view text, char sep) {
  Outcome tried;
  const numtext::ParseResult parsed = numtext::TryParseFloatText(text, sep);
  tried.accepted = parsed.ok();
  if (tried.accepted) tried.bits = parsed.value;
  else tried.message = ExpectedMessage(text);

  FUZZ_CHECK(Throwing([&] { return numtext::ParseFloatText(text, sep); }) == tried, "ParseFloatText differs");
  numtext::SetDecimalSeparator(sep);
  FUZZ_CHECK(Throwing([&] { return numtext::ParseFloatText(text, numtext::DecimalSeparator()); }) == tried,
             "process separator differs");
  if (!tried.accepted) {
    FUZZ_CHECK(numtext::ConversionErrorMessage(text) == tried.message, "ConversionErrorMessage differs");
    FUZZ_CHECK(Characters(tried.message) <= 4096, "message of %zu characters", Characters(tried.message));
  }
  for (const std::uint16_t word : {vexotest::kTrappingControlWord, vexotest::kTrappingForeignControlWord}) {
    Outcome under;
    const vexotest::ControlWordReport report = vexotest::UnderControlWord(word, [&] {
      const numtext::ParseResult result = numtext::TryParseFloatText(text, sep);
      under.accepted = result.ok();
      if (under.accepted) under.bits = result.value;
    });
    if (!under.accepted) under.message = tried.message;
    FUZZ_CHECK(under == tried, "control word %#x changes the outcome", word);
    FUZZ_CHECK(report.LeftAsFound(), "word %#x came back as %#x, flags %#x", report.wordLoaded,
               report.wordAfter, report.flagsAfter);
  }
  return tried;
}

// The power of ten of the first digit of the value's general form, or false
// for a denormal or zero.
bool ScientificExponent(long double value, long long& e) {
  char buffer[numtext::kMaxGeneralTextLength];
  const std::string g(buffer, numtext::FormatGeneral(value, '.', buffer));
  const std::optional<vexotest::ExactDecimal> d = vexotest::ReadExactDecimal(g, '.');
  FUZZ_CHECK(d.has_value(), "general form %s", g.c_str());
  e = d->Scientific();
  return !d->digits.empty();
}

// With s significant digits and scale n the number lies in
// [10^(s-1+n), 10^(s+n)); the largest finite value is about 1.19E4932 and
// half the smallest denormal about 1.8E-4951.
void CheckAcceptedValue(const fuzz::NumberSyntax& syntax, numtext::Extended bits) {
  const long long s = syntax.significantDigits, n = syntax.scale;
  FUZZ_CHECK(bits.exponentField() != numtext::kExponentFieldMax, "not finite");
  FUZZ_CHECK(bits.negative() == syntax.negative, "sign");
  const bool zero = bits.exponentField() == 0 && bits.significand == 0;
  if (s == 0 || n <= -5120) FUZZ_CHECK(zero, "not zero");
  if (s > 0 && n > -5120 && s - 1 + n >= -4950) FUZZ_CHECK(!zero, "zero");

  long long e = 0;
  if (ScientificExponent(numtext::ToLongDouble(bits), e))
    FUZZ_CHECK(e >= s - 1 + n && e <= s + n, "first digit at 10^%lld for %lld digits and scale %lld", e, s, n);

  // Up to 19 digits and a power of ten exact in 64 bits: one rounding, so the
  // nearest extended value.
  if (s <= 19 && n >= -27 && n <= 27) {
    long double power = 1;
    for (long long k = 0; k < (n < 0 ? -n : n); ++k) power *= 10;
    const long double m = static_cast<long double>(syntax.significantValue);
    long double expected = n < 0 ? m / power : m * power;
    if (syntax.negative) expected = -expected;
    FUZZ_CHECK(numtext::ToExtended(expected) == bits, "not the nearest value");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char sep = static_cast<char>(data[0]);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const Outcome outcome = ParseAllWays(text, sep);
  {
    const numtext::ParseResult blanked = numtext::TryParseFloatText(" " + std::string(text), sep);
    FUZZ_CHECK(blanked.ok() == outcome.accepted && (!blanked.ok() || blanked.value == outcome.bits),
               "a blank before the text changes the outcome");
  }
  // The reason: a fault of the syntax for a text outside it, overflow for one
  // within it.
  const numtext::ParseError error = numtext::TryParseFloatText(text, sep).error;
  const fuzz::NumberSyntax syntax = fuzz::ReadNumberSyntax(text, sep);
  if (!syntax.accepted) {
    FUZZ_CHECK(!outcome.accepted, "accepted outside the syntax");
    FUZZ_CHECK(error != numtext::ParseError::kNone && error != numtext::ParseError::kOverflow,
               "rejected outside the syntax as %s", numtext::ParseErrorName(error));
    return 0;
  }
  FUZZ_CHECK(outcome.accepted || error == numtext::ParseError::kOverflow, "rejected within the syntax as %s",
             numtext::ParseErrorName(error));
  const long long s = syntax.significantDigits, n = syntax.scale;
  // Only a number of 10^4933 or more must overflow; only one that may reach
  // 1.19E4932, in its digits alone or scaled, may.
  const bool mustOverflow = s >= 4934 || (s > 0 && s - 1 + n >= 4933);
  const bool mayOverflow = s >= 4933 || (s > 0 && s + n >= 4933);
  if (mustOverflow) FUZZ_CHECK(!outcome.accepted, "accepted %lld digits at scale %lld", s, n);
  if (!outcome.accepted) {
    FUZZ_CHECK(mayOverflow, "rejected within the syntax: %lld digits at scale %lld", s, n);
    return 0;
  }
  CheckAcceptedValue(syntax, outcome.bits);
  return 0;
}
