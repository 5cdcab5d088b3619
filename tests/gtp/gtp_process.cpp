/*
 * Runs a program through the shell with a temporary file as its input and collects its output,
 * then cuts such output into responses. Since the input is complete before the program starts,
 * neither side can block on a full pipe while the other is still writing.
 */
#include "tests/gtp/gtp_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace pebblix::testing {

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
  // The program is quoted as one word, while the arguments are left for the shell to split, so
  // callers can pass several.
  const std::string command = "'" + program + "' " + arguments + " < " + path;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe != nullptr) {
    char chunk[4096];
    for (size_t got; (got = fread(chunk, 1, sizeof chunk, pipe)) > 0;) t.output.append(chunk, got);
    const int status = pclose(pipe);
    t.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  unlink(path);
  return t;
}

std::vector<std::string> SplitResponses(const std::string& output) {
  std::vector<std::string> responses;
  size_t start = 0;
  for (size_t end; (end = output.find("\n\n", start)) != std::string::npos; start = end + 2) {
    responses.push_back(output.substr(start, end - start));
  }
  // Text after the last empty line is kept, so an unfinished response still shows up in the count.
  if (start < output.size()) responses.push_back(output.substr(start));
  return responses;
}

}  // namespace pebblix::testing
