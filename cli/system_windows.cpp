#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <thread>

#include "cli/system.h"

namespace vexocli {
namespace {

// The C runtime's reads and writes take an unsigned int count.
unsigned int ChunkSize(std::size_t size) { return static_cast<unsigned int>(std::min<std::size_t>(size, INT_MAX)); }

// A handle to a console: the one place where bytes are not what shows.
bool IsConsole(DWORD standardHandle) {
  const HANDLE handle = GetStdHandle(standardHandle);
  DWORD mode;
  return handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode);
}

std::string Utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string out(static_cast<std::size_t>(size - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  return out;
}

// A console shows UTF-16 as it is, where bytes would be read in its code
// page, whichever that is: the UTF-8 goes to it as UTF-16.
bool WriteConsoleUtf8(DWORD standardHandle, const char* data, std::size_t size) {
  const int length = static_cast<int>(ChunkSize(size));
  const int wide = MultiByteToWideChar(CP_UTF8, 0, data, length, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, data, length, text.data(), wide);
  const HANDLE handle = GetStdHandle(standardHandle);
  for (std::wstring_view left = text; !left.empty();) {
    DWORD written = 0;
    if (!WriteConsoleW(handle, left.data(), static_cast<DWORD>(left.size()), &written, nullptr) || written == 0) {
      errno = EIO;
      return false;
    }
    left.remove_prefix(written);
  }
  return true;
}

// The C runtime's errno for a failed write says "Invalid argument" where the
// reader has gone: the reason, as the system gives it, is worth keeping.
std::ptrdiff_t WriteFailed() {
  const DWORD error = GetLastError();
  if (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE) errno = EPIPE;
  if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) errno = ENOSPC;
  return -1;
}

}  // namespace

// In text mode the C runtime would drop the CR of a CR LF on input, take a
// Ctrl-Z for the end, and write a CR before every LF: the output would not be
// the same bytes as elsewhere.
void SetUpStandardStreams() {
  for (FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
}

// argv comes in the ANSI code page, which turns what it lacks into '?'.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return {argv + std::min(argc, 1), argv + argc};
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8(wide[i]));
  LocalFree(wide);
  return arguments;
}

// The processors of the process's affinity mask, within its processor group.
int ProcessorCount() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    return std::popcount(static_cast<unsigned long long>(process));
  }
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::ptrdiff_t ReadStandardInput(char* data, std::size_t size) { return _read(0, data, ChunkSize(size)); }

std::ptrdiff_t WriteStandardOutput(const char* data, std::size_t size) {
  if (IsConsole(STD_OUTPUT_HANDLE)) return WriteConsoleUtf8(STD_OUTPUT_HANDLE, data, size) ? ChunkSize(size) : -1;
  const int written = _write(1, data, ChunkSize(size));
  return written < 0 ? WriteFailed() : written;
}

void WriteStandardError(std::string_view message) {
  if (IsConsole(STD_ERROR_HANDLE)) {
    WriteConsoleUtf8(STD_ERROR_HANDLE, message.data(), message.size());
    return;
  }
  while (!message.empty()) {
    const int written = _write(2, message.data(), ChunkSize(message.size()));
    if (written <= 0) return;  // nowhere left to report it
    message.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace vexocli
