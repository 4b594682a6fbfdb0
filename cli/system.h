#pragma once
// What vexo-cli asks of the operating system, one file for each kind:
// system_posix.cpp, system_windows.cpp. Standard input and output are bytes on
// both: a line's end is LF, with or without a CR before it, on input as on
// output, and texts are UTF-8.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vexocli {

// Called first in main: the streams in binary mode where a system has another.
void SetUpStandardStreams();

// The arguments after the program's name, as UTF-8 (on Windows, read from the
// wide command line, so a text outside the code page arrives whole).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The processors this process may run on, at least 1.
int ProcessorCount();

// Reads up to size bytes of standard input: the count, 0 at its end, or -1
// with errno set. Retries an interrupted read itself.
std::ptrdiff_t ReadStandardInput(char* data, std::size_t size);

// Writes some of the bytes to standard output: the count written, or -1 with
// errno set.
std::ptrdiff_t WriteStandardOutput(const char* data, std::size_t size);

// A message on standard error, as is: a line, with its LF.
void WriteStandardError(std::string_view message);

}  // namespace vexocli
