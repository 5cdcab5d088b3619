// Saving and loading games: the program's own ".GAM" text files and SGF.
// The file dialogs and the message boxes are the windows' business; this
// module reaches them through FileDialogs and the Prompter.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "game/game_flow.h"
#include "game/views.h"
#include "records/sgf.h"

namespace pebblix {

// The main window's two file dialogs. A filter lists pairs of description
// and patterns separated by bars ("Pebblix game file (*.gam)|*.gam *.GAM|...").
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The file name chosen in the save dialog, or an empty text when it was cancelled.
  virtual QString SaveFileName(const QString& /*title*/, const QString& /*filter*/) {
    return QString();
  }
  // The existing file chosen in the open dialog, or an empty text when it was cancelled.
  virtual QString OpenFileName(const QString& /*title*/, const QString& /*filter*/) {
    return QString();
  }
};

// The titles and filters of the save and open dialogs in the language.
QString SaveDialogTitle(Language lang);
QString SaveDialogFilter(Language lang);
QString OpenDialogTitle(Language lang);
QString OpenDialogFilter(Language lang);

// Where the GameBackup debug option keeps its game: gobackup.gam in the
// program's data folder.
QString GameBackupPath();

// The ".GAM" text of a record: players, size, handicap, moves 1 ... 400 in 20
// lines of 40 characters, the nine reserved lines; every line ends in CR LF.
QByteArray GameFileText(const GameSettings& record);

// Reads a ".GAM" text into `record` (players up to 30 characters, reserved
// lines up to 25). False, with `record` unchanged and the reason in English
// in `why` when given, when a line is missing, the size is not 9, 13 or 19,
// the handicap not 0 ... 9, a move pair is not two blanks, "--" or two
// letters of the board, or the record cannot be replayed.
bool ReadGameFileText(const QByteArray& text, GameSettings& record, std::string* why = nullptr);

// A reason of the game file or SGF reader (in English) as the load error box
// says it in the language: a sentence naming the size, the move number or
// the property.
QString LoadReasonText(const std::string& reason, Language lang);

// Whether a file name asks for SGF: it ends in ".sgf" in any case.
bool IsSgfFileName(const QString& name);

// The save and load commands of the main window, and the backup the board
// timer writes. They use the game flow's engine, language and move comments.
class GameFiles {
 public:
  explicit GameFiles(GameFlow& flow);

  // nullptr stands for dialogs that are always cancelled and boxes that show nothing.
  void SetPrompter(Prompter* p) { prompter_ = p ? p : &noPrompter_; }
  void SetDialogs(FileDialogs* d) { dialogs_ = d ? d : &noDialogs_; }

  // Called after a game was loaded: starts the replay without asking.
  std::function<void()> startReplay;
  // Called after a game was loaded, before the replay starts, with the SGF
  // file read (nullptr for a ".GAM" file): the review takes its part of it.
  std::function<void(const SgfGame*)> gameLoaded;
  // Called with the SGF the save is about to write: the review adds its part.
  std::function<void(SgfGame&)> amendSgf;

  // The game as the SGF save writes it before the review's part is added:
  // the record with the names the game shows and the move comments, with
  // the komi, game name and first comment of the SGF file loaded for it
  // (none of them, and KM[0], for any other game).
  SgfGame GameAsSgf();

  // Saves the game under `name`, or under a name from the save dialog when
  // `name` is empty (nothing happens when it is cancelled), with the players'
  // names the game shows (GameFlow::PlayerName). ".GAM" is added to a name
  // without extension; a name ending in ".sgf" gets SGF, with the komi, the
  // game name and the first node's comment of the SGF file loaded for this
  // game (none of them, and KM[0], for any other game). An
  // existing file is replaced only by a complete new one, and never when it
  // is not a regular file (a FIFO, a device, a directory). Any failure shows
  // "Error saving your game to disk!"; a save through the dialog that worked
  // says so. True when the file was written.
  bool SaveGame(const QString& name = QString());

  // Saves the game to GameBackupPath() (creating its folder), without a
  // success message.
  bool SaveBackup();

  // Runs the open dialog and reads the file (SGF when its name ends in ".sgf"
  // or its text begins with "(;", ".GAM" otherwise). A good file replaces
  // the game record (and the move comments) as a whole and starts the replay
  // after a set-up position's stones; a search still running is stopped
  // first. A .GAM file's players become the players (who plays each side
  // with them); an SGF file's names are the game's: shown for it
  // (GameFlow::SetShownNames) until a new game, never put in place of the
  // players (a name "Computer" in it is only a name). The names the
  // settings file keeps stay the user's own either way. A bad file, or one that is not a regular
  // file (refused without waiting), shows "Error loading game!" with the reason and changes
  // nothing. True when a game was loaded.
  bool LoadGame();

  // Reads the named file as LoadGame does, without the dialog.
  bool LoadGameFile(const QString& name);

 private:
  bool WriteFile(const QString& name, const QByteArray& bytes);
  void SaveError();
  void LoadError(const std::string& reason);

  // The first node of a loaded SGF file beyond what the record holds.
  struct SgfRoot {
    bool hasKomi = false;
    double komi = 0.0;
    std::string gameName;
    std::string comment;
  };
  // The loaded SGF file's first node while the game is still the one loaded;
  // nullptr after a new game, after a ".GAM" load, or with nothing loaded.
  const SgfRoot* LoadedSgfRoot() const;

  GameFlow& flow_;
  std::optional<SgfRoot> sgfRoot_;
  int32_t sgfRootGame_ = 0;  // the engine's GamesSinceStart at the load
  Prompter noPrompter_;
  FileDialogs noDialogs_;
  Prompter* prompter_ = &noPrompter_;
  FileDialogs* dialogs_ = &noDialogs_;
};

}  // namespace pebblix
