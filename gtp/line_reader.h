// Command lines from a file descriptor, read in chunks: a line longer than
// the limit is skipped as it streams by and never kept whole in memory.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace pebblix {

// The longest command line pebblix-gtp reads: 1 MB.
inline constexpr size_t kMaxGtpLine = 1024 * 1024;

class LineReader {
 public:
  enum class Status { kLine, kTooLong, kEnd };

  // Reads from `fd` (left open), lines of at most `limit` bytes.
  explicit LineReader(int fd, size_t limit = kMaxGtpLine) : fd_(fd), limit_(limit) {}

  // The next line without its '\n' (kLine); for a line over the limit only
  // its first 64 bytes (kTooLong); kEnd once the input has ended. A last
  // line without '\n' counts as a line.
  Status Next(std::string& line);

  // Everything still to come on the input (what the buffer holds first),
  // appended to `text`; false as soon as it would pass `limit` bytes.
  bool ReadRest(std::string& text, size_t limit);

 private:
  // Fills the buffer; false at the end of the input or on an error.
  bool Fill();

  int fd_;
  size_t limit_;
  std::array<char, 65536> buffer_{};
  size_t start_ = 0;
  size_t end_ = 0;
};

}  // namespace pebblix
