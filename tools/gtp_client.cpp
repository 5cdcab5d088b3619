/*
 * Starts a child program joined by two pipes and exchanges GTP commands and responses with it.
 * Commands go out as raw bytes, and responses are cut into lines from a buffer that may already
 * hold the start of the next one, so they must be read in the order the commands were sent. Reads
 * and writes block, and a lost child shows up as a reply marked ended.
 */
#include "tools/gtp_client.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace pebblix {

GtpClient::GtpClient(const std::vector<std::string>& argv) {
  int in[2];
  int out[2];
  if (argv.empty() || pipe(in) != 0) return;
  if (pipe(out) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    return;
  }
  // A write to a child that has gone then returns an error, which SendRaw reports, instead of
  // ending this process; the setting holds for the whole process.
  std::signal(SIGPIPE, SIG_IGN);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    ::close(in[0]);
    ::close(in[1]);
    ::close(out[0]);
    ::close(out[1]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only when execv fails. The parent still holds a pid, so the failure shows later as
    // an ended reply.
    _exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  if (pid < 0) {
    ::close(in[1]);
    ::close(out[0]);
    return;
  }
  pid_ = pid;
  toChild_ = in[1];
  fromChild_ = out[0];
}

GtpClient::~GtpClient() {
  Close();
}

int GtpClient::Close() {
  if (pid_ <= 0) return -1;
  if (toChild_ >= 0) ::close(toChild_);
  if (fromChild_ >= 0) ::close(fromChild_);
  toChild_ = fromChild_ = -1;
  int status = 0;
  // Waits only after the pipes are closed, so a child that reads until end of input can finish;
  // status is the raw value from waitpid.
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return status;
}

bool GtpClient::ReadLine(std::string& line) {
  for (;;) {
    const auto nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    char chunk[4096];
    const ssize_t got = ::read(fromChild_, chunk, sizeof chunk);
    if (got <= 0) return false;
    buffer_.append(chunk, static_cast<size_t>(got));
  }
}

GtpClient::Reply GtpClient::ReadReply() {
  Reply reply;
  std::string line;
  bool first = true;
  for (;;) {
    if (!ReadLine(line)) {
      reply.ended = true;
      return reply;
    }
    if (first) {
      if (line.empty()) continue;  // stray empty lines before a response
      // For "=12 D4" ok is true, the digits and the blank are skipped, and text becomes "D4".
      reply.ok = line[0] == '=';
      // Strip "=" or "?", an optional id and one blank.
      size_t pos = 1;
      while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9') ++pos;
      if (pos < line.size() && line[pos] == ' ') ++pos;
      reply.text = line.substr(pos);
      first = false;
      continue;
    }
    if (line.empty()) return reply;
    reply.text += '\n';
    reply.text += line;
  }
}

GtpClient::Reply GtpClient::SendRaw(const std::string& bytes) {
  if (toChild_ < 0) return Reply{false, "", true};
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(toChild_, bytes.data() + done, bytes.size() - done);
    if (put <= 0) return Reply{false, "", true};
    done += static_cast<size_t>(put);
  }
  return ReadReply();
}

std::vector<GtpClient::Reply> GtpClient::SendAll(const std::vector<std::string>& commands) {
  std::string bytes;
  for (const auto& c : commands) bytes += c + "\n";
  std::vector<Reply> replies;
  replies.push_back(SendRaw(bytes));
  while (replies.size() < commands.size()) replies.push_back(ReadReply());
  return replies;
}

GtpClient::Reply GtpClient::Send(const std::string& command) {
  return SendRaw(command + "\n");
}

}  // namespace pebblix
