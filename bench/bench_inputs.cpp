/*
 * Builds the value and text lists that the benchmarks read. One random stream feeds everything:
 * raw bits become long doubles, these are printed at several precisions, and a text is kept only
 * if three parsers accept it. The order of the draws is therefore part of the result, and adding,
 * removing or moving one changes the inputs made after it. Final checks throw when too many texts
 * were dropped, so a comparison never runs on a badly thinned list.
 */
#include "bench_inputs.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>

#include "numtext/extended.h"
#include "numtext/hex_float.h"
#include "numtext/parse.h"

namespace vexobench {
namespace {

constexpr std::size_t kValueCount = 4096;
constexpr std::size_t kLongTextCount = 64;
constexpr int kLongTextDigits = 5000;
constexpr int kLongTextSignificant = 4900;
constexpr int kShortTextLimit = 20;
constexpr std::uint64_t kSeed = 0x5645584F42454E43;  // "VEXOBENC"

// mt19937_64's output is fixed by the standard; the library distributions are
// not, so ranges are cut from the raw output.
class Random {
 public:
  std::uint64_t Next() { return engine_(); }
  // Needs low <= high. Between(-10, -5) takes the raw output modulo 6, giving 0 to 5, and adds it
  // to -10.
  int Between(int low, int high) {  // inclusive
    return low + static_cast<int>(engine_() % static_cast<std::uint64_t>(high - low + 1));
  }
  bool Coin() { return (engine_() & 1) != 0; }

 private:
  std::mt19937_64 engine_{kSeed};
};

// The forced top bit is the explicit leading one of the 80-bit format, so the value is normal.
// binaryExponent must lie in -16382..16383: the field is then 1..32766, clear of 0 for denormals
// and 32767 for infinities.
long double MakeValue(Random& random, int binaryExponent) {
  const std::uint64_t significand = random.Next() | (std::uint64_t{1} << 63);
  const auto field = static_cast<std::uint16_t>(binaryExponent + 16383);
  const std::uint16_t sign = random.Coin() ? 0x8000 : 0;
  return numtext::ToLongDouble(numtext::Extended{significand, static_cast<std::uint16_t>(field | sign)});
}

std::string Printf(const char* format, int precision, long double x) {
  // The first call only measures. The second gets one byte more than the text, for the terminator,
  // which lands on the string's own.
  const int length = std::snprintf(nullptr, 0, format, precision, x);
  std::string text(static_cast<std::size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, format, precision, x);
  return text;
}

// True when ParseFloatText, strtold and std::from_chars all take the whole
// text to a finite value, so that no side measures a rejection.
bool AllAccept(const std::string& text) {
  if (!numtext::TryParseFloatText(text, '.').ok()) return false;
  char* end;
  const long double viaStrtold = std::strtold(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(viaStrtold)) return false;
  long double viaFromChars = 0;
  const char* last = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), last, viaFromChars);
  return stop == last && (error == std::errc() || error == std::errc::result_out_of_range) &&
         std::isfinite(viaFromChars);
}

// Lowers the precision until the text fits. With a sign and a four-digit exponent, 15 digits make
// 23 characters, as in "-1.23456789012345e-4932", so the precision drops to 12, which makes 20.
// The loop ends because one digit needs at most 8 characters in that form.
std::string ShortText(Random& random, long double x) {
  int precision = random.Between(1, 15);
  std::string text = Printf("%.*Lg", precision, x);
  while (text.size() > kShortTextLimit) text = Printf("%.*Lg", --precision, x);
  return text;
}

// "0." and 99 zeros, then 4,900 significant digits of x and an exponent that
// puts the value back: the accumulator stays finite, as the parse requires.
std::string LongText(long double x) {
  const std::string scientific = Printf("%.*Le", kLongTextSignificant - 1, x);
  const std::size_t e = scientific.find('e');
  const bool negative = scientific[0] == '-';
  const int decimalExponent = std::atoi(scientific.c_str() + e + 1);
  // The 0 before the point counts as a digit too: 5000 - 4900 - 1 = 99.
  const int zeros = kLongTextDigits - kLongTextSignificant - 1;
  std::string text = negative ? "-0." : "0.";
  text.append(static_cast<std::size_t>(zeros), '0');
  const std::size_t start = negative ? 1 : 0;
  text += scientific[start];
  // Skips the first digit and the point, leaving 4,899 digits up to the "e".
  text.append(scientific, start + 2, e - start - 2);
  text += 'e';
  // The first significant digit stands at the 100th decimal place, so the exponent grows by 100:
  // 2.5 becomes "0.", 99 zeros, "25" with its trailing zeros, and "e100".
  text += std::to_string(decimalExponent + zeros + 1);
  return text;
}

void Require(bool condition, const char* what) {
  if (!condition) throw std::logic_error(what);
}

}  // namespace

BenchInputs MakeBenchInputs() {
  Random random;
  BenchInputs in;
  for (std::size_t i = 0; i < kValueCount; ++i)
    in.values.push_back(MakeValue(random, random.Between(-16382, 16383)));
  // 2^66 is about 10^20.
  for (std::size_t i = 0; i < kValueCount; ++i)
    in.moderateValues.push_back(MakeValue(random, random.Between(-66, 66)));

  // Two typical cases first; the rest are random mantissas of 1..15 digits.
  in.smallExponentValues.push_back(1.5E-5L);
  in.smallExponentValues.push_back(-1.23456789012346E17L);
  while (in.smallExponentValues.size() < kValueCount) {
    std::string text = random.Coin() ? "-" : "";
    const int digits = random.Between(1, 15);
    text += static_cast<char>('1' + random.Between(0, 8));
    if (digits > 1) text += '.';
    for (int d = 1; d < digits; ++d) text += static_cast<char>('0' + random.Between(0, 9));
    // "2.50" would be a two-digit number, so it becomes "2.57". A single digit is 1 to 9 and stays
    // as drawn.
    if (text.back() == '0') text.back() = '7';  // keep the digit count honest
    const int exponent = random.Coin() ? random.Between(-10, -5) : random.Between(15, 20);
    text += 'E' + std::to_string(exponent);
    in.smallExponentValues.push_back(std::strtold(text.c_str(), nullptr));
  }

  for (long double x : in.values) {
    std::string text = ShortText(random, x);
    // Rounding to few digits can lift a value near the top of the range past the largest finite
    // one, and such a text is dropped. The text lists can thus be shorter than the value lists,
    // and their indexes need not match.
    if (AllAccept(text)) in.shortTexts.push_back(std::move(text));
    text = Printf("%.*Le", 39, x);
    if (AllAccept(text)) in.fortyDigitTexts.push_back(std::move(text));
  }
  for (long double x : in.moderateValues) {
    std::string text = ShortText(random, x);
    if (AllAccept(text)) in.shortModerateTexts.push_back(std::move(text));
    text = Printf("%.*Le", 39, x);
    if (AllAccept(text)) in.fortyDigitModerateTexts.push_back(std::move(text));
  }
  // Decimal exponents -200..4900 keep the scaled value finite and non-zero.
  while (in.longTexts.size() < kLongTextCount) {
    // One binary exponent is about 0.30103 decimal ones, so -664 and 16277 come to about -200 and
    // 4900.
    std::string text = LongText(MakeValue(random, random.Between(-664, 16277)));
    if (AllAccept(text)) in.longTexts.push_back(std::move(text));
  }

  // In turn: four spread values, two moderate ones, one of 4 to 32
  // significant bits, one denormal of any width.
  for (std::size_t i = 0; i < kValueCount; ++i) {
    long double x = i % 8 < 4 ? in.values[i] : in.moderateValues[i];
    numtext::Extended bits = numtext::ToExtended(x);
    // A shift of 60 keeps the top 4 bits and one of 32 the top 32. The leading one stays, so the
    // value remains normal.
    if (i % 8 == 6) bits.significand &= ~std::uint64_t{0} << (32 + random.Between(0, 28));
    // The shift clears the leading bit and the exponent field becomes 0, which makes a denormal.
    // Even a shift of 63 leaves 1, so the result is never zero.
    if (i % 8 == 7) bits = {bits.significand >> random.Between(1, 63), static_cast<std::uint16_t>(bits.signExponent & 0x8000)};
    x = numtext::ToLongDouble(bits);
    in.hexFloatValues.push_back(x);
    std::string text = numtext::FloatToHexFloatText(bits).str();
    // Compares bit for bit, so the reader benchmarks start from texts that strtold turns back into
    // exactly these values.
    Require(numtext::ToExtended(std::strtold(text.c_str(), nullptr)) == bits, "strtold reads a hex float otherwise");
    in.hexFloatTexts.push_back(std::move(text));
  }

  // 4096 * 9 / 10 is 3686 in integers, so at least 3,687 texts must remain.
  Require(in.shortTexts.size() > kValueCount * 9 / 10, "too many short texts rejected");
  Require(in.shortModerateTexts.size() > kValueCount * 9 / 10, "too many moderate texts rejected");
  Require(in.fortyDigitTexts.size() > kValueCount * 9 / 10, "too many 40-digit texts rejected");
  // Moderate values are far from both ends of the range, so not one of their texts may be lost.
  Require(in.fortyDigitModerateTexts.size() == kValueCount, "a moderate 40-digit text was rejected");
  return in;
}

}  // namespace vexobench
