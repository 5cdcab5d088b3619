// The engine as a GTP version 2 engine: one Engine, the komi for the score,
// and a table of command handlers keyed by their exact names. Each input line
// is cleaned, split into an optional id, a command name and its arguments,
// and answered with one complete response. Besides the standard commands it
// answers GNU Go's extensions the way GNU Go 3.8 does, the time commands,
// SGF in and out, the analysis commands and the game review (hints and a
// reviewed record).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "gtp/final_status.h"
#include "gtp/time_control.h"
#include "records/sgf.h"
#include "search/level.h"
#include "search/search.h"

namespace pebblix {

// How pebblix-gtp was started.
struct GtpOptions {
  int level = 3;           // playing level 1 ... 6 (6: the tree search)
  bool fixedSeed = false;  // play deterministically from `seed`
  uint32_t seed = 0;
  // Level 6: search threads, and the budget of a move in playouts and in
  // seconds (0: none; with neither, kDefaultPlayouts). The clock of
  // time_settings / time_left replaces `seconds` when it is set.
  int threads = 1;
  uint64_t playouts = 0;
  double seconds = 0;
  // Level 6: the memory the search tree may take, in megabytes; a full
  // tree is reclaimed, its least visited subtrees pruned.
  size_t memoryMb = search::kDefaultMemoryMb;
  // Level 6's tuning: the tree depth down to which the knowledge engine gives
  // priors, and the virtual games a knowledge value is worth in a prior.
  int knowledgeDepth = search::SearchConfig{}.knowledgeDepth;
  float knowledgeWeight = search::SearchConfig{}.knowledgeWeight;
  // Level 6 resigns a lost game (win chance under 5 % in two searches in a row).
  bool resign = false;
  // Writes text at once to the output: lz-analyze and kata-analyze stream
  // their lines through it from a worker thread. Without it they fail.
  std::function<void(const std::string& text)> writeOutput;
  // Whether the output has gone (a write through writeOutput failed):
  // a running stream then stops its search. Called from the worker thread.
  // Without it the output never goes.
  std::function<bool()> outputGone;
  std::string dataDir;  // where the pattern data file is looked for
  // The language of every answer in words: the explanations, the hints,
  // the review and the comments on the engine's own moves in SGF. The
  // protocol's own words (errors, colours, vertices) stay English.
  Language language = Language::English;
  // `version` answers "0.17", the form of Leela Zero's versions that Lizzie
  // checks for (it refuses anything below 0.15), instead of the program's own.
  bool lizzieVersion = false;
  // Reads the rest of the command stream into the text (false past the
  // limit): loadsgf /dev/stdin reads the game from there. Without it the
  // path is opened like any other.
  std::function<bool(std::string& text, size_t limit)> readStandardInput;
};

// The GTP handicap points for h stones (2 ... 9) on a 9 x 9, 13 x 13 or 19 x 19
// board in the order they are placed: third line on 9 x 9, fourth line on
// 13 x 13 and 19 x 19. Empty for any other h or size.
std::vector<Point> FixedHandicapPoints(int boardSize, int h);

// The text of one input line as GTP reads it: control characters other than
// tabs removed, a comment from '#' on cut off, tabs turned into blanks.
std::string CleanGtpLine(std::string_view raw);

// The response to a command line too long to read: "? syntax error" with
// the id that the line's first bytes carry.
std::string LongLineResponse(std::string_view firstBytes);

// Playouts of a level-6 move when no budget is given.
inline constexpr uint64_t kDefaultPlayouts = 10000;
// What `version` answers with --lizzie.
inline constexpr const char* kLizzieVersion = "0.17";

class GtpEngine {
 public:
  // Initialises the engine with the options and starts a game on 19 x 19.
  explicit GtpEngine(const GtpOptions& options = {});
  // Stops a running analysis.
  ~GtpEngine();
  // Movable while no analysis runs.
  GtpEngine(GtpEngine&&) = default;

  // The complete response to one input line ("=id text" or "?id message",
  // ended by an empty line), or "" when the cleaned line is empty.
  std::string HandleLine(std::string_view line);

  // Whether `quit` has been answered: the caller stops reading.
  bool QuitRequested() const { return quit_; }

  // The komi in force.
  double Komi() const { return komi_; }

  // The engine's state (for tests).
  const Engine& State() const { return *engine_; }
  // The engine's state to set up positions directly (for tests).
  Engine& MutableState() { return *engine_; }

  // The names of all commands, in the order list_commands gives them.
  std::vector<std::string> CommandNames() const;

  // Whether an lz-analyze or kata-analyze stream is running.
  bool Analysing() const { return analysisThread_.joinable(); }
  // Ends a running analysis stream: its last line (when none was written
  // yet) and the empty line that closes it go out through writeOutput.
  // HandleLine does this first for every line, empty lines included.
  void StopAnalysis();

  // The playing level of the GTP layer (1 ... 6); the knowledge engine
  // plays level 5 beside the search at level 6.
  int PlayingLevel() const { return level_; }

 private:
  struct Reply {
    bool ok = true;
    std::string text;
  };
  using Args = std::vector<std::string_view>;
  using Handler = Reply (GtpEngine::*)(const Args&);

  void StartNewGame();
  // The empty board of BoardSize with a fresh record; the game's names,
  // start and handicap stay.
  void ResetBoard();
  // Puts setup stones on the board and clears the AE points: the position
  // is rebuilt from its stones as the start that cannot be taken back.
  // False, with the reason in `why`, when a chain would have no liberty.
  bool ApplySetup(const std::vector<Point>& black, const std::vector<Point>& white,
                  const std::vector<Point>& empty, std::string& why);
  bool GiveTurnTo(uint8_t colour);
  bool BoardEmpty() const;
  Reply PlaceHandicap(const std::vector<Point>& points, int handicap);
  // Plays a stone or a pass of `colour` as the next move (the turn switched
  // first when needed) and keeps its colour; the caller has checked legality.
  void PlayColour(uint8_t colour, Point p);
  // Gives the side the engine moved for its name, unless the game names it.
  void ClaimSide(uint8_t colour);
  // Makes `colour` the side the engine thinks for in the explanations.
  void ThinkFor(uint8_t colour);
  // Takes back `count` moves, all or none; false when fewer can be taken back.
  bool TakeBack(int count);
  // The thinking of a genmove for `colour`: the chosen move, played or not.
  Point Think(uint8_t colour, bool play);
  // A move for `colour` that captures dead stones of the opponent, or a pass.
  Point CleanupMove(uint8_t colour);
  // Sets the level of the GTP layer and the knowledge engine's level with
  // its reading budget (5 for level 6).
  void SetLevel(int level);
  // Level 6: the search's move for `colour` (the turn already given to it),
  // kPass when it passes; `resign` set when the game is lost and --resign given.
  Point SearchMove(uint8_t colour, bool& resign);
  // Moves the internal errors the search's engines raised to the engine's list.
  void KeepSearchErrors();
  // The search's budget for the next move of `colour`.
  search::SearchConfig MoveConfig(uint8_t colour) const;
  // The picture the scoring commands share: the ownership of a short search
  // of the position, kept until the position changes; the knowledge's own
  // judgement only where the search cannot run.
  const FinalPicture& ScoringPicture();
  // The search's line explaining the last level-6 move, in the answers'
  // language with GTP vertices (the SGF comment).
  std::string SearchLine(const search::SearchResult& r) const;
  // One line of the analysis stream: every visited candidate as "info move
  // ..." (at least minMoves, unvisited ones by their priors), then the
  // ownership when asked, ended by a newline.
  std::string AnalysisLine(int minMoves) const;

  // The standard commands.
  Reply ProtocolVersion(const Args& args);
  Reply Name(const Args& args);
  Reply Version(const Args& args);
  Reply KnownCommand(const Args& args);
  Reply ListCommands(const Args& args);
  Reply Quit(const Args& args);
  Reply BoardSize(const Args& args);
  Reply ClearBoard(const Args& args);
  Reply Komi(const Args& args);
  Reply Play(const Args& args);
  Reply GenMove(const Args& args);
  Reply RegGenMove(const Args& args);
  Reply Undo(const Args& args);
  Reply FixedHandicap(const Args& args);
  Reply PlaceFreeHandicap(const Args& args);
  Reply SetFreeHandicap(const Args& args);
  Reply ShowBoard(const Args& args);
  Reply FinalScore(const Args& args);
  Reply FinalStatus(const Args& args);
  Reply FinalStatusList(const Args& args);
  // GNU Go's commands, with its answers.
  Reply IsLegal(const Args& args);
  Reply ListStones(const Args& args);
  Reply CountLib(const Args& args);
  Reply QueryBoardSize(const Args& args);
  Reply GetKomi(const Args& args);
  Reply GetHandicap(const Args& args);
  Reply MoveHistory(const Args& args);
  Reply Captures(const Args& args);
  Reply Colour(const Args& args);
  Reply GnuGoLevel(const Args& args);
  Reply TopMoves(const Args& args);
  Reply TopMovesBlack(const Args& args);
  Reply TopMovesWhite(const Args& args);
  // Up to ten "VERTEX value " pairs of the best positive move values, the
  // chosen move `first` first.
  std::string BestMoves(Point first) const;
  Reply EstimateScore(const Args& args);
  Reply GgUndo(const Args& args);
  Reply GenMoveCleanup(const Args& args);
  // Time control.
  Reply TimeSettings(const Args& args);
  Reply KgsTimeSettings(const Args& args);
  Reply TimeLeft(const Args& args);
  Reply ShowTime(const Args& args);
  // Game records in SGF.
  Reply LoadSgf(const Args& args);
  Reply PrintSgf(const Args& args);
  // The game review: the best points for a side with their win chances and
  // reasons, and the game so far reviewed into a file.
  Reply Hint(const Args& args);
  Reply Review(const Args& args);
  // The seed of the review's judgements: the fixed seed when one is given,
  // else 1, so that the same game gets the same review.
  uint64_t ReviewSeed() const;
  // The game so far as SGF, with each move's real colour.
  SgfGame CurrentGame() const;
  // The analysis commands.
  Reply AnalyzeCommands(const Args& args);
  Reply Influence(const Args& args);
  Reply MoveValues(const Args& args);
  Reply CaptureVerdicts(const Args& args);
  Reply GroupVerdicts(const Args& args);
  Reply Liberties(const Args& args);
  Reply Explain(const Args& args);
  Reply RawInfluence(const Args& args);
  Reply RawMoveValues(const Args& args);
  Reply RawCaptureResults(const Args& args);
  Reply Level(const Args& args);
  Reply InternalErrors(const Args& args);
  // Analysis for GUIs: streams of the search's candidates, the ownership map.
  Reply LzAnalyze(const Args& args);
  Reply KataAnalyze(const Args& args);
  Reply StartAnalysis(const Args& args, bool kata);
  // What the analysis commands are told besides the command.
  struct AnalyzeTags {
    uint8_t colour = Black;
    int interval = 0;
    int minMoves = 0;
    int maxMoves = 0;
    bool ownership = false;
    std::vector<search::MoveFilter> filters;
  };
  bool ParseAnalyzeTags(const Args& args, AnalyzeTags& tags) const;
  Reply OwnershipMap(const Args& args);
  Reply SearchWinrates(const Args& args);
  Reply SearchTree(const Args& args);
  Reply Seed(const Args& args);

  std::unique_ptr<Engine> engine_;
  std::map<std::string, Handler, std::less<>> handlers_;
  GtpOptions options_;
  double komi_ = 0.0;
  bool quit_ = false;
  // For each move number: the turn was switched before that move was played
  // (two moves of one colour in a row), so that undo switches it back.
  std::array<bool, kMaxMoves + 2> switchedBefore_{};
  // For each move number: the colour that played it (0 for white's empty
  // turns between handicap stones) and the comment it carries in SGF.
  std::array<uint8_t, kMaxMoves + 2> colourOf_{};
  std::vector<std::string> comments_ = std::vector<std::string>(kMaxMoves + 2);
  // The start of the game as SGF writes it: the first node and everything
  // up to the last setup node of a loaded file (or the handicap stones);
  // the moves from move number `recordStart_` on follow it.
  SgfGame start_;
  int32_t recordStart_ = 1;
  // The handicap get_handicap reports.
  int handicap_ = 0;
  // The names PB and PW: the engine's own for the sides it moved for, those
  // of a loaded file for its game.
  std::string blackName_, whiteName_;
  // The list top_moves gives: the best moves of the last genmove.
  std::string topMoves_;
  TimeControl time_;
  // The level the GTP layer plays (6: the search).
  int level_ = 3;
  // The share of the search's budget a move takes, in tenths (GNU Go's
  // level N in an engine started at the searching level).
  int budgetTenths_ = 10;
  // Points the last search left unsettled (-1 before any): the clock's
  // estimate of the game still to come.
  int openPoints_ = -1;
  // The search of level 6 and the analysis (its tree kept between moves).
  std::unique_ptr<search::Search> search_;
  // Searches under 5 % in a row, per colour (black 0, white 1).
  std::array<int, 2> losingSearches_{};
  // The search line of the last level-6 move (its SGF comment).
  std::string lastSearchLine_;
  // Whether the last genmove resigned (nothing played).
  bool resigned_ = false;
  // The scoring picture and the position it belongs to.
  FinalPicture scoring_;
  std::vector<uint8_t> scoringKey_;
  // The analysis stream: the command's id, its worker and whether it wrote
  // a line yet (only the worker writes until it is joined).
  std::string analysisId_;
  std::thread analysisThread_;
  bool analysisWrote_ = false;
  bool analysisKata_ = false;
  bool analysisOwnership_ = false;
  int analysisMinMoves_ = 0;
  int analysisMaxMoves_ = 0;
};

}  // namespace pebblix
