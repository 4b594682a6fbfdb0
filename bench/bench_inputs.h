#pragma once
// The fixed inputs every side of a comparison runs on. They are made from a
// fixed seed, so every run and every machine measures the same values and texts.
#include <string>
#include <vector>

namespace vexobench {

struct BenchInputs {
  // Normal values with the binary exponent spread evenly over the whole range.
  std::vector<long double> values;
  // Normal values with decimal exponents from about -20 to 20, as typed numbers have.
  std::vector<long double> moderateValues;
  // Values whose general form has an exponent of -10..-5 or 15..20.
  std::vector<long double> smallExponentValues;

  // Texts of at most 20 characters, of the spread values and of the moderate ones.
  std::vector<std::string> shortTexts;
  std::vector<std::string> shortModerateTexts;
  // Texts of 40 significant digits, of the spread values and of the moderate ones.
  std::vector<std::string> fortyDigitTexts;
  std::vector<std::string> fortyDigitModerateTexts;
  // Texts of 5,000 digits, 4,900 of them significant.
  std::vector<std::string> longTexts;

  // Values of every length of hex float: spread and moderate ones, ones with
  // a few significant bits, denormals; and their hex float texts.
  std::vector<long double> hexFloatValues;
  std::vector<std::string> hexFloatTexts;
};

// Builds the inputs; every text is one that all the compared parsers accept
// with a finite value.
BenchInputs MakeBenchInputs();

}  // namespace vexobench
