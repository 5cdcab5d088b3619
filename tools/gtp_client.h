// Talks GTP to another program through a pair of pipes: the test opponent
// (GNU Go), pebblix-gtp itself, or any engine a match driver starts.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace pebblix {

class GtpClient {
 public:
  // Starts argv[0] (a path) with the given arguments; standard error is kept.
  explicit GtpClient(const std::vector<std::string>& argv);
  ~GtpClient();
  GtpClient(const GtpClient&) = delete;
  GtpClient& operator=(const GtpClient&) = delete;

  // Whether the program was started.
  bool Running() const { return pid_ > 0; }

  struct Reply {
    bool ok = false;     // "=" rather than "?"
    std::string text;    // the response without "= " / "? ", its empty line removed
    bool ended = false;  // the program closed its output before answering
  };
  // Sends one command line and reads the whole response.
  Reply Send(const std::string& command);

  // Sends several command lines at once and reads their responses in order
  // (saves a round trip per command when many are asked).
  std::vector<Reply> SendAll(const std::vector<std::string>& commands);

  // Sends a raw line exactly as given (tests of input cleaning) and reads one response.
  Reply SendRaw(const std::string& bytes);

  // Closes the pipes and waits for the program; returns its exit status.
  int Close();

 private:
  Reply ReadReply();
  bool ReadLine(std::string& line);

  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string buffer_;
};

}  // namespace pebblix
