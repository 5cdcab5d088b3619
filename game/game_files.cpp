#include "game/game_files.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <string>
#include <vector>

#include "records/game_record.h"
#include "records/sgf.h"

namespace pebblix {

namespace {

constexpr Text kSaveTitle{"Save Pebblix game", "Bewaar Pebblix partij"};
constexpr Text kSaveFilter{
    "Pebblix game file |*.gam|SGF game record (*.sgf)|*.sgf|All files|*.*",
    "Pebblix partij (*.gam)|*.gam|SGF-partij (*.sgf)|*.sgf|Alle bestanden (*.*)|*.*"};
constexpr Text kOpenTitle{"Load Pebblix game", "Laad Pebblix partij"};
// The open dialog lists game files whatever the case of their extension.
constexpr Text kOpenFilter{
    "Pebblix game file (*.gam)|*.gam *.GAM|SGF game record (*.sgf)|*.sgf *.SGF|"
    "All files (*.*)|*.*",
    "Pebblix partij (*.gam)|*.gam *.GAM|SGF-partij (*.sgf)|*.sgf *.SGF|Alle bestanden (*.*)|*.*"};

constexpr Text kSaveError{"Error saving your game to disk!",
                          "Er is een fout opgetreden bij het opslaan van uw partij!"};
constexpr Text kSaveErrorCaption{"Error!", "Error!"};
constexpr Text kSaved{"Your game has been saved succesfully", "De partij is succesvol opgeslagen"};
constexpr Text kSavedCaption{"Save game", "Partij opslaan"};
constexpr Text kLoadError{"Error loading game!",
                          "Er is een fout opgetreden bij het inlezen van uw partij!"};
constexpr Text kLoadErrorCaption{"Error", "Error"};

// The layout of a game file.
constexpr int kMoveLines = 20;
constexpr int kMovesPerLine = 20;
constexpr int kMoveLineLength = 2 * kMovesPerLine;
constexpr int kSavedMoves = kMoveLines * kMovesPerLine;  // moves 1 ... 400
constexpr int kReservedLines = 9;
constexpr int kFileLines = 4 + kMoveLines + kReservedLines;
constexpr int kMaxPlayerName = 30;
constexpr int kReservedLineLength = 25;

// No game file comes near this; anything larger is not read at all.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

// The character of one coordinate: blank for no move, "-" for a pass, "A"
// for 1 ... "S" for 19.
char CoordinateChar(uint8_t v) {
  if (v == 255) return '-';
  if (v >= 1 && v <= kMaxBoardSize) return static_cast<char>(64 + v);
  return ' ';
}

// A text line of a file: UTF-8, or the 8-bit text of older files.
std::string DecodeLine(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8(bytes);
  if (utf8.hasError()) text = QString::fromLatin1(bytes);
  return text.toStdString();
}

// The lines of a text, each without its CR LF (or bare LF); a last line
// without an ending counts too.
QList<QByteArray> SplitLines(const QByteArray& text) {
  QList<QByteArray> lines;
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = text.indexOf('\n', start);
    if (end < 0) end = text.size();
    QByteArray line = text.mid(start, end - start);
    if (line.endsWith('\r')) line.chop(1);
    lines.append(line);
    start = end + 1;
  }
  return lines;
}

bool ReadNumberLine(const QByteArray& line, int& value) {
  bool ok = false;
  value = QString::fromLatin1(line).trimmed().toInt(&ok);
  return ok;
}

// Decodes one move pair of a board of size n: two blanks, "--" or two
// letters of the board.
bool DecodeMove(char cx, char cy, int n, uint8_t& x, uint8_t& y) {
  if (cx == ' ' && cy == ' ') {
    x = y = 0;
    return true;
  }
  if (cx == '-' && cy == '-') {
    x = y = 255;
    return true;
  }
  const int vx = cx - 64;
  const int vy = cy - 64;
  if (vx < 1 || vx > n || vy < 1 || vy > n) return false;
  x = static_cast<uint8_t>(vx);
  y = static_cast<uint8_t>(vy);
  return true;
}

bool HasExtension(const QString& name) {
  return QFileInfo(name).fileName().contains('.');
}

// Whether a file's text is SGF: it begins with "(;" (after a byte-order
// mark and blanks).
bool LooksLikeSgf(const QByteArray& data) {
  qsizetype i = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  auto skipBlanks = [&] {
    while (i < data.size() && static_cast<unsigned char>(data[i]) <= ' ') ++i;
  };
  skipBlanks();
  if (i >= data.size() || data[i] != '(') return false;
  ++i;
  skipBlanks();
  return i < data.size() && data[i] == ';';
}

}  // namespace

QString SaveDialogTitle(Language lang) {
  return Pick(kSaveTitle, lang);
}
QString SaveDialogFilter(Language lang) {
  return Pick(kSaveFilter, lang);
}
QString OpenDialogTitle(Language lang) {
  return Pick(kOpenTitle, lang);
}
QString OpenDialogFilter(Language lang) {
  return Pick(kOpenFilter, lang);
}

QString GameBackupPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/gobackup.gam";
}

bool IsSgfFileName(const QString& name) {
  return name.endsWith(".sgf", Qt::CaseInsensitive);
}

QByteArray GameFileText(const GameSettings& record) {
  QByteArray out;
  auto line = [&out](const QByteArray& text) {
    out += text;
    out += "\r\n";
  };
  line(QByteArray::fromStdString(record.BlackPlayer));
  line(QByteArray::fromStdString(record.WhitePlayer));
  line(QByteArray::number(record.BoardSize));
  line(QByteArray::number(record.Handicap));
  for (int i = 0; i < kMoveLines; ++i) {
    QByteArray moves;
    for (int j = 1; j <= kMovesPerLine; ++j) {
      const int n = i * kMovesPerLine + j;
      moves += CoordinateChar(record.MoveX[n]);
      moves += CoordinateChar(record.MoveY[n]);
    }
    line(moves);
  }
  for (int i = 1; i <= kReservedLines; ++i)
    line(QByteArray::fromStdString(record.ReservedLines[i]));
  return out;
}

bool ReadGameFileText(const QByteArray& text, GameSettings& record) {
  const QList<QByteArray> lines = SplitLines(text);
  if (lines.size() < kFileLines) return false;
  GameSettings r = record;
  r.BlackPlayer = FirstCharacters(DecodeLine(lines[0]), kMaxPlayerName);
  r.WhitePlayer = FirstCharacters(DecodeLine(lines[1]), kMaxPlayerName);
  int size = 0;
  int handicap = 0;
  if (!ReadNumberLine(lines[2], size) || !SupportedBoardSize(size)) return false;
  if (!ReadNumberLine(lines[3], handicap) || handicap < 0 || handicap > 9) return false;
  r.BoardSize = static_cast<uint8_t>(size);
  r.Handicap = static_cast<uint8_t>(handicap);
  r.MoveX.fill(0);
  r.MoveY.fill(0);
  for (int i = 0; i < kMoveLines; ++i) {
    QByteArray moves = lines[4 + i];
    // Editors drop trailing blanks; anything else past 40 characters is wrong.
    if (moves.size() > kMoveLineLength && !moves.mid(kMoveLineLength).trimmed().isEmpty()) {
      return false;
    }
    moves = moves.leftJustified(kMoveLineLength, ' ', true);
    for (int j = 0; j < kMovesPerLine; ++j) {
      const int n = i * kMovesPerLine + j + 1;
      if (!DecodeMove(moves[2 * j], moves[2 * j + 1], size, r.MoveX[n], r.MoveY[n])) return false;
    }
  }
  for (int i = 1; i <= kReservedLines; ++i) {
    r.ReservedLines[i] =
        FirstCharacters(DecodeLine(lines[3 + kMoveLines + i]), kReservedLineLength);
  }
  if (!RecordPlayable(r)) return false;
  record = std::move(r);
  return true;
}

GameFiles::GameFiles(GameFlow& flow) : flow_(flow) {}

bool GameFiles::WriteFile(const QString& name, const QByteArray& bytes) {
  // The new text goes to a temporary file that replaces the old one only
  // once it is complete. Unbuffered, so that a short write (a full disk) is
  // seen here: a buffered QSaveFile can commit a file cut short.
  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  if (file.write(bytes) != bytes.size() || file.size() != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

void GameFiles::SaveError() {
  const Language lang = flow_.language();
  prompter_->Warn(Pick(kSaveError, lang), Pick(kSaveErrorCaption, lang));
}

void GameFiles::LoadError() {
  const Language lang = flow_.language();
  prompter_->Warn(Pick(kLoadError, lang), Pick(kLoadErrorCaption, lang));
}

bool GameFiles::SaveGame(const QString& name) {
  const Language lang = flow_.language();
  const bool fromDialog = name.isEmpty();
  QString file = name;
  if (fromDialog) {
    file = dialogs_->SaveFileName(SaveDialogTitle(lang), SaveDialogFilter(lang));
    if (file.isEmpty()) return false;
  }
  if (!HasExtension(file)) file += ".GAM";
  const GameSettings& record = flow_.engine().settings;
  QByteArray bytes;
  if (IsSgfFileName(file)) {
    const std::string date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    bytes =
        QByteArray::fromStdString(WriteSgf(SgfFromRecord(record, flow_.MoveComments(), 0.0, date)));
  } else {
    bytes = GameFileText(record);
  }
  if (!WriteFile(file, bytes)) {
    SaveError();
    return false;
  }
  if (fromDialog) prompter_->Inform(Pick(kSaved, lang), Pick(kSavedCaption, lang));
  return true;
}

bool GameFiles::SaveBackup() {
  QDir().mkpath(QFileInfo(GameBackupPath()).absolutePath());
  return SaveGame(GameBackupPath());
}

bool GameFiles::LoadGame() {
  const Language lang = flow_.language();
  const QString file = dialogs_->OpenFileName(OpenDialogTitle(lang), OpenDialogFilter(lang));
  if (file.isEmpty()) return false;
  return LoadGameFile(file);
}

bool GameFiles::LoadGameFile(const QString& name) {
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) {
    LoadError();
    return false;
  }
  const QByteArray data = file.read(kMaxFileBytes + 1);
  file.close();
  if (data.size() > kMaxFileBytes) {
    LoadError();
    return false;
  }
  Engine& e = flow_.engine();
  // An SGF file that names no players leaves the current ones.
  GameSettings record = e.settings;
  std::vector<std::string> comments;
  const bool sgfName = IsSgfFileName(name);
  bool loaded = false;
  if (sgfName || LooksLikeSgf(data)) {
    SgfGame game;
    std::string error;
    loaded = ParseSgf(std::string_view(data.constData(), static_cast<size_t>(data.size())), game,
                      error) &&
             RecordFromSgf(game, record, comments, error);
  }
  if (!loaded && !sgfName) {
    // A game file whose first player's name happens to begin with "(;".
    comments.clear();
    GameSettings blank;
    blank.BlackPlayer.clear();
    blank.WhitePlayer.clear();
    blank.Handicap = 1;
    record = blank;
    loaded = ReadGameFileText(data, record);
  }
  if (!loaded) {
    LoadError();
    return false;
  }
  e.settings = record;
  flow_.SetMoveComments(std::move(comments));
  if (startReplay) startReplay();
  return true;
}

}  // namespace pebblix
