// Conversions on several threads at once while another thread keeps changing
// the process's decimal separator, as the window's settings reload does: the
// conversions never read the process's separator, and a caller that reads it
// for each conversion sees one whole byte, the old or the new.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "numtext/exceptions.h"
#include "numtext/format_settings.h"
#include "numtext/general_text.h"
#include "numtext/parse.h"
#include "numtext/plain_text.h"
#include "scoped_separator.h"

namespace {

struct Conversion {
  bool accepted = false;
  numtext::Extended value{};
  std::string general;
  std::string plain;

  bool operator==(const Conversion&) const = default;
};

Conversion Convert(const std::string& text, char separator) {
  Conversion result;
  const numtext::ParseResult parsed = numtext::TryParseFloatText(text, separator);
  result.accepted = parsed.ok();
  result.value = parsed.value;
  if (result.accepted) {
    result.general = numtext::FloatToGeneralText(result.value, separator).str();
    result.plain = numtext::FloatToPlainText(result.value, separator).str();
  }
  return result;
}

struct Input {
  std::string text;
  char separator;
};

// Short and long mantissas, both ends of the range, rejected texts, each with
// "." and with ",".
std::vector<Input> Inputs() {
  std::mt19937_64 random(0x5EED0014);
  std::vector<std::string> texts = {"1.5", "-0.000015", "4e-4951", "1e-4940", "1.18e4932", "1e4933", "1.5x", "",
                                    "123456789012345678901234567890", "0.1e-4935", "9.99999999999999999e300"};
  for (int i = 0; i < 100; ++i) {
    std::string digits = std::to_string(random());
    digits.insert(random() % digits.size(), ".");
    texts.push_back(digits + "e" + std::to_string(static_cast<int>(random() % 9800) - 4900));
  }
  std::vector<Input> inputs;
  for (const std::string& text : texts) {
    inputs.push_back({text, '.'});
    std::string withComma = text;
    for (char& c : withComma) c = c == '.' ? ',' : c;
    inputs.push_back({withComma, ','});
  }
  return inputs;
}

// Changes the process's separator over and over until destroyed, and then
// puts the one it found back.
class SeparatorChanger {
 public:
  explicit SeparatorChanger(std::vector<char> separators)
      : thread_([this, separators] {
          for (std::size_t i = 0; !stop_.load(); ++i) numtext::SetDecimalSeparator(separators[i % separators.size()]);
        }) {}
  ~SeparatorChanger() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  const vexotest::ScopedSeparator restored_;  // after the thread has ended
  std::thread thread_;
};

// Runs work(thread index) on four threads at once and waits for them.
template <class Work>
void OnFourThreads(Work work) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) threads.emplace_back(work, t);
  for (std::thread& thread : threads) thread.join();
}

TEST(Threads, ConversionsGivenASeparatorGiveWhatTheyGiveAlone) {
  const std::vector<Input> inputs = Inputs();
  std::vector<Conversion> expected;
  for (const Input& input : inputs) expected.push_back(Convert(input.text, input.separator));

  std::atomic<int> mismatches{0};
  {
    const SeparatorChanger changer({',', '.', '#', 'E', '5', ' '});
    OnFourThreads([&](int t) {
      for (int round = 0; round < 10; ++round) {
        // Each thread starts elsewhere, so different conversions overlap.
        for (std::size_t k = 0; k < inputs.size(); ++k) {
          const std::size_t i = (k + static_cast<std::size_t>(t) * inputs.size() / 4) % inputs.size();
          if (!(Convert(inputs[i].text, inputs[i].separator) == expected[i])) ++mismatches;
        }
      }
    });
  }
  EXPECT_EQ(mismatches.load(), 0);
}

TEST(Threads, ConversionsReadingTheProcessSeparatorSeeOneWholeByte) {
  const numtext::Extended value = numtext::ParseFloatText("-0.000015", '.');
  std::atomic<int> unexpected{0};
  {
    const SeparatorChanger changer({',', '.'});
    OnFourThreads([&](int) {
      for (int i = 0; i < 2000; ++i) {
        const std::string general = numtext::FloatToGeneralText(value, numtext::DecimalSeparator()).str();
        const std::string plain = numtext::FloatToPlainText(value, numtext::DecimalSeparator()).str();
        if ((general != "-1.5E-5" && general != "-1,5E-5") || (plain != "-0.000015" && plain != "-0,000015"))
          ++unexpected;
        try {
          if (!(numtext::ParseFloatText("-0.000015", numtext::DecimalSeparator()) == value)) ++unexpected;
        } catch (const numtext::EConvertError&) {
          // With "," in force the text is no number.
        }
      }
    });
  }
  EXPECT_EQ(unexpected.load(), 0);
}

}  // namespace
