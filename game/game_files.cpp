#include "game/game_files.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <string>
#include <vector>

#include "game/regular_file.h"
#include "records/game_file.h"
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
constexpr Text kSaveErrorCaption{"Error!", "Fout!"};
constexpr Text kSaved{"Your game has been saved succesfully", "De partij is succesvol opgeslagen"};
constexpr Text kSavedCaption{"Save game", "Partij opslaan"};
constexpr Text kLoadError{"Error loading game!",
                          "Er is een fout opgetreden bij het inlezen van uw partij!"};
constexpr Text kLoadErrorCaption{"Error", "Fout"};

// The reasons a file is refused, matched against the English reasons of the
// readers; %1 and %2 take the matched parts. A reason not listed here is
// shown as the reader gives it.
struct ReasonText {
  const char* pattern;
  Text text;
};
constexpr ReasonText kReasons[] = {
    {"unbalanced brackets: a game tree is not closed",
     {"a game tree is not closed with ')'", "een spelboom wordt niet gesloten met ')'"}},
    {"unbalanced brackets: a property value is not closed",
     {"a property value is not closed with ']'",
      "een waarde van een eigenschap wordt niet gesloten met ']'"}},
    {"the game is longer than (\\d+) moves",
     {"the game is longer than %1 moves", "de partij is langer dan %1 zetten"}},
    {"property (\\w*) has no value",
     {"property %1 has no value", "eigenschap %1 heeft geen waarde"}},
    {"more than one move in a node",
     {"more than one move in a node", "meer dan een zet in een knoop"}},
    {"not a game of Go", {"not a game of Go (property GM)", "geen go-partij (eigenschap GM)"}},
    {"no game tree", {"no game tree", "geen spelboom"}},
    {"a variation without a node", {"a variation without a node", "een variant zonder knoop"}},
    {"unexpected character '(.*)'", {"unexpected character '%1'", "onverwacht teken '%1'"}},
    {"text after the game trees", {"text after the game trees", "tekst na de spelbomen"}},
    {"board size (.*) is not 9, 13 or 19",
     {"board size %1 is not 9, 13 or 19", "bordgrootte %1 is niet 9, 13 of 19"}},
    {"a setup point off the board",
     {"a point of AB, AW or AE is off the board",
      "een punt van AB, AW of AE ligt buiten het bord"}},
    {"move (\\d+) is off the board: \\[(.*)\\]",
     {"move %1 is off the board: [%2]", "zet %1 ligt buiten het bord: [%2]"}},
    {"property AE after the first node.*",
     {"property AE after the first node takes stones off the board",
      "eigenschap AE na de eerste knoop haalt stenen van het bord"}},
    {"move (\\d+) is played by the side not on turn",
     {"move %1 is played by the side not on turn",
      "zet %1 wordt gespeeld door wie niet aan zet is"}},
    {"move (\\d+) is illegal", {"move %1 is illegal", "zet %1 is niet toegestaan"}},
    {"a setup stone cannot be placed",
     {"a setup stone (AB or AW) cannot be placed",
      "een steen van de opstelling (AB of AW) kan niet worden geplaatst"}},
    {"the file cannot be read", {"the file cannot be read", "het bestand kan niet worden gelezen"}},
    {"not a regular file",
     {"it is not a regular file (a FIFO, a device or a folder)",
      "het is geen gewoon bestand (een FIFO, een apparaat of een map)"}},
    {"the file is larger than 16 MB",
     {"the file is larger than 16 MB", "het bestand is groter dan 16 MB"}},
    {"the file has (\\d+) lines, not 33",
     {"the game file has %1 lines, not 33", "het partijbestand heeft %1 regels, geen 33"}},
    {"handicap (.*) is not 0 to 9",
     {"handicap %1 is not 0 to 9", "voorgift %1 ligt niet tussen 0 en 9"}},
    {"move (\\d+) is no point of the board: \"(.*)\"",
     {"move %1 is no point of the board: \"%2\"", "zet %1 is geen punt van het bord: \"%2\""}},
    {"the moves of line (\\d+) run past 40 characters",
     {"the moves of line %1 run past 40 characters",
      "de zetten van regel %1 lopen door na 40 tekens"}},
};

// No game file comes near this; anything larger is not read at all.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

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
  return QByteArray::fromStdString(WriteGameFile(record));
}

QString LoadReasonText(const std::string& reason, Language lang) {
  const QString english = QString::fromStdString(reason);
  QString text = english;
  for (const ReasonText& r : kReasons) {
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(r.pattern));
    const QRegularExpressionMatch m = pattern.match(english);
    if (!m.hasMatch()) continue;
    text = Pick(r.text, lang);
    for (int i = 1; i <= m.lastCapturedIndex(); ++i) text = text.arg(m.captured(i));
    break;
  }
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text + ".";
}

bool ReadGameFileText(const QByteArray& text, GameSettings& record, std::string* why) {
  return ParseGameFile(std::string_view(text.constData(), static_cast<size_t>(text.size())), record,
                       why);
}

GameFiles::GameFiles(GameFlow& flow) : flow_(flow) {}

const GameFiles::SgfRoot* GameFiles::LoadedSgfRoot() const {
  // A new game moves the engine's game count on; a replay leaves it as it is.
  if (!sgfRoot_ || flow_.engine().GamesSinceStart != sgfRootGame_) return nullptr;
  return &*sgfRoot_;
}

bool GameFiles::WriteFile(const QString& name, const QByteArray& bytes) {
  // A FIFO, a device or a directory under the name stays what it is.
  if (!MayReplace(name)) return false;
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

void GameFiles::LoadError(const std::string& reason) {
  const Language lang = flow_.language();
  QString text = Pick(kLoadError, lang);
  if (!reason.empty()) text += "\n" + LoadReasonText(reason, lang);
  prompter_->Warn(text, Pick(kLoadErrorCaption, lang));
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
  // The file names the players as the game shows them: a loaded file's own
  // names while they are on show, the players' names otherwise.
  GameSettings record = flow_.engine().settings;
  record.BlackPlayer = flow_.PlayerName(Black).toStdString();
  record.WhitePlayer = flow_.PlayerName(White).toStdString();
  QByteArray bytes;
  if (IsSgfFileName(file)) {
    SgfGame game = GameAsSgf();
    if (amendSgf) amendSgf(game);
    bytes = QByteArray::fromStdString(WriteSgf(game));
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

SgfGame GameFiles::GameAsSgf() {
  GameSettings record = flow_.engine().settings;
  record.BlackPlayer = flow_.PlayerName(Black).toStdString();
  record.WhitePlayer = flow_.PlayerName(White).toStdString();
  const std::string date = QDate::currentDate().toString(Qt::ISODate).toStdString();
  SgfGame game = SgfFromRecord(record, flow_.MoveComments(), 0.0, date);
  if (const SgfRoot* root = LoadedSgfRoot()) {
    game.hasKomi = root->hasKomi;
    game.komi = root->komi;
    game.gameName = root->gameName;
    game.rootComment = root->comment;
  }
  return game;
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
  QByteArray data;
  // A FIFO, a device or a directory is refused at once, without waiting.
  const ReadResult read = ReadRegularFile(name, kMaxFileBytes, data);
  if (read == ReadResult::kNotRegular) {
    LoadError("not a regular file");
    return false;
  }
  if (read != ReadResult::kRead) {
    LoadError("the file cannot be read");
    return false;
  }
  if (data.size() > kMaxFileBytes) {
    LoadError("the file is larger than 16 MB");
    return false;
  }
  Engine& e = flow_.engine();
  // An SGF file that names no players leaves the current ones.
  GameSettings record = e.settings;
  std::vector<std::string> comments;
  const bool sgfName = IsSgfFileName(name);
  const bool sgfText = sgfName || LooksLikeSgf(data);
  bool loaded = false;
  bool fromSgf = false;
  int setupMoves = 0;
  std::string error;
  SgfGame game;
  if (sgfText) {
    loaded = ParseSgf(std::string_view(data.constData(), static_cast<size_t>(data.size())), game,
                      error) &&
             RecordFromSgf(game, record, comments, error, &setupMoves);
    fromSgf = loaded;
  }
  if (!loaded && !sgfName) {
    // A game file whose first player's name happens to begin with "(;".
    comments.clear();
    GameSettings blank;
    blank.BlackPlayer.clear();
    blank.WhitePlayer.clear();
    blank.Handicap = 1;
    record = blank;
    std::string gameFileError;
    loaded = ReadGameFileText(data, record, &gameFileError);
    // The reason of the reader the text was most likely meant for.
    if (!sgfText) error = gameFileError;
  }
  if (!loaded) {
    LoadError(error);
    return false;
  }
  // A computer still thinking about the game on the board is done with it.
  flow_.StopSearch();
  // A .GAM file is the program's own record: its players are taken as they
  // are, who plays each side with them. An SGF file names people: its names
  // are the game's, shown for it and saved with it, while the players stay
  // who they were (no name in a file hands a side to the computer). Either
  // way the settings file keeps the user's own players for the next start
  // (AppSettings).
  std::string shownBlack;
  std::string shownWhite;
  if (fromSgf) {
    if (record.BlackPlayer != e.settings.BlackPlayer) shownBlack = record.BlackPlayer;
    if (record.WhitePlayer != e.settings.WhitePlayer) shownWhite = record.WhitePlayer;
    record.BlackPlayer = e.settings.BlackPlayer;
    record.WhitePlayer = e.settings.WhitePlayer;
  }
  e.settings = record;
  flow_.SetShownNames(shownBlack, shownWhite);
  if (fromSgf) {
    sgfRoot_ = SgfRoot{game.hasKomi, game.komi, game.gameName, game.rootComment};
    sgfRootGame_ = e.GamesSinceStart;
  } else {
    sgfRoot_.reset();
  }
  flow_.SetupMoves = setupMoves;
  flow_.SetMoveComments(std::move(comments));
  flow_.Board().SetCaption(flow_.BoardCaption());
  if (gameLoaded) gameLoaded(fromSgf ? &game : nullptr);
  if (startReplay) startReplay();
  return true;
}

}  // namespace pebblix
