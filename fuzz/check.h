#pragma once
// A broken invariant prints what was seen and aborts; libFuzzer then keeps the
// input that caused it as a crash artifact.
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, ...)                                  \
  do {                                                              \
    if (!(condition)) {                                             \
      std::fprintf(stderr, "\ninvariant broken: %s\n  ", #condition); \
      std::fprintf(stderr, __VA_ARGS__);                            \
      std::fputc('\n', stderr);                                     \
      std::abort();                                                 \
    }                                                               \
  } while (0)
