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
      std::cout << "  general " << numtext::FloatToGeneralText(value, '.') << '\n'
                << "  plain   " << numtext::FloatToPlainText(value, '.') << '\n'
                << "  bits    " << numtext::FloatToHexText(value) << '\n';
    } catch (const std::exception& e) {
      std::cout << "  error   " << e.what() << '\n';
      status = 1;
    }
  }
  return status;
}
