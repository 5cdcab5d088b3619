#include "game/regular_file.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace pebblix {

ReadResult ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& data) {
  data.clear();
#ifdef Q_OS_UNIX
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  // The type is then taken from the open file itself, so nothing can be
  // swapped in between a test and the opening.
  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return errno == ENOENT || errno == ENOTDIR ? ReadResult::kMissing : ReadResult::kFailed;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return ReadResult::kFailed;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return ReadResult::kNotRegular;
  }
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return ReadResult::kFailed;
  }
#else
  const QFileInfo info(path);
  if (!info.exists()) return ReadResult::kMissing;
  if (!info.isFile()) return ReadResult::kNotRegular;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return ReadResult::kFailed;
#endif
  data = file.read(maxBytes + 1);
  if (file.error() != QFileDevice::NoError) {
    data.clear();
    return ReadResult::kFailed;
  }
  return ReadResult::kRead;
}

bool MayReplace(const QString& path) {
  const QFileInfo info(path);
  // A symbolic link that leads nowhere is followed by the save too: it
  // creates the file the link names.
  if (!info.exists()) return true;
  return info.isFile();
}

}  // namespace pebblix
