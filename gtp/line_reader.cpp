/*
 * Hands out input from one buffer, refilled by read() when used up. The bytes from start_ up to
 * end_ are read but not yet consumed, and both public methods share them, so ReadRest continues
 * exactly where Next stopped.
 */
#include "gtp/line_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pebblix {

namespace {

constexpr size_t kKeptOfLongLine = 64;

}  // namespace

// Overwrites the buffer from its beginning, so it may be called only when start_ equals end_.
bool LineReader::Fill() {
  while (true) {
    const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    // A signal interrupted the read before any data came; try again.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    start_ = 0;
    end_ = static_cast<size_t>(got);
    return true;
  }
}

LineReader::Status LineReader::Next(std::string& line) {
  line.clear();
  bool tooLong = false;
  bool any = false;
  while (true) {
    if (start_ == end_ && !Fill()) {
      if (!any) return Status::kEnd;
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
        // With 40 bytes gathered, 24 more are kept; with 1000 gathered, none, and the resize cuts
        // the line to 64.
        const size_t keep = kKeptOfLongLine > line.size() ? kKeptOfLongLine - line.size() : 0;
        line.append(begin, std::min(keep, take));
        line.resize(std::min(line.size(), kKeptOfLongLine));
      } else {
        line.append(begin, take);
      }
    }
    // The newline is consumed too, so the next call starts on a fresh line.
    start_ += found ? take + 1 : take;
    if (found) return tooLong ? Status::kTooLong : Status::kLine;
  }
}

bool LineReader::ReadRest(std::string& text, size_t limit) {
  while (start_ < end_ || Fill()) {
    const size_t available = end_ - start_;
    // Bytes already in text count towards the limit.
    if (text.size() + available > limit) return false;
    text.append(buffer_.data() + start_, available);
    start_ = end_;
  }
  return true;
}

}  // namespace pebblix
