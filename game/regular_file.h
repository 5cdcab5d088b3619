// Game and settings files are regular files. Anything else standing under
// their name (a FIFO, a device, a directory) is neither read, which could
// wait for ever for a writer, nor replaced by a regular file on a save.
#pragma once

#include <QByteArray>
#include <QString>

namespace pebblix {

enum class ReadResult { kRead, kMissing, kNotRegular, kFailed };

// Reads the file at path (symbolic links followed), at most maxBytes + 1
// bytes, so a caller can tell a file that is too long. A FIFO, a device or
// a directory is kNotRegular at once, without waiting; a file that cannot
// be opened or read is kFailed.
ReadResult ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& data);

// Whether a save may put a new regular file at path: nothing stands there
// yet, or a regular file (symbolic links followed).
bool MayReplace(const QString& path);

}  // namespace pebblix
