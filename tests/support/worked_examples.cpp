/*
 * Builds one fixed table of number texts with their expected results, and hands the same table to
 * whoever asks. A row gives a label, the input text, the decimal separator in force, the exact
 * extended value the text must parse to, and then that value written in the general and in the
 * plain form. The rows are made on the first request and kept unchanged afterwards. The value
 * column is compared with rounding in mind: several rows expect what the step-by-step scaling
 * gives, which can lie a unit away from the nearest value, so a correctly rounded result is not a
 * substitute there.
 */
#include "worked_examples.h"

#include "extended_values.h"

namespace vexotest {
namespace {

// Spells out long runs of zeros by their count, so that a row's arithmetic can be checked. A value
// with 15 digits and exponent 4932 has 14 digits after its first, which leaves 4932 - 14 = 4918
// zeros to append. Below one the count is one less than the exponent: 1E-300 has its 1 in the
// 300th place, so 299 zeros stand between the point and it. A count of 0 gives an empty string.
// The parentheses matter: with braces the compiler would prefer the list of characters and reject
// the count as a narrowing conversion.
std::string Zeros(std::size_t count) { return std::string(count, '0'); }

std::vector<WorkedExample> MakeWorkedExamples() {
  // The bits of a double's value, for the values a double holds exactly.
  const auto value = FromDouble;
  // The columns go by position, and the last two are both texts, so swapping them would still
  // compile. They follow from the value, not from the input: 1234567890123456 is cut to 15 digits
  // as 1.23456789012346E15, and the plain form moves the point of those digits, giving
  // 1234567890123460. Negative zero and the smallest denormal are both written 0, so only the
  // value column tells them from zero. For the deep scalings, count the digits after the point:
  // 119 zeros and a 1 are 120 digits, and with e-4999 the scale exponent is -4999 - 120 = -5119.
  return {
      // --- The syntax: every shape the parse accepts -------------------------
      {"digits, a point and digits", "1.5", '.', value(1.5), "1.5", "1.5"},
      {"blanks around a signed number", "  -1.5  ", '.', value(-1.5), "-1.5", "-1.5"},
      {"a plus sign", "+7", '.', value(7), "7", "7"},
      {"leading zeros", "00012", '.', value(12), "12", "12"},
      {"a point after the digits", "5.", '.', value(5), "5", "5"},
      {"a point before the digits", ".5", '.', value(0.5), "0.5", "0.5"},
      {"a point alone is zero", ".", '.', kZero, "0", "0"},
      {"a point alone after a plus sign", "+.", '.', kZero, "0", "0"},
      {"a point alone after a minus sign is negative zero", "-.", '.', kNegativeZero, "0", "0"},
      {"negative zero, written without its sign", "-0", '.', kNegativeZero, "0", "0"},
      {"an exponent mark without digits is 10^0", "1e", '.', kOne, "1", "1"},
      {"the same with an upper-case mark and a plus sign", "1E+", '.', kOne, "1", "1"},
      {"the same with a minus sign", "1e-", '.', kOne, "1", "1"},
      {"a point before the exponent", "1.e3", '.', value(1000), "1000", "1000"},
      {"an exponent after a point without digits: zero", ".e3", '.', kZero, "0", "0"},
      {"the same after a minus sign: negative zero", "-.e3", '.', kNegativeZero, "0", "0"},
      {"an upper-case exponent mark", "2E3", '.', value(2000), "2000", "2000"},
      {"an exponent with a plus sign", "2e+3", '.', value(2000), "2000", "2000"},
      {"a negative exponent", "25e-1", '.', value(2.5), "2.5", "2.5"},
      {"leading zeros in the exponent", "1e0004", '.', value(10000), "10000", "10000"},
      {"leading zeros of the exponent never count towards its digit limit", "1e000000000000000000000000000003", '.',
       value(1000), "1000", "1000"},
      {"10^-4999, its exponent with a leading zero: underflow to zero, no error", "1e-04999", '.', kZero, "0", "0"},
      {"zero times 10^4999", "0e4999", '.', kZero, "0", "0"},
      {"48 zeros after the point, times 10^4999", "0." + Zeros(48) + "e4999", '.', kZero, "0", "0"},
      {"nine digits", "123456789", '.', value(123456789), "123456789", "123456789"},
      {"a comma as the separator", "1,5", ',', value(1.5), "1,5", "1,5"},
      {"a comma before the digits, after a minus sign", "-,5", ',', value(-0.5), "-0,5", "-0,5"},
      {"a comma alone is zero", ",", ',', kZero, "0", "0"},
      {"blanks and an exponent around a comma", "  1,25e2 ", ',', value(125), "125", "125"},
      {"digits alone with the comma as separator", "7", ',', value(7), "7", "7"},

      // --- The general form: its notations, the 15-digit rounding and its carries
      {"zero", "0", '.', kZero, "0", "0"},
      {"1E-4940, a denormal, is written 0", "1E-4940", '.', Bits(0x0000, 0x0000000663278E62), "0", "0"},
      {"one", "1", '.', kOne, "1", "1"},
      {"-1.5", "-1.5", '.', value(-1.5), "-1.5", "-1.5"},
      {"100: an integer has no point", "100", '.', value(100), "100", "100"},
      {"12.5", "12.5", '.', value(12.5), "12.5", "12.5"},
      // 21 digits land one unit below the value nearest 1/3, 2/3 and pi; the
      // general form of those nearest values is in general_text_table_test.
      {"1/3 to 21 digits: 15 digits, the 16th rounds down", "0.333333333333333333333", '.',
       Bits(0x3FFD, 0xAAAAAAAAAAAAAAAA), "0.333333333333333", "0.333333333333333"},
      {"2/3 to 21 digits: the 16th digit rounds up", "0.666666666666666666667", '.', Bits(0x3FFE, 0xAAAAAAAAAAAAAAAA),
       "0.666666666666667", "0.666666666666667"},
      {"pi to 21 digits", "3.14159265358979323846", '.', Bits(0x4000, 0xC90FDAA22168C234), "3.14159265358979",
       "3.14159265358979"},
      {"0.001", "0.001", '.', Bits(0x3FF5, 0x83126E978D4FDF3B), "0.001", "0.001"},
      {"0.0001: the smallest magnitude in fixed notation", "0.0001", '.', Bits(0x3FF1, 0xD1B71758E219652C), "0.0001",
       "0.0001"},
      {"0.00012345", "0.00012345", '.', Bits(0x3FF2, 0x81725B672EE3425A), "0.00012345", "0.00012345"},
      {"0.000123456789012345678: 15 significant digits after three zeros", "0.000123456789012345678", '.',
       Bits(0x3FF2, 0x81742DF0C05BA1FA), "0.000123456789012346", "0.000123456789012346"},
      {"0.00009999: below 0.0001, exponent notation", "0.00009999", '.', Bits(0x3FF1, 0xD1B1B8F5298D421D), "9.999E-5",
       "0.00009999"},
      {"1E-5", "1E-5", '.', Bits(0x3FEE, 0xA7C5AC471B478423), "1E-5", "0.00001"},
      {"1.5E-5", "1.5E-5", '.', Bits(0x3FEE, 0xFBA8826AA8EB4635), "1.5E-5", "0.000015"},
      {"-0.000015", "-0.000015", '.', Bits(0xBFEE, 0xFBA8826AA8EB4635), "-1.5E-5", "-0.000015"},
      {"0.000099999999999999995 rounds up to 0.0001, back in fixed notation", "0.000099999999999999995", '.',
       Bits(0x3FF1, 0xD1B71758E2196238), "0.0001", "0.0001"},
      {"123456789012345.6: the 16th digit rounds the integer up", "123456789012345.6", '.',
       Bits(0x402D, 0xE0910C1BBEF33333), "123456789012346", "123456789012346"},
      {"1E14", "1E14", '.', Bits(0x402D, 0xB5E620F480000000), "100000000000000", "100000000000000"},
      {"999999999999999: the largest integer in fixed notation", "999999999999999", '.',
       Bits(0x4030, 0xE35FA9319FFFC000), "999999999999999", "999999999999999"},
      {"999999999999999.4 rounds down", "999999999999999.4", '.', Bits(0x4030, 0xE35FA9319FFFD99A), "999999999999999",
       "999999999999999"},
      {"999999999999999.5: the rounding carries into the notation", "999999999999999.5", '.',
       Bits(0x4030, 0xE35FA9319FFFE000), "1E15", "1000000000000000"},
      {"1E15: the smallest magnitude in exponent notation", "1E15", '.', Bits(0x4030, 0xE35FA931A0000000), "1E15",
       "1000000000000000"},
      {"1234567890123456: 16 digits", "1234567890123456", '.', Bits(0x4031, 0x8C5AA79157580000),
       "1.23456789012346E15", "1234567890123460"},
      {"9999999999999995 carries into the exponent", "9999999999999995", '.', Bits(0x4034, 0x8E1BC9BF03FFEC00), "1E16",
       "10000000000000000"},
      {"123456789012345678", "123456789012345678", '.', Bits(0x4037, 0xDB4DA5D31879A700), "1.23456789012346E17",
       "123456789012346000"},
      {"0.1234567890123455: a 16th digit 5 rounds up", "0.1234567890123455", '.', Bits(0x3FFB, 0xFCD6E9BA37B291C1),
       "0.123456789012346", "0.123456789012346"},
      {"0.1234567890123454997: 18 digits, 0.123456789012345500, and then a 16th digit 5", "0.1234567890123454997", '.',
       Bits(0x3FFB, 0xFCD6E9BA37B29195), "0.123456789012346", "0.123456789012346"},
      {"1E300: three exponent digits", "1E300", '.', Bits(0x43E3, 0xBF21E44003ACDD2C), "1E300", "1" + Zeros(300)},
      {"1E-300", "1E-300", '.', Bits(0x3C1A, 0xAB70FE17C79AC6CB), "1E-300", "0." + Zeros(299) + "1"},
      {"-2.5E-300", "-2.5E-300", '.', Bits(0xBC1B, 0xD64D3D9DB981787E), "-2.5E-300", "-0." + Zeros(299) + "25"},
      {"9.99999999999E-206: twelve digits", "9.99999999999E-206", '.', Bits(0x3D56, 0x806BD97145A5AC95),
       "9.99999999999E-206", "0." + Zeros(205) + "999999999999"},
      {"0.5 with ','", "0,5", ',', value(0.5), "0,5", "0,5"},
      {"-0.000015 with ','", "-0,000015", ',', Bits(0xBFEE, 0xFBA8826AA8EB4635), "-1,5E-5", "-0,000015"},

      // --- The plain form: the general form's digits with the point moved ----
      {"42", "42", '.', value(42), "42", "42"},
      {"-0.5", "-0.5", '.', value(-0.5), "-0.5", "-0.5"},
      {"15 digits of pi", "3.14159265358979", '.', Bits(0x4000, 0xC90FDAA2216887DE), "3.14159265358979",
       "3.14159265358979"},
      {"-0.000123", "-0.000123", '.', Bits(0xBFF2, 0x80F98FA376922D95), "-0.000123", "-0.000123"},
      {"-1E-5: zeros after the point and a sign", "-1E-5", '.', Bits(0xBFEE, 0xA7C5AC471B478423), "-1E-5",
       "-0.00001"},
      {"-1.5E-5", "-1.5E-5", '.', Bits(0xBFEE, 0xFBA8826AA8EB4635), "-1.5E-5", "-0.000015"},
      {"9.999E-5", "9.999E-5", '.', Bits(0x3FF1, 0xD1B1B8F5298D421D), "9.999E-5", "0.00009999"},
      {"2.5E-7", "2.5E-7", '.', Bits(0x3FE9, 0x8637BD05AF6C69B6), "2.5E-7", "0.00000025"},
      {"1.23456789012346E-10: fifteen digits after nine zeros", "1.23456789012346E-10", '.',
       Bits(0x3FDE, 0x87BDFF2F129CBBC7), "1.23456789012346E-10", "0.000000000123456789012346"},
      {"-7.5E-30", "-7.5E-30", '.', Bits(0xBF9E, 0x981E39F7E833AC6F), "-7.5E-30", "-0.0000000000000000000000000000075"},
      {"-1E15", "-1E15", '.', Bits(0xC030, 0xE35FA931A0000000), "-1E15", "-1000000000000000"},
      {"1E16", "1E16", '.', Bits(0x4034, 0x8E1BC9BF04000000), "1E16", "10000000000000000"},
      {"1.5E20: zeros after the digits", "1.5E20", '.', Bits(0x4042, 0x821AB0D441498000), "1.5E20",
       "150000000000000000000"},
      {"-1.5E20", "-1.5E20", '.', Bits(0xC042, 0x821AB0D441498000), "-1.5E20", "-150000000000000000000"},
      {"1.23456789012345E15: the last digit becomes the tens", "1.23456789012345E15", '.',
       Bits(0x4031, 0x8C5AA79157574000), "1.23456789012345E15", "1234567890123450"},
      {"1.23456789012346E17", "1.23456789012346E17", '.', Bits(0x4037, 0xDB4DA5D3187A4800), "1.23456789012346E17",
       "123456789012346000"},
      {"-1.23456789012346E17", "-1.23456789012346E17", '.', Bits(0xC037, 0xDB4DA5D3187A4800), "-1.23456789012346E17",
       "-123456789012346000"},
      {"9.87654321E25", "9.87654321E25", '.', Bits(0x4055, 0xA364C99ADC9FC979), "9.87654321E25",
       "98765432100000000000000000"},
      {"1.18973149535723E4932: 4918 zeros after the digits", "1.18973149535723E4932", '.',
       Bits(0x7FFE, 0xFFFFFFFFFFFF9518), "1.18973149535723E4932", "118973149535723" + Zeros(4918)},
      {"-1,5E-5: the comma is the plain form's point too", "-1,5E-5", ',', Bits(0xBFEE, 0xFBA8826AA8EB4635),
       "-1,5E-5", "-0,000015"},
      {"1E-5 with ','", "1E-5", ',', Bits(0x3FEE, 0xA7C5AC471B478423), "1E-5", "0,00001"},
      {"1,5E20", "1,5E20", ',', Bits(0x4042, 0x821AB0D441498000), "1,5E20", "150000000000000000000"},
      {"1,23456789012345E15", "1,23456789012345E15", ',', Bits(0x4031, 0x8C5AA79157574000), "1,23456789012345E15",
       "1234567890123450"},

      // --- The parse at the ends of the range ---------------------------------
      {"1e4932: about 1.00000000000000000001e4932, four exponent digits", "1e4932", '.',
       Bits(0x7FFE, 0xD72CB2A95C7EF6CD), "1E4932", "1" + Zeros(4932)},
      {"1.18e4932: about 1.17999999999999999994e4932", "1.18e4932", '.', Bits(0x7FFE, 0xFDE7F18A68067524), "1.18E4932",
       "118" + Zeros(4930)},
      {"the largest finite value to 21 digits lands 3 units below it", "1.18973149535723176502e4932", '.',
       Bits(0x7FFE, 0xFFFFFFFFFFFFFFFC), "1.18973149535723E4932", "118973149535723" + Zeros(4918)},
      {"a little above that reaches the largest finite value", "1.18973149535723176505e4932", '.', kLargestFinite,
       "1.18973149535723E4932", "118973149535723" + Zeros(4918)},
      {"the smallest normal value to 21 digits", "3.36210314311209350626e-4932", '.', kSmallestNormal,
       "3.36210314311209E-4932", "0." + Zeros(4931) + "336210314311209"},
      {"4e-4951: the smallest denormal", "4e-4951", '.', kSmallestDenormal, "0", "0"},
      {"-4e-4951: its negative", "-4e-4951", '.', Negated(kSmallestDenormal), "0", "0"},
      {"1e-4951: below half the smallest denormal", "1e-4951", '.', kZero, "0", "0"},
      {"-1e-4951: negative zero", "-1e-4951", '.', kNegativeZero, "0", "0"},
      {"scale exponent -5119: the deepest table scaling underflows to zero", "0." + Zeros(119) + "1e-4999", '.', kZero,
       "0", "0"},

      // --- The parse's rounded steps ------------------------------------------
      // 1 x 10 rounded, then x (10^32 rounded), rounded: one unit above the
      // value nearest 10^33 (parse_value_test).
      {"1e33: 10 times 10^32, each rounded", "1e33", '.', Bits(0x406C, 0xC5371912364CE306), "1E33", "1" + Zeros(33)},
      // 10^16 x 10^384: one unit below the value nearest 10^400.
      {"1e400: 10^16 times 10^384, each rounded", "1e400", '.', Bits(0x452F, 0xDA763FC8CB9FF9E5), "1E400",
       "1" + Zeros(400)},
      // The accumulator is exact up to 19 digits and rounds at every step after.
      {"19 nines: exact", "9999999999999999999", '.', Bits(0x403E, 0x8AC7230489E7FFFF), "1E19", "1" + Zeros(19)},
      {"2^64 - 1: still exact", "18446744073709551615", '.', Bits(0x403E, 0xFFFFFFFFFFFFFFFF), "1.84467440737096E19",
       "18446744073709600000"},
      {"2^64 + 1: a tie, to even", "18446744073709551617", '.', Bits(0x403F, 0x8000000000000000), "1.84467440737096E19",
       "18446744073709600000"},
      {"2^64 + 3: a tie, to even", "18446744073709551619", '.', Bits(0x403F, 0x8000000000000002), "1.84467440737096E19",
       "18446744073709600000"},
      {"12345678901234567890123: about 1.23456789012345678899e22", "12345678901234567890123", '.',
       Bits(0x4048, 0xA750AD939D9C5091), "1.23456789012346E22", "12345678901234600000000"},

      // --- Texts thousands of digits long -------------------------------------
      {"1 and 4932 zeros: about 1.00000000000000000001e4932", "1" + Zeros(4932), '.', Bits(0x7FFE, 0xD72CB2A95C7EF6CD),
       "1E4932", "1" + Zeros(4932)},
      {"1 and 4931 zeros scaled back by e-4999", "1" + Zeros(4931) + "e-4999", '.', Bits(0x3F1D, 0x8A08F0F8BF0F156B),
       "1E-68", "0." + Zeros(67) + "1"},
      {"0. and 121 zeros and 1e-4999: scale exponent -5121", "0." + Zeros(121) + "1e-4999", '.', kZero, "0", "0"},
      {"-0. and 121 zeros and 1e-4999: negative zero", "-0." + Zeros(121) + "1e-4999", '.', kNegativeZero, "0", "0"},
      {"0. and 4900 zeros and 220 ones: scale exponent -5120", "0." + Zeros(4900) + std::string(220, '1'), '.', kZero,
       "0", "0"},
      {"0. and 10000 zeros: scale exponent -10000", "0." + Zeros(10000), '.', kZero, "0", "0"},
      {"0. and 10000 zeros and 1e4999: scale exponent -5002", "0." + Zeros(10000) + "1e4999", '.', kZero, "0", "0"},
  };
}

}  // namespace

// Gives callers a read-only view of the one table, so a test of the parse and a test of either
// written form can walk the same rows and cannot drift apart in what they expect. The separator
// differs from row to row, and nothing here sets it: a caller has to put the row's own separator
// in force before it parses or writes, or "1,5" is read under the wrong one. The rows keep their
// order for the whole run, so an index names the same example at each call.
const std::vector<WorkedExample>& WorkedExamples() {
  // Being local and static, the table is built when control first reaches this line, not at
  // program start, so a caller that runs during another file's static initialization still gets a
  // filled table. The language lets one thread build it while others wait here. If building
  // throws, for instance for lack of memory, the table counts as not yet built and the next call
  // tries again. The returned vector becomes rows directly, without a copy of the texts, some of
  // which are thousands of characters long.
  static const std::vector<WorkedExample> rows = MakeWorkedExamples();
  // Returned by reference, so a call after the first costs next to nothing. The reference, and
  // pointers to the rows, stay valid until static objects are destroyed at exit, since the vector
  // is const and cannot grow or move its elements. A caller that stores the result in a plain
  // vector, not in a reference, copies all the long texts.
  return rows;
}

}  // namespace vexotest
