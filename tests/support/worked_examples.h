#pragma once
// The worked examples: texts as typed, each with the bits the parse gives and
// the general and plain forms of those bits. One table for every stage that
// can check a row:
//   the parse                 text -> bits (parse_value_test), and the model
//                             of its rounded steps (parse_steps_test)
//   the general form          bits -> general (general_text_table_test)
//   the plain form            bits -> plain, and the expansion of the general
//                             form -> plain (plain_text_test)
//   vexo-cli --bits           text -> "BITS\tGENERAL\tPLAIN" (vexo_cli_test)
// A stage's own cases that have no text to type (an encoding no parse makes,
// a general form's odd shape) stay in that stage's test.
#include <ostream>
#include <string>
#include <vector>

#include "numtext/extended.h"

namespace vexotest {

struct WorkedExample {
  const char* label;  // what the row proves
  std::string text;
  char separator;
  numtext::Extended bits;  // what the parse gives
  std::string general;     // the general form of bits
  std::string plain;       // the plain form of bits

  friend void PrintTo(const WorkedExample& row, std::ostream* os) { *os << row.label; }
};

// Grouped by what they show first: the syntax, the general form's notations
// and rounding, the plain form's zeros, then the parse at the ends of the
// range, in its rounded steps and on texts thousands of digits long.
const std::vector<WorkedExample>& WorkedExamples();

}  // namespace vexotest
