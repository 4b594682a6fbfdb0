// Writes the input of the vexo-cli throughput run: mixed number texts, one per
// line, the same every time (fixed seed). Usage: make-cli-lines [COUNT] > FILE
// With a RECORDS file, as in make-cli-lines COUNT RECORDS > FILE, only the
// texts that are numbers are written, COUNT of them, and RECORDS gets each
// one's value as a le10 record, for the run that sets --binary le10 against
// the same values as decimal lines.
//
// The mix leans towards what people type: short decimals and 15-digit general
// forms, with some exponent forms, long integers and long digit strings, a few
// values from the far ends of the range (long plain forms) and a few rejects.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "numtext/byte_layout.h"
#include "numtext/parse.h"

namespace {

std::mt19937_64 engine{0x434C494C494E4553};  // "CLILINES"

int Between(int low, int high) {
  return low + static_cast<int>(engine() % static_cast<std::uint64_t>(high - low + 1));
}

void AppendDigits(std::string& line, int count) {
  line += static_cast<char>('1' + Between(0, 8));
  for (int i = 1; i < count; ++i) line += static_cast<char>('0' + Between(0, 9));
}

long double RandomValue(int lowBinaryExponent, int highBinaryExponent) {
  long double x = static_cast<long double>(engine() | (std::uint64_t{1} << 63)) / 0x1p63L;
  x = std::ldexp(x, Between(lowBinaryExponent, highBinaryExponent));
  return (engine() & 1) != 0 ? -x : x;
}

void AppendPrinted(std::string& line, long double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15LG", x);
  line += buffer;
}

std::string MakeLine() {
  std::string line;
  const int kind = Between(0, 99);
  if (kind < 40) {  // typed decimal
    if (Between(0, 3) == 0) line += '-';
    const int digits = Between(1, 10);
    AppendDigits(line, digits);
    if (digits > 1 && Between(0, 1) == 0) line.insert(line.size() - Between(1, digits - 1), 1, '.');
  } else if (kind < 65) {  // 15-digit general form of a moderate value
    AppendPrinted(line, RandomValue(-60, 60));
  } else if (kind < 80) {  // exponent form with a small exponent
    if (Between(0, 1) == 0) line += '-';
    AppendDigits(line, 1);
    line += '.';
    AppendDigits(line, Between(1, 14));
    line += 'E' + std::to_string(Between(-10, 20));
  } else if (kind < 90) {  // integer up to 19 digits
    AppendDigits(line, Between(1, 19));
  } else if (kind < 95) {  // long digit string
    AppendDigits(line, Between(25, 40));
    line.insert(static_cast<std::size_t>(Between(1, 20)), 1, '.');
  } else if (kind < 98) {  // anywhere in the range
    AppendPrinted(line, RandomValue(-16000, 16000));
  } else if (kind < 99) {  // blanks around
    line = "  " + std::to_string(Between(0, 99999)) + ".5 ";
  } else {  // rejected
    static const char* const kRejects[] = {"abc", "1,5", "1e5000", "--1", "1.5.", "0x10"};
    line = kRejects[Between(0, 5)];
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000000;
  std::FILE* records = nullptr;
  if (argc > 2 && (records = std::fopen(argv[2], "wb")) == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  std::string out;
  std::string recordBytes;
  for (long i = 0; i < count;) {
    const std::string line = MakeLine();
    if (records != nullptr) {
      const numtext::ParseResult parsed = numtext::TryParseFloatText(line, '.');
      if (!parsed.ok()) continue;
      std::byte record[10];
      numtext::WriteRecord(parsed.value, numtext::ByteLayout::kLe10, record);
      recordBytes.append(reinterpret_cast<const char*>(record), sizeof record);
    }
    out += line;
    out += '\n';
    ++i;
    if (out.size() > (1 << 16)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (records != nullptr) {
    std::fwrite(recordBytes.data(), 1, recordBytes.size(), records);
    if (std::fclose(records) != 0) return 1;
  }
  return 0;
}
