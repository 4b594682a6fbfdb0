#pragma once
// Standard input's lines, or its raw records, converted in blocks, on one
// thread or on several, the output always in input order.
#include <cstddef>
#include <cstdint>

#include "cli/line_converter.h"

namespace vexocli {

// Standard output is written in chunks of about this size: large enough that
// the system calls cost nothing beside the conversions, small enough to stay
// in the processor's cache.
constexpr std::size_t kWriteSize = 1 << 20;

enum class Outcome { kAllAccepted, kSomeRejected, kPartialRecord, kReadFailed, kWriteFailed };

struct InputOutcome {
  Outcome outcome = Outcome::kAllAccepted;
  int error = 0;  // for kReadFailed and kWriteFailed, the failed call's errno
  // For kPartialRecord: the bytes after the last whole record, which have no
  // line, and the offset of their first byte in the input.
  std::size_t partialSize = 0;
  std::uint64_t partialOffset = 0;
};

// Converts every line of standard input, or with options.records every
// record, onto standard output on threads threads (at least 1). The output is
// the same bytes for any number of threads. A write failure ends the run; a
// read failure or a partial record at the end leaves every line before it
// written.
InputOutcome ConvertStandardInput(const ConvertOptions& options, int threads);

// Writes buffer to standard output, bypassing stdio, and empties it; false,
// with errno set, when the write failed.
bool WriteOut(ByteBuffer& buffer);

}  // namespace vexocli
