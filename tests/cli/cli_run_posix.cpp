/*
 * Runs a program with posix_spawn, its standard input and output on temporary files unless
 * StreamFiles names others, and supplies the POSIX side of the argument check and the failing
 * streams. RunProgram prepares input, arguments, environment and file actions before the spawn,
 * and reads the temporary files after the wait. Output sent to a named file is not collected, so
 * the result's out is then empty.
 */
#include "cli_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vexotest {
namespace {

// A file that removes itself; files rather than pipes, so that no amount of
// output can block the child while the test is still writing its input.
class TemporaryFile {
 public:
  TemporaryFile() {
    char name[] = "/tmp/vexo-cli-test-XXXXXX";
    fd_ = mkstemp(name);
    if (fd_ < 0) throw std::runtime_error("mkstemp failed");
    path_ = name;
  }
  ~TemporaryFile() {
    close(fd_);
    unlink(path_.c_str());
  }
  int fd() const { return fd_; }
  std::string Contents() const {
    // Opens the file anew by path, so reading starts at byte 0 wherever fd_'s offset stands.
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Write(const std::string& text) {
    if (write(fd_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      throw std::runtime_error("write failed");
    }
    lseek(fd_, 0, SEEK_SET);
  }

 private:
  int fd_;
  std::string path_;
};

}  // namespace

RunResult RunProgram(const std::string& path, const std::vector<std::string>& arguments, const std::string& input,
                     const StreamFiles& files, const std::string& localeAll) {
  TemporaryFile in, out, err;
  in.Write(input);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  std::vector<std::string> environment = {"LC_ALL=" + localeAll};
  for (char** variable = environ; *variable != nullptr; ++variable) {
    // The test's own LC_ALL is dropped, as a second entry would leave it unclear which one the
    // child reads.
    if (std::strncmp(*variable, "LC_ALL=", 7) != 0) environment.emplace_back(*variable);
  }
  std::vector<char*> envp;
  // Pointers are taken only once environment is complete: growing it could move the strings and
  // leave them dangling.
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);

  // posix_spawn rather than fork: a sanitized test process is slow to fork.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (files.input.empty()) {
    posix_spawn_file_actions_adddup2(&actions, in.fd(), 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, files.input.c_str(), O_RDONLY, 0);
  }
  if (files.output.empty()) {
    posix_spawn_file_actions_adddup2(&actions, out.fd(), 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, files.output.c_str(), O_WRONLY, 0);
  }
  posix_spawn_file_actions_adddup2(&actions, err.fd(), 2);
  pid_t child;
  // Returns the error number itself, not -1 with errno set; the actions are destroyed before the
  // throw.
  const int failed = posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + path);

  int status = 0;
  waitpid(child, &status, 0);
  RunResult result;
  result.out = out.Contents();
  result.err = err.Contents();
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// An argv string ends at its first NUL: "a\0b" would arrive as "a".
bool CanBeAnArgument(const std::string& text) { return text.find('\0') == std::string::npos; }

// Opening a directory read-only succeeds and the read then fails; the reason is worded as in the C
// locale, RunProgram's default.
FailingStream UnreadableInput() { return {{"/", ""}, "vexo-cli: standard input: Is a directory\n"}; }

FailingStream UnwritableOutput() { return {{"", "/dev/full"}, "vexo-cli: write error: No space left on device\n"}; }

}  // namespace vexotest
