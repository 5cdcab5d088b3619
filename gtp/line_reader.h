// Command lines from a file descriptor, read in chunks: a line longer than
// the limit is skipped as it streams by and never kept whole in memory.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <string>

namespace pebblix {

// The longest command line pebblix-gtp reads: 1 MB.
inline constexpr size_t kMaxGtpLine = 1024 * 1024;

class LineReader {
 public:
  enum class Status { kLine, kTooLong, kEnd };

  // Reads from `fd` (left open), lines of at most `limit` bytes.
  explicit LineReader(int fd, size_t limit = kMaxGtpLine);
  // Closes the pipe Interrupt wakes the reading through.
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line without its '\n' (kLine); for a line over the limit only
  // its first 64 bytes (kTooLong); kEnd once the input has ended. A last
  // line without '\n' counts as a line.
  Status Next(std::string& line);

  // Everything still to come on the input (what the buffer holds first),
  // appended to `text`; false as soon as it would pass `limit` bytes.
  bool ReadRest(std::string& text, size_t limit);

  // Ends the input as if it had reached its end: a read waiting for it
  // returns at once, and every read from now on finds the end (what the
  // buffer still holds is dropped). Callable from any thread.
  void Interrupt();

 private:
  // Fills the buffer; false at the end of the input, on an error or once
  // interrupted.
  bool Fill();

  int fd_;
  size_t limit_;
  std::array<char, 65536> buffer_{};
  size_t start_ = 0;
  size_t end_ = 0;
  std::atomic<bool> interrupted_{false};
  // A pipe that Interrupt writes a byte to, watched beside `fd_` while a
  // read waits (both -1 when it could not be made: then only the next read
  // sees the interrupt).
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
};

}  // namespace pebblix
