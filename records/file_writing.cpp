/*
 * Saving goes through a temporary file in the target's own folder, because rename cannot cross
 * file systems, and the advance check therefore tests that folder.
 */
#include "records/file_writing.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace pebblix {

bool WriteFileReplacing(const std::string& path, const std::string& text) {
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // mkstemp creates the file with mode 0600; under umask 022 this makes it 0644, like an ordinary
  // new file.
  bool ok = ::fchmod(fd, 0666 & ~mask) == 0;
  size_t done = 0;
  while (ok && done < text.size()) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    ok = wrote > 0;
    if (ok) done += static_cast<size_t>(wrote);
  }
  ok = ok && ::fsync(fd) == 0;
  // close comes first in the condition so that the descriptor is released even after a failed
  // write.
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

bool CanWriteAt(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  // Creating and renaming entries needs write and search permission on the folder.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return false;
  return ::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
}

}  // namespace pebblix
