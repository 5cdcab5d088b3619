#include "gtp/line_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pebblix {

namespace {

constexpr size_t kKeptOfLongLine = 64;

}  // namespace

LineReader::LineReader(int fd, size_t limit) : fd_(fd), limit_(limit) {
  int ends[2];
  if (::pipe(ends) != 0) return;
  for (const int side : ends) ::fcntl(side, F_SETFD, FD_CLOEXEC);
  // Interrupt never waits, however often it is called.
  ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
  wakeRead_ = ends[0];
  wakeWrite_ = ends[1];
}

LineReader::~LineReader() {
  if (wakeRead_ >= 0) ::close(wakeRead_);
  if (wakeWrite_ >= 0) ::close(wakeWrite_);
}

void LineReader::Interrupt() {
  if (interrupted_.exchange(true) || wakeWrite_ < 0) return;
  const char byte = 1;
  // The byte stays in the pipe: every later wait wakes at once too.
  [[maybe_unused]] const ssize_t put = ::write(wakeWrite_, &byte, 1);
}

bool LineReader::Fill() {
  while (!interrupted_.load()) {
    if (wakeRead_ >= 0) {
      // Waits for the input or for Interrupt. A failed poll falls through
      // to the plain read, which then waits for the input alone.
      std::array<pollfd, 2> watched{{{fd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}}};
      const int ready = ::poll(watched.data(), watched.size(), -1);
      if (ready < 0 && errno == EINTR) continue;
      if (ready > 0 && watched[1].revents != 0) return false;
    }
    // Data, the end, an error or a bad descriptor: the read tells which.
    const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    start_ = 0;
    end_ = static_cast<size_t>(got);
    return true;
  }
  return false;
}

LineReader::Status LineReader::Next(std::string& line) {
  line.clear();
  if (interrupted_.load()) return Status::kEnd;
  bool tooLong = false;
  bool any = false;
  while (true) {
    if (start_ == end_ && !Fill()) {
      // A line cut short by Interrupt is not read.
      if (!any || interrupted_.load()) return Status::kEnd;
      return tooLong ? Status::kTooLong : Status::kLine;
    }
    any = true;
    const char* begin = buffer_.data() + start_;
    const size_t available = end_ - start_;
    const void* found = std::memchr(begin, '\n', available);
    const size_t take =
        found ? static_cast<size_t>(static_cast<const char*>(found) - begin) : available;
    if (!tooLong) {
      if (line.size() + take > limit_) {
        tooLong = true;
        const size_t keep = kKeptOfLongLine > line.size() ? kKeptOfLongLine - line.size() : 0;
        line.append(begin, std::min(keep, take));
        line.resize(std::min(line.size(), kKeptOfLongLine));
      } else {
        line.append(begin, take);
      }
    }
    start_ += found ? take + 1 : take;
    if (found) return tooLong ? Status::kTooLong : Status::kLine;
  }
}

bool LineReader::ReadRest(std::string& text, size_t limit) {
  while (!interrupted_.load() && (start_ < end_ || Fill())) {
    const size_t available = end_ - start_;
    if (text.size() + available > limit) return false;
    text.append(buffer_.data() + start_, available);
    start_ = end_;
  }
  return true;
}

}  // namespace pebblix
