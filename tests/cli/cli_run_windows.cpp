#include <windows.h>

#include <cstring>
#include <stdexcept>

#include "cli_run.h"

namespace vexotest {
namespace {

// No file can have this name: standard output is then a pipe whose reading
// end is closed before the child starts.
constexpr const char* kClosedPipe = "|closed pipe|";

std::wstring Wide(const std::string& utf8) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

// One argument as the C runtime's command-line parser reads it back:
// quoted when it has a blank or a quote or is empty, a quote escaped, and
// the backslashes before a quote doubled.
void AppendQuoted(const std::wstring& argument, std::wstring& line) {
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
    line += argument;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

// The child gets the handle; the test reads the file after it ends, and the
// system removes it once both have closed it.
class TemporaryFile {
 public:
  TemporaryFile() {
    wchar_t directory[MAX_PATH + 1];
    wchar_t path[MAX_PATH + 1];
    if (GetTempPathW(MAX_PATH + 1, directory) == 0 || GetTempFileNameW(directory, L"vxo", 0, path) == 0) {
      throw std::runtime_error("no temporary file");
    }
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    handle_ = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open a temporary file");
  }
  ~TemporaryFile() { CloseHandle(handle_); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  HANDLE handle() const { return handle_; }
  void Write(const std::string& text) {
    DWORD written = 0;
    if (!text.empty() && (!WriteFile(handle_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
                          written != text.size())) {
      throw std::runtime_error("write failed");
    }
    SetFilePointer(handle_, 0, nullptr, FILE_BEGIN);
  }
  std::string Contents() const {
    SetFilePointer(handle_, 0, nullptr, FILE_BEGIN);
    std::string text;
    char chunk[65536];
    DWORD got = 0;
    while (ReadFile(handle_, chunk, sizeof chunk, &got, nullptr) && got != 0) text.append(chunk, got);
    return text;
  }

 private:
  HANDLE handle_;
};

// A handle the child inherits and this process closes once it has started.
class InheritedHandle {
 public:
  InheritedHandle() = default;
  ~InheritedHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  InheritedHandle(const InheritedHandle&) = delete;
  InheritedHandle& operator=(const InheritedHandle&) = delete;

  // A directory opens only with backup semantics, and then every read fails.
  HANDLE Open(const std::string& path, DWORD access) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    handle_ = CreateFileW(Wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING,
                          FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
    return handle_;
  }
  HANDLE OpenClosedPipe() {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE reading;
    if (!CreatePipe(&reading, &handle_, &inherited, 0)) throw std::runtime_error("no pipe");
    CloseHandle(reading);
    return handle_;
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// The test's environment with LC_ALL=localeAll in place of its own.
std::wstring Environment(const std::string& localeAll) {
  std::wstring block = L"LC_ALL=" + Wide(localeAll);
  block += L'\0';
  wchar_t* const own = GetEnvironmentStringsW();
  for (const wchar_t* variable = own; *variable != L'\0'; variable += std::wcslen(variable) + 1) {
    if (_wcsnicmp(variable, L"LC_ALL=", 7) != 0) {
      block += variable;
      block += L'\0';
    }
  }
  FreeEnvironmentStringsW(own);
  return block;
}

}  // namespace

RunResult RunProgram(const std::string& path, const std::vector<std::string>& arguments, const std::string& input,
                     const StreamFiles& files, const std::string& localeAll) {
  TemporaryFile in, out, err;
  in.Write(input);
  InheritedHandle inputFile, outputFile;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = files.input.empty() ? in.handle() : inputFile.Open(files.input, GENERIC_READ);
  startup.hStdOutput = files.output.empty()          ? out.handle()
                       : files.output == kClosedPipe ? outputFile.OpenClosedPipe()
                                                     : outputFile.Open(files.output, GENERIC_WRITE);
  startup.hStdError = err.handle();

  std::wstring line;
  AppendQuoted(Wide(path), line);
  for (const std::string& argument : arguments) {
    line += L' ';
    AppendQuoted(Wide(argument), line);
  }
  std::wstring environment = Environment(localeAll);
  PROCESS_INFORMATION process;
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT, environment.data(),
                      nullptr, &startup, &process)) {
    throw std::runtime_error("cannot start " + path);
  }
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  const bool exited = GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);

  RunResult result;
  result.out = out.Contents();
  result.err = err.Contents();
  // A crash ends the process with an exception code, 0xC0000005 and the like.
  result.exitCode = exited && status < 256 ? static_cast<int>(status) : -1;
  return result;
}

bool CanBeAnArgument(const std::string& text) {
  return text.find('\0') == std::string::npos &&
         (text.empty() ||
          MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0) > 0);
}

// Windows' own root directory: a directory at any installation.
FailingStream UnreadableInput() { return {{"C:\\", ""}, "vexo-cli: standard input: Invalid argument\n"}; }

FailingStream UnwritableOutput() { return {{"", kClosedPipe}, "vexo-cli: write error: Broken pipe\n"}; }

}  // namespace vexotest
