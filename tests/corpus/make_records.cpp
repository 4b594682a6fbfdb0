// make-records: writes a million 80-bit encodings twice, as raw le10 records
// and as the 20 hex digits of each, one a line, so that
// scripts/check-cross-builds.sh can require `vexo-cli --binary le10` on the
// one to print what `vexo-cli --input bits` prints on the other, and every
// processor's `--binary le10` to print what the native one prints. The
// records are written byte by byte here, not by the library they check.
//   make-records RECORDS-FILE BITS-FILE [COUNT]
// Most values lie within 2^±80 of 1, where the general form switches
// between its notations; one in a hundred has any exponent (long plain
// forms: a few megabytes of output in all); one in ten is of another kind:
// zeros, denormals, pseudo-denormals, the normals at the ends of the range,
// unnormals, pseudo-zeros, infinities, pseudo-infinities, NaNs of every
// kind and pseudo-NaNs, each sign.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;
constexpr unsigned kBias = 16383;

struct Encoding {
  std::uint16_t signExponent;
  std::uint64_t significand;
};

class Records {
 public:
  explicit Records(std::uint64_t seed) : engine_(seed) {}

  Encoding Next() {
    const std::uint16_t sign = (engine_() & 1) != 0 ? 0x8000 : 0;
    const std::uint64_t bits = Significand();
    const std::uint64_t kind = engine_() % 1000;
    if (kind < 890) return {Field(sign, kBias - 80 + Below(161)), bits | kLeadingBit};
    if (kind < 900) return {Field(sign, 1 + Below(32766)), bits | kLeadingBit};
    const std::uint64_t clear = (bits & ~kLeadingBit) >> Below(64);  // the leading bit clear, any width
    switch (kind % 10) {
      case 0: return {sign, 0};                           // zero
      case 1: return {sign, clear | 1};                   // denormal
      case 2: return {sign, bits | kLeadingBit};          // pseudo-denormal
      case 3: return {Field(sign, Below(2) == 0 ? 1 + Below(80) : 32766 - Below(80)), bits | kLeadingBit};  // the ends
      case 4: return {Field(sign, 1 + Below(32766)), clear};  // unnormal, pseudo-zero
      case 5: return {Field(sign, 0x7FFF), kLeadingBit};  // infinity
      case 6: return {Field(sign, 0x7FFF), clear};        // pseudo-infinity, pseudo-NaN
      case 7: return {Field(sign, 0x7FFF), bits | (std::uint64_t{3} << 62)};  // quiet NaN
      case 8: return {Field(sign, 0x7FFF), (bits & ~(std::uint64_t{1} << 62)) | kLeadingBit | 1};  // signaling NaN
      default: return {sign, Below(2) == 0 ? 1 : (kLeadingBit - 1) - Below(4)};  // the smallest, the largest denormals
    }
  }

 private:
  static std::uint16_t Field(std::uint16_t sign, unsigned field) { return static_cast<std::uint16_t>(sign | field); }
  unsigned Below(unsigned n) { return static_cast<unsigned>(engine_() % n); }
  // Random bits, or runs of equal bits, whose forms round at their edges.
  std::uint64_t Significand() {
    switch (engine_() % 4) {
      case 0: return ~std::uint64_t{0} - Below(4);
      case 1: return engine_() & 0xFFFFFFFF00000000u;
      default: return engine_();
    }
  }

  std::mt19937_64 engine_;  // its output is fixed by the standard, so the file is too
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fputs("usage: make-records RECORDS-FILE BITS-FILE [COUNT]\n", stderr);
    return 2;
  }
  const long count = argc == 4 ? std::atol(argv[3]) : 1000000;
  std::FILE* records = std::fopen(argv[1], "wb");
  std::FILE* bits = std::fopen(argv[2], "wb");
  if (records == nullptr || bits == nullptr) {
    std::perror(records == nullptr ? argv[1] : argv[2]);
    return 1;
  }
  Records generator(0x5245434F524453);  // "RECORDS"
  for (long i = 0; i < count; ++i) {
    const Encoding x = generator.Next();
    // le10: the significand lowest byte first, then the sign and exponent.
    unsigned char record[10];
    for (int b = 0; b < 8; ++b) record[b] = static_cast<unsigned char>(x.significand >> (8 * b));
    record[8] = static_cast<unsigned char>(x.signExponent);
    record[9] = static_cast<unsigned char>(x.signExponent >> 8);
    std::fwrite(record, 1, sizeof record, records);
    std::fprintf(bits, "%04X%016llX\n", static_cast<unsigned>(x.signExponent),
                 static_cast<unsigned long long>(x.significand));
  }
  const bool closed = std::fclose(records) == 0;
  return std::fclose(bits) == 0 && closed ? 0 : 1;
}
