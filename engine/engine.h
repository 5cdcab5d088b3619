// The whole state of one engine: a game position with its record, the trial
// moves on top of it, and everything the analysis and the thinking keep.
// Every routine of the engine takes the Engine (or a part of it) it works on;
// there is no other state.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/types.h"

namespace pebblix {

// Who plays, the board and the game record.
struct GameSettings {
  std::string BlackPlayer = "Human";
  std::string WhitePlayer = "Computer";
  uint8_t BoardSize = 19;
  uint8_t Handicap = 0;
  // Move n at index n (1 ... 800); 255 for a pass, 0 where no move was played.
  std::array<uint8_t, kMaxMoves + 1> MoveX{};
  std::array<uint8_t, kMaxMoves + 1> MoveY{};
  // Nine lines (index 1 ... 9) kept in game files and not otherwise used.
  std::array<std::string, 10> ReservedLines{};
};

// The stones removed by captures of real moves, so that a take back can put
// them back. Entries 1 ... kCaptureLogEntries are used; the capturing move's
// number is kept as quotient and remainder by 20.
inline constexpr int kCaptureLogEntries = kMaxMoves;
struct CaptureLog {
  int32_t count = 0;
  std::array<uint8_t, kCaptureLogEntries + 1> moveDiv20{};
  std::array<uint8_t, kCaptureLogEntries + 1> moveMod20{};
  std::array<uint8_t, kCaptureLogEntries + 1> x{};
  std::array<uint8_t, kCaptureLogEntries + 1> y{};
  std::array<uint8_t, kCaptureLogEntries + 1> colour{};
};

// The position: stones, chains, turn, counters and the ko point.
struct Board {
  std::array<uint8_t, kGridCells> BoardGrid{};         // 0 empty, 1 black, 2 white, 3 border
  std::array<ChainId, kGridCells> ChainMap{};          // chain number of each stone, 0 elsewhere
  std::array<uint8_t, kChainSlots> ChainColour{};      // 0 = number free
  std::array<uint16_t, kChainSlots> ChainLiberties{};  // distinct empty neighbours
  std::array<uint16_t, kChainSlots> ChainStones{};     // stones in the chain

  bool BlackToMove = true;
  int32_t MoveNumber = 1;  // the number of the move about to be played
  Point ChosenMove{};
  Point LastMove{};
  Point KoPoint{};  // the stone that captured exactly one stone with the last move
  int32_t BlackCaptured = 0;
  int32_t WhiteCaptured = 0;
  int32_t TakeBackFloor = 1;
  CaptureLog log;
  // 19 x 19: colour of stones removed (or put back) since the window last redrew them.
  std::array<uint8_t, kValueCells> ChangedPointGrid{};
};

// A copy of the position taken at a known good moment; see trial.h.
struct BoardSnapshot {
  bool BlackToMove = true;
  Point KoPoint{};
  std::array<uint8_t, kGridCells> BoardGrid{};
  std::array<ChainId, kGridCells> ChainMap{};
  std::array<uint8_t, kChainSlots> ChainColour{};
  std::array<uint16_t, kChainSlots> ChainLiberties{};
  std::array<uint16_t, kChainSlots> ChainStones{};
};

// One entry of the trial stack: a trial stone (column 1 ... 19), a captured
// black stone (column + 19), a captured white stone (column + 38) or a trial
// pass (255, 255). Stone and pass entries also keep the ko point that held
// before the move, so that an undo restores it exactly.
struct TrialEntry {
  uint8_t column = 0;
  uint8_t row = 0;
  Point koBefore{};
};

// Room for the longest reading the budgets allow (a few hundred trial moves
// above the callers' own) together with every stone those moves can capture.
inline constexpr int kTrialStackEntries = 4096;

// The chain records an undo rebuilt for the stones of BoardGrid on a board of
// the given size. They depend on nothing but those stones, so an undo that
// brings back the same stones can take them instead of rebuilding.
struct RebuiltChains {
  int size = 0;           // 0: nothing kept yet
  BoardSnapshot records;  // BlackToMove and KoPoint unused
};

struct Trial {
  BoardSnapshot snapshot;
  std::array<TrialEntry, kTrialStackEntries + 1> stack{};  // entries 1 ... count
  int32_t count = 0;
  int32_t TrialDepth = 0;       // trial moves and passes on the board above the snapshot
  uint32_t snapshotsTaken = 0;  // TakeSnapshot calls so far (the trial guards watch it)
  // Per TrialDepth, the chains the last undo to that depth rebuilt: the
  // reading returns to the same position after each move it tries there.
  std::vector<RebuiltChains> rebuilt;
};

// Tactical reading: the stored answers and the working state of one reading.
inline constexpr int kReadingCandidates = 100;
inline constexpr int kAlternatives = 1000;
struct Alternative {
  uint8_t x = 0;
  uint8_t y = 0;
  int32_t depth = 0;  // TrialDepth right after the move preferred to this one
};
struct Reading {
  // Two layers of 19 x 19 answers, black chains first; see CaptureResult().
  std::array<int32_t, 2 * kValueCells> CaptureResultGrid{};
  Point ReadingTarget{};
  std::array<Point, kReadingCandidates> ReadingCandidates{};
  int candidateCount = 0;
  std::array<Alternative, kAlternatives> AttackAlternatives{};
  std::array<Alternative, kAlternatives> DefenceAlternatives{};
  int32_t attackCount = 0;
  int32_t defenceCount = 0;
  bool ReadingOverflow = false;
};

// Influence of each colour on every point (21 x 21, positive for black) and
// the board without the stones of lost chains.
struct Influence {
  std::array<int8_t, kGridCells> InfluenceGrid{};
  std::array<uint8_t, kGridCells> LiveStoneGrid{};
};

// Virtual groups (19 x 19 group numbers) and their strength, indexed by group number.
struct Groups {
  std::array<ChainId, kValueCells> GroupMap{};
  std::array<uint8_t, kChainSlots> GroupColour{};
  std::array<int32_t, kChainSlots> GroupStrength{};
};

// Areas of one colour's influence and the areas each group touches. Area
// numbers run from 1; sized so that every area a 19 x 19 board can hold fits.
inline constexpr int kMaxAreas = kValueCells;
inline constexpr int kAreaSlots = kMaxAreas + 1;
// GroupSecondArea once a third distinct own area touches the group.
inline constexpr uint16_t kThirdArea = 0xFFFF;
struct Areas {
  std::array<uint16_t, kGridCells> AreaMap{};
  std::array<int32_t, kAreaSlots> AreaSize{};
  std::array<uint16_t, kChainSlots> GroupFirstArea{};
  std::array<uint16_t, kChainSlots> GroupSecondArea{};
};

// Why a point received value.
struct MoveReason {
  uint8_t X = 0;
  uint8_t Y = 0;
  char Kind = 0;
  int32_t Detail = 0;
};
inline constexpr int kMaxMoveReasons = 500;
struct MoveValues {
  std::array<int32_t, kValueCells> MoveValueGrid{};              // 19 x 19, Idx19
  std::array<MoveReason, kMaxMoveReasons + 1> MoveReasonList{};  // entries 1 ... count
  int32_t MoveReasonCount = 0;
};

// Working state of one thinking.
struct Thinking {
  std::array<int32_t, kValueCells> RandomOrderGrid{};
  bool JosekiMoveFound = false;
};

// The moves played in one corner area, one character per move (see joseki.h).
inline constexpr int kCornerSequenceCapacity = 30;
struct CornerSequence {
  std::array<char, kCornerSequenceCapacity> chars{};
  uint8_t length = 0;
};

// The opening tracker: the moves played in each corner, and which joseki
// areas the other generators leave alone. A default tracker is a reset one.
struct JosekiTracker {
  // [orientation 1 ... 8][width class 1 ... 4][height class 1 ... 4], stored from index 0.
  std::array<std::array<std::array<CornerSequence, 4>, 4>, 8> CornerSequences{};
  std::array<bool, 4> CornerFree{true, true, true, true};  // corners 1 ... 4 at index 0 ... 3
  bool AllCornersEntered = false;
  std::array<uint8_t, kValueCells> JosekiAreaMask{};
};

// The patterns of the data file, each list in file order.
struct JosekiRecord {
  std::string Moves;  // one character per move, a blank for a move elsewhere
  uint8_t Side = 3;   // 1: even number of corner moves so far, 2: odd, 3: always
  uint8_t AreaWidth = 6;
  uint8_t AreaHeight = 6;
  int32_t JosekiNumber = 0;
};
// A 5 x 5 pattern, cells indexed x * 5 + y (column and row offsets in the window).
using ShapeCells = std::array<char, 25>;
// Corner and edge shapes: the pattern in the four orientations of the four
// corners or edges.
struct CornerShapeRecord {
  std::array<ShapeCells, 4> Cells{};
  uint8_t Value = 0;
  uint8_t MinLiberties = 0;
  uint8_t LibertyLimit = 0;
  int32_t ShapeNumber = 0;
};
using EdgeShapeRecord = CornerShapeRecord;
struct MiddleShapeRecord {
  ShapeCells Cells{};
  uint8_t Value = 0;
  uint8_t MinLiberties = 0;
  uint8_t LibertyLimit = 0;
  int32_t ShapeNumber = 0;
};
struct PatternLists {
  std::vector<JosekiRecord> JosekiList;
  std::vector<CornerShapeRecord> CornerShapeList;
  std::vector<EdgeShapeRecord> EdgeShapeList;
  std::vector<MiddleShapeRecord> MiddleShapeList;
};

// The result of counting: +1 black area, -1 white area, 0 neutral (19 x 19).
struct Counting {
  std::array<int8_t, kValueCells> TerritoryGrid{};
};

// The engine's own pseudo-random generator. With a fixed seed, reseeding
// "from the clock" keeps the seeded sequence so a whole game replays alike.
struct Random {
  std::mt19937 generator{12345u};
  bool fixedSeed = false;
};

// Receives what the engine reports while it works: the running stage and the
// internal errors. The desktop program shows them; see stages.h.
class EngineObserver {
 public:
  virtual ~EngineObserver() = default;
  // stage 0 ... 24 names a stage (0 blanks it); 255 refreshes only the counter.
  virtual void ShowThinkStage(uint8_t stage, int32_t trialDepth) = 0;
  // A failed consistency check, numbered 1 ... 255; the engine carries on.
  virtual void ReportInternalError(uint8_t number) = 0;
};

struct Engine {
  GameSettings settings;
  Board board;
  Trial trial;
  Reading reading;
  Influence influence;
  Groups groups;
  Areas areas;
  MoveValues values;
  Thinking thinking;
  JosekiTracker joseki;
  PatternLists patterns;
  Counting counting;
  Random random;

  int32_t PatternErrorCode = 0;
  bool ShowReasonCodes = false;  // explanations show the reason codes too (debug option)
  int32_t GamesSinceStart = 0;   // new games since the engine was initialised

  int32_t PlayingLevel = 3;
  int32_t ReadingBudget = 100;
  bool ReplayActive = false;

  // Where internal errors and the running stage go. Reporting is not a
  // change of the engine's state, so a read-only routine taking a const
  // Engine can report too: the observer is reached through a pointer and the
  // list of unobserved errors is mutable.
  EngineObserver* observer = nullptr;
  // Internal errors raised while no observer was set, in order.
  mutable std::vector<uint8_t> internalErrors;
};

// The colour of the side to move and of its opponent.
inline uint8_t SideToMove(const Engine& e) {
  return e.board.BlackToMove ? Black : White;
}
inline uint8_t OtherSide(const Engine& e) {
  return e.board.BlackToMove ? White : Black;
}

// The stored reading answer for a chain of the given colour at (x, y).
inline int32_t& CaptureResult(Engine& e, uint8_t colour, int x, int y) {
  return e.reading.CaptureResultGrid[(colour - 1) * kValueCells + Idx19(x, y)];
}
inline int32_t CaptureResult(const Engine& e, uint8_t colour, int x, int y) {
  return e.reading.CaptureResultGrid[(colour - 1) * kValueCells + Idx19(x, y)];
}

// A 19 x 19 value, or a 21 x 21 board cell, of the point (x, y).
inline int32_t& MoveValue(Engine& e, int x, int y) {
  return e.values.MoveValueGrid[Idx19(x, y)];
}
inline int8_t InfluenceAt(const Engine& e, int x, int y) {
  return e.influence.InfluenceGrid[Idx21(x, y)];
}
inline ChainId GroupAt(const Engine& e, int x, int y) {
  return e.groups.GroupMap[Idx19(x, y)];
}

}  // namespace pebblix
