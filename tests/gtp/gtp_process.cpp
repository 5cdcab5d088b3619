/*
 * Runs other programs for the tests in two ways. RunProgram hands over the whole input at once and
 * collects the output until the program ends, and SplitResponses cuts that into answers.
 * ChildProgram keeps a program running behind two pipes for a dialogue with time limits; its
 * methods share the process id and the pipe ends, where -1 marks what is gone.
 */
#include "tests/gtp/gtp_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace pebblix::testing {

// Blocks without a time limit until the program ends. The input comes from a file, so a long input
// and a long output cannot block each other as two pipes could. The shell splits the arguments,
// while the program's path is quoted and must not contain a single quote itself.
Transcript RunProgram(const std::string& program, const std::string& input,
                      const std::string& arguments) {
  Transcript t;
  char path[] = "/tmp/pebblix-gtp-input-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return t;
  size_t done = 0;
  while (done < input.size()) {
    const ssize_t put = write(fd, input.data() + done, input.size() - done);
    if (put <= 0) break;
    done += static_cast<size_t>(put);
  }
  close(fd);
  const std::string command = "'" + program + "' " + arguments + " < " + path;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe != nullptr) {
    char chunk[4096];
    for (size_t got; (got = fread(chunk, 1, sizeof chunk, pipe)) > 0;) t.output.append(chunk, got);
    const int status = pclose(pipe);
    // This is the shell's status: a program it cannot find gives 127.
    t.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  unlink(path);
  return t;
}

// "= 9\n\n= \n\n" gives "= 9" and "= ". Text after the last empty line is kept as a final entry,
// so a broken-off answer still shows up.
std::vector<std::string> SplitResponses(const std::string& output) {
  std::vector<std::string> responses;
  size_t start = 0;
  for (size_t end; (end = output.find("\n\n", start)) != std::string::npos; start = end + 2) {
    responses.push_back(output.substr(start, end - start));
  }
  if (start < output.size()) responses.push_back(output.substr(start));
  return responses;
}

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point After(double seconds) {
  return Clock::now() +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Resetting the number keeps a second call from closing an unrelated file that has since received
// it.
void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

ChildProgram::ChildProgram(const std::string& program, const std::vector<std::string>& arguments,
                           Start how) {
  int in[2], out[2];
  // Exec closes these ends in the child, while the dup2 copies on 0 and 1 stay open. Otherwise the
  // child would hold the write end of its own input and never see it end.
  if (::pipe2(in, O_CLOEXEC) != 0) return;
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    return;
  }
  // Built before the fork because allocating memory is not safe between fork and exec.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only calls that are safe between fork and exec. An ignored signal
    // stays ignored across exec.
    ::signal(SIGPIPE, how.ignoreSigpipe ? SIG_IGN : SIG_DFL);
    ::dup2(in[0], 0);
    if (how.withOutput) {
      ::dup2(out[1], 1);
    } else {
      ::close(1);
    }
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  if (pid < 0 || !how.withOutput) ::close(out[0]);
  if (pid < 0) {
    ::close(in[1]);
    return;
  }
  pid_ = pid;
  input_ = in[1];
  output_ = how.withOutput ? out[0] : -1;
}

// With a limit of 0 a program still running is killed and reaped at once.
ChildProgram::~ChildProgram() {
  if (pid_ > 0) WaitForExit(0);
  CloseFd(input_);
  CloseFd(output_);
}

bool ChildProgram::Send(std::string_view text) {
  // A program that has gone gives EPIPE, not a SIGPIPE that ends the tests.
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &old);
  size_t done = 0;
  while (input_ >= 0 && done < text.size()) {
    const ssize_t put = ::write(input_, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
    done += static_cast<size_t>(put);
  }
  ::sigaction(SIGPIPE, &old, nullptr);
  return done == text.size() && input_ >= 0;
}

// Returns all text read, which can run past the wanted part or, after a timeout or the end of
// output, lack it; the caller has to check. Poll gets only the time left, so output trickling in
// does not extend the deadline.
std::string ChildProgram::ReadUntil(std::string_view wanted, double seconds) {
  std::string text;
  const Clock::time_point deadline = After(seconds);
  while (output_ >= 0 && text.find(wanted) == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd watched{output_, POLLIN, 0};
    const int ready = ::poll(&watched, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char chunk[4096];
    const ssize_t got = ::read(output_, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(chunk, static_cast<size_t>(got));
  }
  return text;
}

void ChildProgram::CloseOutput() {
  CloseFd(output_);
}

// Gives the exit code, -1 after a signal, or -2 if there is no child or it had to be killed at the
// deadline. Output is not read meanwhile, so a program that fills its pipe stalls until then.
int ChildProgram::WaitForExit(double seconds) {
  if (pid_ <= 0) return -2;
  const Clock::time_point deadline = After(seconds);
  int status = 0;
  pid_t done = 0;
  while (true) {
    done = ::waitpid(pid_, &status, WNOHANG);
    if (done < 0 && errno == EINTR) continue;
    if (done != 0 || Clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  int result = -2;
  if (done == pid_) {
    result = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  } else {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
  }
  // Once reaped, the id may be given to another process, so it must not be signalled again.
  pid_ = -1;
  return result;
}

}  // namespace pebblix::testing
