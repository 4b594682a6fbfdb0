/*
 * Rewrites a general-form text as a plain one by editing its characters, without converting the
 * mantissa to a number. The exponent is read first, then the mantissa is padded with zeros, its
 * point moved and its ends trimmed.
 */
#include "expand_general_text.h"

#include <charconv>
#include <cstddef>

#include "numtext/exceptions.h"

namespace vexotest {
namespace {

int ExponentValue(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || digits.front() == '+' || error != std::errc() || end != digits.data() + digits.size())
    throw numtext::EConvertError("'" + std::string(text) + "' is not a valid integer value");
  return value;
}

// The text steps one by one, for texts of any shape.
std::string ExpandByTextSteps(std::string_view mantissa, long long e, char point) {
  // The new point goes in front of everything, which allows for one digit before the old one:
  // 1.5E-5 gets 4 zeros, 00001.5, and ends as 0.000015.
  const std::size_t zeros = e < 0 ? static_cast<std::size_t>(-e - 1) : 0;
  std::string t;
  t.reserve(zeros + mantissa.size() + (e > 0 ? static_cast<std::size_t>(e) : 0) + 3);
  t.assign(zeros, '0');
  t += mantissa;
  const std::size_t q = t.find(point);
  const bool hadPoint = q != std::string::npos;
  if (hadPoint) t.erase(q, 1);
  if (e < 0) {
    t.insert(t.begin(), point);
  } else {
    // Characters that stand before the new point.
    const std::size_t before = (hadPoint ? q : t.size()) + static_cast<std::size_t>(e);
    // For 1.5E3 before is 1 + 3 = 4, so 15 grows to 1500. The point then follows those zeros and
    // shields them from the trimming.
    if (t.size() < before) t.append(before - t.size(), '0');
    t.insert(t.begin() + static_cast<std::ptrdiff_t>(before), point);
  }
  while (!t.empty() && t.back() == '0') t.pop_back();
  if (!t.empty() && t.back() == point) t.pop_back();
  if (!t.empty() && t.front() == point) t.insert(t.begin(), '0');
  // Padding leaves a minus inside the text, as in 0.0000-15. The search starts at 1 because a
  // minus in front is already in place.
  const std::size_t minus = t.find('-', 1);
  if (minus != std::string::npos) {
    t.erase(minus, 1);
    t.insert(t.begin(), '-');
  }
  return t;
}

}  // namespace

std::string ExpandGeneralText(std::string_view general, char point) {
  const std::size_t ePos = general.find('E');
  if (ePos == std::string_view::npos) return std::string(general);
  return ExpandByTextSteps(general.substr(0, ePos), ExponentValue(general.substr(ePos + 1)), point);
}

}  // namespace vexotest
