// Any 80-bit pattern, the encodings arithmetic never makes included: the
// general form has its documented shape or word, and the plain form reads as
// exactly the same decimal number.
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "check.h"
#include "exact_decimal.h"
#include "expand_general_text.h"
#include "extended_input.h"
#include "general_shape.h"
#include "numtext/format_settings.h"
#include "numtext/general_text.h"
#include "numtext/plain_text.h"
#include "x87.h"

namespace {

// Buffers of exactly the documented size, so a write past one is caught.
std::string FormatIntoExactBuffer(long double x, char sep) {
  const std::unique_ptr<char[]> buffer(new char[numtext::kMaxGeneralTextLength]);
  const std::size_t length = numtext::FormatGeneral(x, sep, buffer.get());
  // The length is checked before the string is built, because the string reads that many bytes
  // from the buffer and relies on no terminating zero.
  FUZZ_CHECK(length >= 1 && length <= numtext::kMaxGeneralTextLength, "length %zu", length);
  return std::string(buffer.get(), length);
}

std::string FormatPlainIntoExactBuffer(long double x, char sep) {
  const std::unique_ptr<char[]> buffer(new char[numtext::kMaxPlainTextLength]);
  const std::size_t length = numtext::FormatPlain(x, sep, buffer.get());
  FUZZ_CHECK(length >= 1 && length <= numtext::kMaxPlainTextLength, "plain length %zu", length);
  return std::string(buffer.get(), length);
}

// Repeats the conversion under two other control words and demands the characters already obtained
// under the caller's own word.
void CheckUnderForeignWords(long double x, char sep, const std::string& expected) {
  for (const std::uint16_t word : {vexotest::kTrappingControlWord, vexotest::kTrappingForeignControlWord}) {
    char buffer[numtext::kMaxGeneralTextLength];
    std::size_t length = 0;
    // Only the conversion runs inside the call. The string comparison and the message come after
    // it, so they cannot disturb the reported word or flags.
    const vexotest::ControlWordReport report =
        vexotest::UnderControlWord(word, [&] { length = numtext::FormatGeneral(x, sep, buffer); });
    FUZZ_CHECK(std::string(buffer, length) == expected, "word %#x gave %.*s instead of %s", word,
               static_cast<int>(length), buffer, expected.c_str());
    FUZZ_CHECK(report.LeftAsFound(), "word %#x came back as %#x, flags %#x", report.wordLoaded,
               report.wordAfter, report.flagsAfter);
  }
}

// 2^b <= |x| < 2^(b+1) bounds the power of ten of the first digit; rounding
// to 15 digits can reach the next power of ten only at the top.
void CheckMagnitude(numtext::Extended bits, const vexotest::ExactDecimal& value, const std::string& g) {
  // Needs a normal value: zero, infinity and the other encodings without digits have returned
  // before the call. For 8 <= |x| < 16, b is 3, so the bounds are floor(0.903) = 0 and
  // floor(1.204) = 1.
  const int b = static_cast<int>(bits.exponentField()) - numtext::kExponentBias;
  const double log10Of2 = 0.30102999566398119521;
  // The floor matters for negative b, where a cast alone would round toward zero. For b = -1 it
  // gives -1, which 0.5 needs, while the upper bound of 0 admits a value just under 1 that rounds
  // up to 1.
  const long long lowest = static_cast<long long>(std::floor(b * log10Of2));
  const long long highest = static_cast<long long>(std::floor((b + 1) * log10Of2 + 1e-9));
  const long long e = value.Scientific();
  FUZZ_CHECK(e >= lowest && e <= highest, "%s for binary exponent %d", g.c_str(), b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ExtendedInput in;
  if (!fuzz::ReadExtendedInput(data, size, in)) return 0;
  const char sep = in.separator;
  const long double x = numtext::ToLongDouble(in.bits);

  const std::string g = FormatIntoExactBuffer(x, sep);
  FUZZ_CHECK(numtext::FloatToGeneralText(x, sep) == g, "text form differs from %s", g.c_str());
  // Set anew for each input, so that no separator from an earlier one remains. The plain form
  // below reads it too.
  numtext::SetDecimalSeparator(sep);
  FUZZ_CHECK(numtext::FloatToGeneralText(x, numtext::DecimalSeparator()) == g,
             "process separator form differs from %s", g.c_str());
  CheckUnderForeignWords(x, sep, g);

  // The expected plain text is expanded from the general text, not from x, so both plain
  // conversions are held to the digits already shown.
  const std::string plain = vexotest::ExpandGeneralText(g, sep);
  FUZZ_CHECK(numtext::FloatToPlainText(x, numtext::DecimalSeparator()) == plain,
             "plain form of the value differs from %s", plain.c_str());
  FUZZ_CHECK(FormatPlainIntoExactBuffer(x, sep) == plain, "written plain form differs from %s", plain.c_str());

  // These words have no sign, so a negative zero must also give "0". The return keeps them from
  // the checks below, which need a non-zero number.
  if (const char* word = fuzz::TextWithoutDigits(in.bits)) {
    FUZZ_CHECK(g == word, "%s instead of %s for %04x:%016llx", g.c_str(), word, in.bits.signExponent,
               static_cast<unsigned long long>(in.bits.significand));
    FUZZ_CHECK(plain == g, "plain %s of %s", plain.c_str(), g.c_str());
    return 0;
  }

  const std::string shape = fuzz::GeneralShapeFault(g, sep);
  FUZZ_CHECK(shape.empty(), "%s: %s", g.c_str(), shape.c_str());
  const std::optional<vexotest::ExactDecimal> general = vexotest::ReadExactDecimal(g, sep);
  // Must precede every use of general, which is empty when the text could not be read.
  FUZZ_CHECK(general && !general->digits.empty(), "%s is no non-zero number", g.c_str());
  FUZZ_CHECK(general->negative == in.bits.negative(), "sign of %s", g.c_str());
  const bool exponentNotation = g.find('E') != std::string::npos;
  const long long e = general->Scientific();
  // The power is that of the rounded digits: 123456789012345 has 14 and stays fixed, 1E15 has 15
  // and takes an exponent. At the small end 0.0001 has -4 and stays fixed, while 1E-5 does not.
  FUZZ_CHECK(exponentNotation == (e >= 15 || e <= -5), "notation of %s", g.c_str());
  CheckMagnitude(in.bits, *general, g);

  const std::string plainShape = fuzz::PlainShapeFault(plain, sep);
  FUZZ_CHECK(plainShape.empty(), "plain %s of %s: %s", plain.c_str(), g.c_str(), plainShape.c_str());
  FUZZ_CHECK(exponentNotation || plain == g, "plain %s of %s", plain.c_str(), g.c_str());
  // As general holds a value here, a plain text that cannot be read fails as well. 1.5E-7 and
  // 0.00000015 are both 15 times ten to the power -8.
  FUZZ_CHECK(vexotest::ReadExactDecimal(plain, sep) == general, "plain %s is not the number %s", plain.c_str(),
             g.c_str());
  return 0;
}
