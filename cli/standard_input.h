#pragma once
// Standard input's lines converted in blocks, on one thread or on several,
// the output always in input order.
#include "cli/line_converter.h"

namespace vexocli {

enum class Outcome { kAllAccepted, kSomeRejected, kReadFailed, kWriteFailed };

// Converts every line of standard input onto standard output on threads
// threads (at least 1). The output is the same bytes for any number of
// threads. On kReadFailed and kWriteFailed, error holds the failed call's errno.
Outcome ConvertStandardInput(const ConvertOptions& options, int threads, int& error);

// Writes buffer to standard output and empties it; false, with errno set,
// when the write failed.
bool WriteOut(ByteBuffer& buffer);

}  // namespace vexocli
