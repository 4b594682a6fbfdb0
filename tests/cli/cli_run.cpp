/*
 * Runs a program by fork and execv with its three standard streams on temporary files, then
 * returns what it wrote and its exit code. The input is written and rewound before the fork, and
 * the output files are read only after waitpid, once the child has ended.
 */
#include "cli_run.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Write(const std::string& text) {
    if (write(fd_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      throw std::runtime_error("write failed");
    }
    // The child's duplicate shares this file offset; without the rewind it would start reading at
    // the end.
    lseek(fd_, 0, SEEK_SET);
  }

 private:
  int fd_;
  std::string path_;
};

}  // namespace

RunResult RunProgram(const std::string& path, const std::vector<std::string>& arguments, const std::string& input) {
  TemporaryFile in, out, err;
  in.Write(input);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    dup2(in.fd(), 0);
    dup2(out.fd(), 1);
    dup2(err.fd(), 2);
    setenv("LC_ALL", "C", 1);
    execv(path.c_str(), argv.data());
    // Reached only when execv fails: the caller then sees exit code 127, and _exit skips the exit
    // handlers copied from the test process.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  RunResult result;
  result.out = out.Contents();
  result.err = err.Contents();
  // A child killed by a signal has no exit code and gives -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace vexotest
