#pragma once
// Standard input's lines converted in blocks, on one thread or on several,
// the output always in input order.
#include <cstddef>

#include "cli/line_converter.h"

namespace vexocli {

// Standard output is written in chunks of about this size: large enough that
// the system calls cost nothing beside the conversions, small enough to stay
// in the processor's cache.
constexpr std::size_t kWriteSize = 1 << 20;

enum class Outcome { kAllAccepted, kSomeRejected, kReadFailed, kWriteFailed };

// Converts every line of standard input onto standard output on threads
// threads (at least 1). The output is the same bytes for any number of
// threads. On kReadFailed and kWriteFailed, error holds the failed call's errno.
Outcome ConvertStandardInput(const ConvertOptions& options, int threads, int& error);

// Writes buffer to standard output, bypassing stdio, and empties it; false,
// with errno set, when the write failed.
bool WriteOut(ByteBuffer& buffer);

}  // namespace vexocli
