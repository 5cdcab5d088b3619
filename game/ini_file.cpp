#include "game/ini_file.h"

#include <QSaveFile>
#include <QTextStream>

#include "game/regular_file.h"

namespace pebblix {

namespace {

// The section name of a "[name]" line, or a null string for other lines.
QString SectionName(const QString& line) {
  const QString t = line.trimmed();
  if (t.startsWith('[') && t.endsWith(']')) return t.mid(1, t.size() - 2).trimmed();
  return QString();
}

// A value that begins or ends in a blank is written in double quotes, which
// reading takes off again, so a name like "Jan " comes back as it was. A
// value that is itself in quotes gets a second pair for the same reason.
QString QuotedValue(const QString& value) {
  const bool blankAtEnd = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
  const bool quoted = value.size() >= 2 && value.startsWith('"') && value.endsWith('"');
  return blankAtEnd || quoted ? '"' + value + '"' : value;
}

QString UnquotedValue(const QString& text) {
  const QString t = text.trimmed();
  if (t.size() >= 2 && t.startsWith('"') && t.endsWith('"')) return t.mid(1, t.size() - 2);
  return t;
}

// No settings file comes near this; a larger one is not read.
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

bool IsComment(const QString& line) {
  return line.trimmed().startsWith(';');
}

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

bool IniFile::Load() {
  lines_.clear();
  QByteArray bytes;
  // A FIFO or a device under the name is not read: it could wait for ever.
  switch (ReadRegularFile(path_, kMaxFileBytes, bytes)) {
    case ReadResult::kMissing:
      return true;
    case ReadResult::kRead:
      if (bytes.size() <= kMaxFileBytes) break;
      [[fallthrough]];
    default:
      return false;
  }
  QString text = QString::fromUtf8(bytes);
  text.replace("\r\n", "\n");
  text.replace('\r', '\n');
  lines_ = text.split('\n');
  if (!lines_.isEmpty() && lines_.back().isEmpty()) lines_.removeLast();
  return true;
}

bool IniFile::Save() const {
  QByteArray bytes;
  for (const QString& line : lines_) {
    bytes += line.toUtf8();
    bytes += '\n';
  }
  // A device or a FIFO under the name is never replaced by a regular file.
  if (!MayReplace(path_)) return false;
  // Unbuffered, so that a short write (a full disk) is seen here: a buffered
  // QSaveFile can commit a file cut short, or empty, over the old settings.
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  if (file.write(bytes) != bytes.size() || file.size() != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

IniFile::Place IniFile::Find(const QString& section, const QString& key) const {
  Place place;
  bool inSection = false;
  for (int i = 0; i < lines_.size(); ++i) {
    const QString& line = lines_[i];
    const QString name = SectionName(line);
    if (!name.isNull()) {
      if (inSection) break;  // the section ended
      inSection = name.compare(section, Qt::CaseInsensitive) == 0;
      if (inSection) place.sectionLine = place.lastLine = i;
      continue;
    }
    if (!inSection || line.trimmed().isEmpty()) continue;
    place.lastLine = i;
    if (IsComment(line)) continue;
    const int eq = line.indexOf('=');
    if (eq < 0) continue;
    if (place.keyLine < 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
      place.keyLine = i;
    }
  }
  return place;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  const Place p = Find(section, key);
  if (p.keyLine < 0) return def;
  const QString& line = lines_[p.keyLine];
  return UnquotedValue(line.mid(line.indexOf('=') + 1));
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const {
  bool ok = false;
  const int v = ReadString(section, key, QString()).toInt(&ok);
  return ok ? v : def;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& text) {
  const QString value = QuotedValue(text);
  const Place p = Find(section, key);
  if (p.keyLine >= 0) {
    const QString& line = lines_[p.keyLine];
    lines_[p.keyLine] = line.left(line.indexOf('=')).trimmed() + "=" + value;
    return;
  }
  if (p.sectionLine >= 0) {
    lines_.insert(p.lastLine + 1, key + "=" + value);
    return;
  }
  if (!lines_.isEmpty() && !lines_.back().trimmed().isEmpty()) lines_.append(QString());
  lines_.append("[" + section + "]");
  lines_.append(key + "=" + value);
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
  WriteInteger(section, key, value ? 1 : 0);
}

}  // namespace pebblix
