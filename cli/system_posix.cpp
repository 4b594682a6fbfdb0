#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "cli/system.h"

namespace vexocli {

void SetUpStandardStreams() {}

std::vector<std::string> ProgramArguments(int argc, char** argv) { return {argv + std::min(argc, 1), argv + argc}; }

// taskset and cgroup cpusets narrow the processors a process may use.
int ProcessorCount() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::ptrdiff_t ReadStandardInput(char* data, std::size_t size) {
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, data, size);
    if (got >= 0 || errno != EINTR) return got;
  }
}

std::ptrdiff_t WriteStandardOutput(const char* data, std::size_t size) {
  for (;;) {
    const ssize_t written = write(STDOUT_FILENO, data, size);
    if (written >= 0 || errno != EINTR) return written;
  }
}

// Unbuffered, as stderr is: nothing is left to flush at exit.
void WriteStandardError(std::string_view message) {
  while (!message.empty()) {
    const ssize_t written = write(STDERR_FILENO, message.data(), message.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // nowhere left to report it
    message.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace vexocli
