// Converts each argument with '.' as the decimal point, whatever the locale.
// The exit status is 1 when a text was rejected.
#include <exception>
#include <iostream>
#include <string>

#include "numtext/numtext.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: numtext_example TEXT...\n";
    return 2;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string text = argv[i];
    std::cout << text << '\n';
    try {
      const numtext::Extended value = numtext::ParseFloatText(text, '.');
      const std::string general = numtext::FloatToGeneralText(value, '.');
      const std::string plain = numtext::PlainNumberText(value, '.');
      std::cout << "  general " << general << '\n'
                << "  plain   " << plain << '\n'
                << "  bits    " << numtext::ToHexText(value) << '\n';
    } catch (const std::exception& e) {
      std::cout << "  error   " << e.what() << '\n';
      status = 1;
    }
  }
  return status;
}
