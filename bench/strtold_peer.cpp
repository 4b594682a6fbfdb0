// strtold-peer: the pipeline vexo-cli's throughput is measured against, the
// one a script writer gets from the C library alone: each line of standard
// input through strtold, printed with "%.15Lg" (15 significant digits, as the
// general form has). It writes one form where vexo-cli writes two, and checks
// nothing: a text strtold cannot read prints 0.
//   strtold-peer < LINES > FORMS
#include <cstdio>
#include <cstdlib>

int main() {
  char* line = nullptr;
  std::size_t capacity = 0;
  while (getline(&line, &capacity, stdin) > 0) std::printf("%.15Lg\n", std::strtold(line, nullptr));
  std::free(line);
  return 0;
}
