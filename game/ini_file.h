// The settings file: sections of "key=value" lines, as Windows programs keep
// them. Section and key names are compared without regard to case, a value
// is the rest of its line (trimmed; a pair of double quotes around it is
// taken off, and written around a value that begins or ends in a blank or
// is itself in quotes, so every value comes back as written; no escapes or
// lists), lines
// starting with ';' are comments, and writing a key keeps every other line of
// the file as it was.
#pragma once

#include <QString>
#include <QStringList>

namespace pebblix {

class IniFile {
 public:
  explicit IniFile(QString path);

  const QString& Path() const { return path_; }

  // Reads the file; a file that does not exist reads as empty. Returns false
  // (and reads as empty) when an existing file could not be read or is not a
  // regular file: a FIFO or a device is not waited for.
  bool Load();

  // Writes the file atomically (through a temporary file). Returns false on
  // failure, and without writing when a FIFO, a device or a directory
  // stands under the name.
  bool Save() const;

  // The value of the key, or the default when the key is missing.
  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  // The value as a decimal integer; the default when missing or not a number.
  int ReadInteger(const QString& section, const QString& key, int def) const;
  // Any integer other than 0 is true; the default when missing or not a number.
  bool ReadBool(const QString& section, const QString& key, bool def) const;

  // Sets the key, replacing its line or adding it to its section (the section
  // is added at the end when missing).
  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int value);
  void WriteBool(const QString& section, const QString& key, bool value);

  const QStringList& Lines() const { return lines_; }

 private:
  struct Place {
    int sectionLine = -1;  // the "[section]" line, -1 when missing
    int keyLine = -1;      // the key's line, -1 when missing
    int lastLine = -1;     // the last key or comment line of the section
  };
  Place Find(const QString& section, const QString& key) const;

  QString path_;
  QStringList lines_;
};

}  // namespace pebblix
