// The hex float reader against glibc's strtold on any text, and the writer
// read back by both on any 80 bits. The input's first byte picks the half:
// odd, its other bytes are bits (the first ten); even, they are a text.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "check.h"
#include "numtext/extended.h"
#include "numtext/hex_float.h"

namespace {

bool IsDenormal(numtext::Extended x) { return numtext::Classify(x) == numtext::ExtendedClass::kDenormal; }

// strtold wants its text to end where ours does: a NUL inside the text would
// end it early, and strtold takes blanks and more that ours refuses, so only
// texts ours accepts or refuses by range are compared.
void CheckText(const std::string& text) {
  const numtext::HexFloatResult ours = numtext::TryParseHexFloatText(text);
  if (ours.error == numtext::HexFloatError::kSyntax) return;
  FUZZ_CHECK(text.find('\0') == std::string::npos, "a text with a NUL accepted");
  errno = 0;
  char* end = nullptr;
  const long double theirs = std::strtold(text.c_str(), &end);
  FUZZ_CHECK(end == text.c_str() + text.size(), "strtold stopped early in %s", text.c_str());
  const numtext::Extended theirBits = numtext::ToExtended(theirs);
  switch (ours.error) {
    case numtext::HexFloatError::kOverflow:
      FUZZ_CHECK(std::isinf(theirs), "%s: overflow here, %La there", text.c_str(), theirs);
      return;
    case numtext::HexFloatError::kUnderflow:
      FUZZ_CHECK(theirs == 0 && errno == ERANGE, "%s: underflow here, %La there", text.c_str(), theirs);
      return;
    default:
      break;
  }
  if (std::isnan(theirs)) {
    FUZZ_CHECK(numtext::Classify(ours.value) == numtext::ExtendedClass::kNaN, "%s", text.c_str());
    return;
  }
  // glibc rounds some denormal texts twice (to 64 bits, then to the
  // denormal's grid); the unit tests hold those to the exact reference.
  if (IsDenormal(ours.value) || IsDenormal(theirBits)) return;
  FUZZ_CHECK(ours.value == theirBits, "%s: %04X %016llX here, %La there", text.c_str(),
             static_cast<unsigned>(ours.value.signExponent), static_cast<unsigned long long>(ours.value.significand),
             theirs);
}

void CheckBits(numtext::Extended x) {
  char text[numtext::kMaxHexFloatTextLength + 1];
  const std::size_t length = numtext::FormatHexFloat(x, text);
  FUZZ_CHECK(length > 0 && length <= numtext::kMaxHexFloatTextLength, "length %zu", length);
  text[length] = '\0';
  const numtext::HexFloatResult back = numtext::TryParseHexFloatText(std::string(text, length));
  FUZZ_CHECK(back.ok(), "%s refused", text);
  const numtext::ExtendedClass kind = numtext::Classify(x);
  if (kind == numtext::ExtendedClass::kZero || kind == numtext::ExtendedClass::kNormal ||
      kind == numtext::ExtendedClass::kInfinity || (kind == numtext::ExtendedClass::kDenormal && x.significand >> 63 == 0)) {
    FUZZ_CHECK(back.value == x, "%s read back to other bits", text);
    FUZZ_CHECK(numtext::ToExtended(std::strtold(text, nullptr)) == x, "strtold reads %s to other bits", text);
  }
  CheckText(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if ((data[0] & 1) != 0) {
    if (size < 11) return 0;
    numtext::Extended x;
    std::memcpy(&x.significand, data + 1, 8);
    std::memcpy(&x.signExponent, data + 9, 2);
    CheckBits(x);
  } else {
    CheckText(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  }
  return 0;
}
