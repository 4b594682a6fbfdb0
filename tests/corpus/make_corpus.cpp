// make-corpus: writes the input lines whose conversions must come out as the
// same bytes on every processor (scripts/check-cross-builds.sh feeds them to
// vexo-cli). The seed is fixed, so a difference seen once is seen again.
//   make-corpus FILE [LINES]
// Every line is one of the shapes below, drawn at random with fixed weights;
// the edges of the extended format (largest value, denormals, rounding halves
// in decimal and in binary) are made exactly, with a small decimal bignum.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// std::mt19937_64's output is fixed by the standard; the distributions are
// not, so only its raw output is used.
class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  std::uint64_t Bits() { return engine_(); }
  // Uniform enough in [0, n): the modulo bias does not matter here.
  std::uint64_t Below(std::uint64_t n) { return engine_() % n; }
  int Between(int lo, int hi) { return lo + static_cast<int>(Below(static_cast<std::uint64_t>(hi - lo) + 1)); }
  bool OneIn(unsigned n) { return Below(n) == 0; }
  // Each bit length equally likely, so short and long come out alike often.
  int Length(int lo, int hi) {
    const int bits = Between(BitLength(lo), BitLength(hi));
    const int from = std::max(lo, bits == 0 ? 0 : 1 << (bits - 1));
    const int to = std::min(hi, (1 << bits) - 1);
    return from >= to ? from : Between(from, to);
  }
  template <class T>
  const T& Pick(const std::vector<T>& items) { return items[Below(items.size())]; }
  char Digit() { return static_cast<char>('0' + Below(10)); }
  char NonZeroDigit() { return static_cast<char>('1' + Below(9)); }
  // Any byte but the line's end.
  char Byte() {
    char c;
    do c = static_cast<char>(Below(256)); while (c == '\n');
    return c;
  }

 private:
  static int BitLength(int n) {
    int bits = 0;
    while (n > 0) ++bits, n >>= 1;
    return bits;
  }
  std::mt19937_64 engine_;
};

// Non-negative integers in base 10^9, lowest limb first: enough to write the
// exact decimal digits of any 80-bit value or rounding half.
class Decimal {
 public:
  static constexpr std::uint32_t kBase = 1000000000;

  explicit Decimal(std::uint64_t x = 0) {
    do limbs_.push_back(static_cast<std::uint32_t>(x % kBase)), x /= kBase; while (x != 0);
  }
  Decimal& operator*=(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry % kBase)), carry /= kBase;
    return *this;
  }
  Decimal& operator+=(std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::size_t i = 0; carry != 0; ++i) {
      if (i == limbs_.size()) limbs_.push_back(0);
      const std::uint64_t sum = limbs_[i] + carry;
      limbs_[i] = static_cast<std::uint32_t>(sum % kBase);
      carry = sum / kBase;
    }
    return *this;
  }
  friend Decimal operator*(const Decimal& a, const Decimal& b) {
    std::vector<std::uint64_t> wide(a.limbs_.size() + b.limbs_.size() + 1, 0);
    for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
      std::uint64_t carry = 0;
      for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        const std::uint64_t sum = wide[i + j] + std::uint64_t{a.limbs_[i]} * b.limbs_[j] + carry;
        wide[i + j] = sum % kBase;
        carry = sum / kBase;
      }
      for (std::size_t k = j + a.limbs_.size(); carry != 0; ++k) {
        const std::uint64_t sum = wide[k] + carry;
        wide[k] = sum % kBase;
        carry = sum / kBase;
      }
    }
    Decimal product;
    product.limbs_.assign(wide.begin(), wide.end());
    while (product.limbs_.size() > 1 && product.limbs_.back() == 0) product.limbs_.pop_back();
    return product;
  }
  std::string Digits() const {
    std::string text = std::to_string(limbs_.back());
    for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
      char limb[9];
      std::uint32_t x = limbs_[i];
      for (int k = 8; k >= 0; --k) limb[k] = static_cast<char>('0' + x % 10), x /= 10;
      text.append(limb, 9);
    }
    return text;
  }

 private:
  std::vector<std::uint32_t> limbs_;
};

Decimal Power(std::uint32_t base, int exponent) {
  // base^k for the largest k whose product with a limb still fits 64 bits.
  const std::uint32_t step = base == 2 ? (1u << 29) : 1220703125u;  // 2^29, 5^13
  const int stepExponent = base == 2 ? 29 : 13;
  Decimal power(1);
  for (; exponent >= stepExponent; exponent -= stepExponent) power *= step;
  for (; exponent > 0; --exponent) power *= base;
  return power;
}

// An exact value: digits * 10^exponent, the digits without leading zeros.
struct Exact {
  std::string digits;
  int exponent;
};

// The half between significand m and m+1 at the given exponent field of the
// extended format: (2m+1) * 2^(field - 16383 - 63 - 1), with field 0 (the
// denormals) scaled as field 1.
class BinaryHalves {
 public:
  Exact Half(unsigned field, std::uint64_t m) {
    const int scale = static_cast<int>(std::max(field, 1u)) - 16447;
    Decimal odd(m);
    odd *= 2;
    odd += 1;
    if (scale >= 0) return {(odd * Cached(2, scale)).Digits(), 0};
    return {(odd * Cached(5, -scale)).Digits(), scale};
  }

 private:
  const Decimal& Cached(std::uint32_t base, int exponent) {
    for (const Entry& e : cache_) {
      if (e.base == base && e.exponent == exponent) return e.power;
    }
    cache_.push_back({base, exponent, Power(base, exponent)});
    return cache_.back().power;
  }
  struct Entry {
    std::uint32_t base;
    int exponent;
    Decimal power;
  };
  std::vector<Entry> cache_;
};

// Adds one unit in the last place of a digit string ("199" -> "200",
// "99" -> "100").
std::string Increment(std::string digits) {
  std::size_t i = digits.size();
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i == 0) return "1" + digits;
  ++digits[i - 1];
  return digits;
}

// Subtracts one unit in the last place; the digits are not all zero.
std::string Decrement(std::string digits) {
  std::size_t i = digits.size();
  while (digits[i - 1] == '0') digits[--i] = '9';
  --digits[i - 1];
  return digits;
}

class Corpus {
 public:
  explicit Corpus(std::uint64_t seed) : random_(seed) {}

  std::string Line() {
    separator_ = random_.OneIn(2) ? '.' : ',';
    // Weights per ten thousand. Texts of thousands of digits, and values far
    // from 1 whose plain form runs to thousands of digits, are kept to a few
    // per cent, so that six runs over the corpus stay quick.
    const std::uint64_t shape = random_.Below(10000);
    if (shape < 3200) return Ordinary();
    if (shape < 3300) return WideExponent();
    if (shape < 3380) return LongMantissa();
    if (shape < 3520) return DenormalEdge();  // short plain forms: all give "0"
    if (shape < 3600) return OverflowEdge();
    if (shape < 5100) return DecimalHalf();
    if (shape < 6600) return NearBinaryHalf();
    if (shape < 8500) return NearMiss();
    if (shape < 9600) return RandomBytes();
    return Structural();
  }

 private:
  std::string Sign() {
    switch (random_.Below(8)) {
      case 0: case 1: return "-";
      case 2: return "+";
      default: return "";
    }
  }
  std::string Digits(int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) digits += random_.Digit();
    return digits;
  }
  std::string ExponentMarker() { return random_.OneIn(2) ? "e" : "E"; }
  // The exponent as written: sometimes a plus sign, sometimes leading zeros.
  std::string ExponentText(int exponent) {
    std::string text = ExponentMarker();
    if (exponent < 0) text += '-';
    else if (random_.OneIn(4)) text += '+';
    if (random_.OneIn(10)) text += std::string(random_.Length(1, 30), '0');
    return text + std::to_string(std::abs(exponent));
  }
  // digits * 10^exponent written in one of the usual ways: with the separator
  // after the first digit and the exponent adjusted, with the separator at
  // the place the value needs when that is near, or as digits and exponent.
  std::string Write(const Exact& value) {
    const std::string& d = value.digits;
    const int size = static_cast<int>(d.size());
    switch (random_.Below(3)) {
      case 0: {
        const std::string tail = size > 1 || random_.OneIn(2) ? separator_ + d.substr(1) : "";
        return Sign() + d.substr(0, 1) + tail + ExponentText(value.exponent + size - 1);
      }
      case 1:
        if (value.exponent >= 0 && value.exponent < 40) return Sign() + d + std::string(value.exponent, '0');
        if (value.exponent < 0 && value.exponent > -size) {
          return Sign() + d.substr(0, size + value.exponent) + separator_ + d.substr(size + value.exponent);
        }
        if (value.exponent < 0 && value.exponent > -size - 40) {
          return Sign() + "0" + separator_ + std::string(-value.exponent - size, '0') + d;
        }
        [[fallthrough]];
      default:
        return Sign() + d + ExponentText(value.exponent);
    }
  }
  // A digit string of the given length whose first digit is not zero.
  std::string Significant(int count) { return std::string(1, random_.NonZeroDigit()) + Digits(count - 1); }

  // Up to 20 digits, the separator anywhere or nowhere, a small exponent or none.
  std::string Ordinary() {
    std::string text = Sign();
    const int integers = random_.Between(0, 12);
    const int fraction = random_.Between(0, 10);
    text += Digits(integers);
    if (fraction > 0 || random_.OneIn(4)) text += separator_ + Digits(fraction);
    if (integers + fraction == 0) text += random_.Digit();
    if (random_.OneIn(3)) text += ExponentText(random_.Between(-30, 30));
    return text;
  }

  // Short digits anywhere in the whole exponent range and just past it.
  std::string WideExponent() {
    return Write({Significant(random_.Length(1, 21)), random_.Between(-4990, 4960)});
  }

  // Mantissas from 21 to thousands of digits, at every scale.
  std::string LongMantissa() {
    const int size = random_.Length(21, 6000);
    std::string d = Significant(size);
    if (random_.OneIn(4)) std::fill(d.begin() + random_.Between(1, size), d.end(), random_.OneIn(2) ? '0' : '9');
    const int exponent = random_.OneIn(3) ? random_.Between(-4950 - size, 4932 - size) : random_.Between(-size - 20, 20);
    return Write({d, exponent});
  }

  // Values from e-4930 down below the smallest denormal (~3.645e-4951).
  std::string DenormalEdge() {
    const int size = random_.OneIn(8) ? random_.Length(20, 3000) : random_.Between(1, 22);
    std::string d = Significant(size);
    int magnitude = random_.Between(-4975, -4930);
    if (random_.OneIn(3)) {  // the digits of an edge, near its place
      const Edge& edge = random_.Pick(LowEdges());
      d = edge.digits.substr(0, size);
      magnitude = edge.magnitude + random_.Between(-1, 1);
    }
    if (random_.OneIn(4)) d[0] = random_.OneIn(2) ? '1' : '3';
    return Write({d, magnitude - size + 1});
  }

  // Around the largest finite value (~1.18973e4932) and mantissas that grow
  // past it while their digits are still being read.
  std::string OverflowEdge() {
    switch (random_.Below(6)) {
      case 0: return Sign() + (random_.OneIn(2) ? "1" + std::string(1, separator_) + "18" : "1" + std::string(1, separator_) + "19") + ExponentText(4932);
      case 1: {  // the largest value's digits, a tail changed
        std::string d = Largest().substr(0, random_.Between(2, 40));
        d[d.size() - 1 - random_.Below(std::min<std::size_t>(d.size() - 1, 3))] = random_.Digit();
        return Write({d, 4933 - static_cast<int>(d.size())});
      }
      case 2: {  // an integer of 4932 to 4934 digits, no exponent
        const int size = random_.Between(4932, 4934);
        std::string d = random_.OneIn(2) ? Largest().substr(0, std::min<int>(size, 40)) : Significant(1);
        d += Digits(size - static_cast<int>(d.size()));
        return Sign() + d;
      }
      case 3: {  // too many integer digits, pulled back by the exponent
        const int size = random_.Between(4900, 6000);
        return Sign() + Significant(size) + ExponentText(-random_.Between(0, 1200));
      }
      case 4:  // thousands of leading zeros before a large value
        return Sign() + std::string(random_.Length(1, 3000), '0') + Significant(random_.Between(1, 20)) + ExponentText(random_.Between(4900, 4940));
      default:
        return Write({Significant(random_.Between(1, 25)), random_.Between(4900, 4940)});
    }
  }

  // Fifteen digits and what decides their rounding at the sixteenth.
  std::string DecimalHalf() {
    std::string d = random_.OneIn(6) ? std::string(15, '9') : Significant(15);
    if (random_.OneIn(8)) d = d.substr(0, 1) + std::string(14, random_.OneIn(2) ? '0' : '9');
    static const std::vector<std::string> tails = {
        "5", "50", "5000000", "49", "4999999999", "4999999999999999999999", "50000000000000000001",
        "51", "4", "6", "0", "9", "45", "55", "500000000000000000000000000000000001"};
    std::string tail = random_.Pick(tails);
    if (random_.OneIn(20)) tail = "5" + std::string(random_.Length(1, 3000), '0') + (random_.OneIn(2) ? "1" : "");
    d += tail;
    while (d.size() > 1 && d.back() == '0' && random_.OneIn(2)) d.pop_back();
    // Around the switches between fixed and exponent forms, mostly.
    const int magnitude = random_.OneIn(20) ? random_.Between(-4951, 4931) : random_.Between(-8, 20);
    return Write({d, magnitude - static_cast<int>(d.size()) + 1});
  }

  // The exact half between two neighbouring 80-bit values, or just off it.
  std::string NearBinaryHalf() {
    static const std::vector<unsigned> fields = [] {
      std::vector<unsigned> f = {0, 1, 2, 3, 63, 64, 65, 16382, 16383, 16384, 16445, 16446, 16447,
                                 16383 + 40, 16383 + 62, 16383 + 63, 16383 + 64, 16383 + 70,
                                 16383 - 20, 16383 - 50, 16383 - 3000, 16383 + 3000, 32765, 32766};
      Random pool(7);
      for (int i = 0; i < 24; ++i) f.push_back(static_cast<unsigned>(pool.Between(1, 32766)));
      return f;
    }();
    // Mostly near 1, where the halves have few digits; the whole range too.
    const unsigned field = random_.OneIn(15) ? random_.Pick(fields) : static_cast<unsigned>(16383 + random_.Between(-70, 70));
    std::uint64_t m = random_.Bits();
    if (field == 0) m >>= random_.Between(1, 64);  // denormals: the leading bit clear
    else m |= std::uint64_t{1} << 63;
    if (random_.OneIn(6)) m = (m >> 40 << 40) | (random_.OneIn(2) ? 0 : (std::uint64_t{1} << 40) - 1);
    Exact half = halves_.Half(field, m);
    std::string& d = half.digits;
    const int size = static_cast<int>(d.size());
    // Cut to a length the parse rounds at, from 17 digits to the exact half.
    const int keep = std::min(size, random_.OneIn(40) ? random_.Length(40, 6000) : random_.Between(17, 45));
    half.exponent += size - keep;
    d.resize(keep);
    switch (random_.Below(4)) {
      case 0: break;  // exact when nothing was cut, just below the half otherwise
      case 1: d = Increment(d); break;
      case 2: d = Decrement(d); break;
      default: {
        const std::string more = std::string(random_.Length(1, 200), '0') + (random_.OneIn(2) ? "1" : "");
        d += more;
        half.exponent -= static_cast<int>(more.size());
      }
    }
    while (d.size() > 1 && d[0] == '0') d.erase(0, 1);
    return Write(half);
  }

  // A number with one thing wrong, or one thing that looks wrong and is not.
  std::string NearMiss() {
    std::string text = Ordinary();
    const std::size_t at = random_.Below(text.size() + 1);
    switch (random_.Below(16)) {
      case 0: if (!text.empty()) text[random_.Below(text.size())] = random_.Byte(); return text;
      case 1: return text.insert(at, " ");
      case 2: return text.insert(at, "\t");
      case 3: return std::string(random_.Length(1, 40), ' ') + text + std::string(random_.Between(0, 40), ' ');
      case 4: return (random_.OneIn(2) ? "\t" : "") + text + (random_.OneIn(2) ? "\t" : "\r");
      case 5: return std::string(random_.OneIn(2) ? "-" : "+") + (random_.OneIn(2) ? "-" : "+") + text;
      case 6: return text + random_.Pick(std::vector<std::string>{"e", "E", "e+", "e-", "E-", "e+-1", "e--1", "ee1", "e 1", "e1 e1"});
      case 7: return text.insert(at, std::string(1, random_.OneIn(2) ? separator_ : (separator_ == '.' ? ',' : '.')));
      case 8: {
        static const std::vector<int> exponents = {4931, 4932, 4933, 4950, 4951, 4952, 4999, 5000, 5001, 9999, 99999, 2147483647};
        const int e = random_.Pick(exponents);
        return Sign() + random_.NonZeroDigit() + ExponentText(random_.OneIn(2) ? e : -e);
      }
      case 9: return Sign() + Significant(random_.Between(1, 5)) + ExponentMarker() + (random_.OneIn(2) ? "-" : "") +
                     std::string(random_.OneIn(20) ? random_.Length(1, 5000) : random_.Between(1, 8), '0') + std::to_string(random_.Between(0, 5100));
      case 10: if (!text.empty()) text.erase(random_.Below(text.size()), 1); return text;
      case 11: if (!text.empty()) { const std::size_t i = random_.Below(text.size()); text.insert(i, 1, text[i]); } return text;
      case 12: return random_.Pick(std::vector<std::string>{"inf", "-inf", "nan", "NaN", "Infinity", "0x1p3", "0X10", "1_000", "1'000", "\xD9\xA1", "\xEF\xBC\x91", "\xC2\xA0" "1", "1\xC2\xA0"});
      case 13: return text.insert(at, std::string(1, '\0'));
      case 14: return text + ExponentText(random_.Between(-99, 99)) + (random_.OneIn(2) ? ExponentMarker() + "1" : std::string(1, separator_) + "5");
      default: return Sign() + std::string(1, separator_) + ExponentText(random_.Between(-5, 5));
    }
  }

  std::string RandomBytes() {
    const int size = random_.OneIn(2000) ? random_.Between(4000, 4200) : random_.Length(1, 100);
    std::string text;
    const bool digitsAndMarks = random_.OneIn(2);
    static const std::string marks = "0123456789.,eE+- ";
    for (int i = 0; i < size; ++i) text += digitsAndMarks ? marks[random_.Below(marks.size())] : random_.Byte();
    return text;
  }

  // Zeros, lone signs and separators, and rejected texts around the length
  // where the message changes (counted in characters, not bytes).
  std::string Structural() {
    const std::uint64_t pick = random_.Below(100);
    if (pick < 40) {
      return random_.Pick(std::vector<std::string>{"", " ", "-", "+", ".", ",", "-.", "+,", "e", "E5", "0", "-0", "0e0",
                                                   "-0e-0", "00", "0.0", "0,0", "-0.000", "0e5000", "0e-5000"});
    }
    if (pick < 70) return Sign() + std::to_string(random_.Bits()) + (random_.OneIn(2) ? std::string(1, separator_) : "");
    if (pick < 90) {
      return std::string(random_.Between(0, 3), ' ') + Sign() + random_.NonZeroDigit() + separator_ +
             Digits(random_.Between(0, 30)) + ExponentText(random_.Between(-40, 40)) + std::string(random_.Between(0, 3), ' ');
    }
    // The rest run to thousands of characters.
    switch (random_.Below(5)) {
      case 0: {  // only zeros, the exponent anything
        std::string text = Sign() + std::string(random_.Length(1, 5000), '0');
        if (random_.OneIn(2)) text += separator_ + std::string(random_.Length(0, 5000), '0');
        if (random_.OneIn(2)) text += ExponentText(random_.Between(-5000, 5000));
        return text;
      }
      case 1: return Sign() + "0" + separator_ + std::string(random_.Length(1, 5000), '0') + Significant(random_.Between(1, 20));
      case 2: return Sign() + Significant(random_.Between(1, 20)) + std::string(random_.Length(1, 5000), '0') + (random_.OneIn(2) ? std::string(1, separator_) : "");
      case 3: {  // rejected, 4055 to 4061 characters, some of them two or three bytes
        std::string text;
        const int characters = random_.Between(4055, 4061);
        for (int i = 0; i < characters; ++i) {
          switch (random_.Below(4)) {
            case 0: text += "\xC3\xA9"; break;
            case 1: text += "\xE2\x82\xAC"; break;
            default: text += random_.Digit();
          }
        }
        return text;
      }
      default: return std::string(random_.Between(4055, 4061), random_.NonZeroDigit()) + "x";
    }
  }


  // Digits of the smallest denormal 2^-16445, of twice it, and of the
  // smallest normal value 2^-16382, each 5^k * 10^-k; and of the largest
  // finite value, (2^64 - 1) * 2^16320. Their edges are cut from them.
  struct Edge {
    std::string digits;
    int magnitude;  // the decimal exponent of the first digit
  };
  static const std::vector<Edge>& LowEdges() {
    static const std::vector<Edge> edges = {
        {Power(5, 16445).Digits(), -4951}, {Power(5, 16444).Digits(), -4951}, {Power(5, 16382).Digits(), -4932}};
    return edges;
  }
  static const std::string& Largest() {
    static const std::string digits = (Decimal(~std::uint64_t{0}) * Power(2, 16320)).Digits();
    return digits;
  }

  Random random_;
  BinaryHalves halves_;
  char separator_ = '.';
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: make-corpus FILE [LINES]\n", stderr);
    return 2;
  }
  const long lines = argc == 3 ? std::atol(argv[2]) : 1000000;
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  Corpus corpus(20240611);
  for (long i = 0; i < lines; ++i) {
    std::string line = corpus.Line();
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), out);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
