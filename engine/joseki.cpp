#include "engine/joseki.h"

#include <algorithm>

#include "engine/move_values.h"
#include "engine/random.h"
#include "engine/stages.h"
#include "engine/trial_guard.h"

namespace pebblix {

namespace {

// The extent of a corner area, in lines from the corner, per size class 1 ... 4.
constexpr int kCornerAreaSizes[5] = {0, 6, 9, 12, 15};
constexpr char kElsewhere = ' ';
// What a take back leaves in every sequence: no joseki starts with it.
constexpr char kSpoiled = 1;

struct Frame {
  int c = 0;
  int r = 0;
};

// The frame coordinates of board point (x, y) in orientation o (d is the
// board size + 1); false for an orientation outside 1 ... 8.
bool ToFrame(int o, int x, int y, int d, Frame& f) {
  switch (o) {
    case 1:
      f = {x, y};
      return true;
    case 2:
      f = {y, x};
      return true;
    case 3:
      f = {y, d - x};
      return true;
    case 4:
      f = {d - x, y};
      return true;
    case 5:
      f = {d - x, d - y};
      return true;
    case 6:
      f = {d - y, d - x};
      return true;
    case 7:
      f = {d - y, x};
      return true;
    case 8:
      f = {x, d - y};
      return true;
    default:
      return false;
  }
}

// The board point of frame point f in orientation o: the inverse of ToFrame.
bool FromFrame(int o, Frame f, int d, int& x, int& y) {
  switch (o) {
    case 1:
      x = f.c, y = f.r;
      return true;
    case 2:
      x = f.r, y = f.c;
      return true;
    case 3:
      x = d - f.r, y = f.c;
      return true;
    case 4:
      x = d - f.c, y = f.r;
      return true;
    case 5:
      x = d - f.c, y = d - f.r;
      return true;
    case 6:
      x = d - f.r, y = d - f.c;
      return true;
    case 7:
      x = f.r, y = d - f.c;
      return true;
    case 8:
      x = f.c, y = d - f.r;
      return true;
    default:
      return false;
  }
}

// The code of a move character as a number, with the two codes that passed
// 255 ((14, 15) and (15, 15) of the largest area) brought back above it.
int CharacterCode(char ch) {
  const int g = static_cast<unsigned char>(ch);
  return g < 32 ? g + 256 : g;
}

// The frame point of a move character. The row is counted from v - 1, so
// that column 15 stays in its own row (v = 15 r for (15, r)).
Frame DecodeMove(char ch) {
  const int v = CharacterCode(ch) - 32;
  const int r = (v - 1) / 15 + 1;
  return Frame{v - 15 * (r - 1), r};
}

CornerSequence& Sequence(JosekiTracker& t, int o, int m, int n) {
  return t.CornerSequences[o - 1][m - 1][n - 1];
}
const CornerSequence& Sequence(const JosekiTracker& t, int o, int m, int n) {
  return t.CornerSequences[o - 1][m - 1][n - 1];
}

// Appends a character; a full sequence stays as it is.
void Append(CornerSequence& s, char ch) {
  if (s.length < kCornerSequenceCapacity) s.chars[s.length++] = ch;
}

// A move elsewhere or a pass: a blank after the moves already in the area;
// two in a row (both sides played elsewhere) cancel out.
void AppendElsewhere(CornerSequence& s) {
  if (s.length == 0) return;
  Append(s, kElsewhere);
  while (s.length >= 2 && s.chars[s.length - 1] == kElsewhere &&
         s.chars[s.length - 2] == kElsewhere) {
    s.length = static_cast<uint8_t>(s.length - 2);
  }
}

bool Equals(const CornerSequence& s, const char* text, int length) {
  return s.length == length && std::equal(text, text + length, s.chars.data());
}

// Orders of the opening moves that are brought to one form, so that a joseki
// written once is found whichever way round the stones came. Frame points as
// (c, r); (0, 0) is a blank.
struct NormalForm {
  Frame from[3];
  int fromLength;
  Frame to[3];
  int toLength;
};
constexpr NormalForm kNormalForms[] = {
    {{{5, 3}, {0, 0}, {3, 4}}, 3, {{3, 4}, {0, 0}, {5, 3}}, 3},
    {{{4, 5}, {0, 0}, {3, 3}}, 3, {{3, 3}, {0, 0}, {4, 5}}, 3},
    {{{5, 4}, {0, 0}, {3, 4}}, 3, {{3, 4}, {0, 0}, {5, 4}}, 3},
    {{{3, 4}, {5, 4}, {0, 0}}, 3, {{5, 4}, {3, 4}}, 2},
    {{{3, 3}, {5, 3}, {0, 0}}, 3, {{5, 3}, {3, 3}}, 2},
    {{{5, 4}, {3, 4}, {0, 0}}, 3, {{3, 4}, {5, 4}}, 2},
    {{{3, 4}, {5, 3}, {0, 0}}, 3, {{5, 3}, {3, 4}}, 2},
    {{{5, 3}, {3, 4}, {0, 0}}, 3, {{3, 4}, {5, 3}}, 2},
};

char FrameCharacter(Frame f) {
  return f.c == 0 ? kElsewhere : JosekiMoveCharacter(f.c, f.r);
}

void Normalise(CornerSequence& s) {
  for (const NormalForm& form : kNormalForms) {
    char from[3];
    for (int i = 0; i < form.fromLength; ++i) from[i] = FrameCharacter(form.from[i]);
    if (!Equals(s, from, form.fromLength)) continue;
    for (int i = 0; i < form.toLength; ++i) s.chars[i] = FrameCharacter(form.to[i]);
    s.length = static_cast<uint8_t>(form.toLength);
  }
}

void ForEachSequence(JosekiTracker& t, void (*step)(CornerSequence&)) {
  for (auto& byOrientation : t.CornerSequences) {
    for (auto& byWidth : byOrientation) {
      for (CornerSequence& s : byWidth) step(s);
    }
  }
}

bool Free(const JosekiTracker& t, int k) {
  return t.CornerFree[k - 1];
}

// Stage 5 while a corner is still empty: a first move there, drawn among
// the usual opening points, and on the first move of a game always in the
// top-right corner.
void FirstCornerMove(Engine& e) {
  const int size = e.settings.BoardSize;
  const int d = size + 1;
  const int t = RandomInt(e, 10) + 1;
  int l = 4;
  int m = 5;
  if (size == 13) {
    l = 3;
    m = t <= 5 ? 3 : 4;
  } else {
    switch (t) {
      case 1:
      case 2:
        l = 3, m = 3;
        break;
      case 3:
      case 4:
      case 5:
      case 6:
      case 7:
        l = 3, m = 4;
        break;
      case 8:
        l = 4, m = 4;
        break;
      case 9:
        l = 3, m = 5;
        break;
      case 10:
        l = 4, m = 5;
        break;
      default:
        ReportInternalError(e, 1);
        break;
    }
  }
  const JosekiTracker& tracker = e.joseki;
  int k = 2;
  if (e.board.MoveNumber != 1 || !Free(tracker, 2)) {
    k = RandomInt(e, 4) + 1;
    int tries = 1;
    while (!Free(tracker, k)) {
      if (++tries > 4) return;  // no corner is free after all
      k = k % 4 + 1;
    }
  }
  int x = 0;
  int y = 0;
  switch (2 * k) {
    case 2:
      x = m, y = l;
      break;
    case 4:
      x = d - l, y = m;
      break;
    case 6:
      x = d - m, y = d - l;
      break;
    case 8:
      x = l, y = d - m;
      break;
    default:
      ReportInternalError(e, 5);
      return;
  }
  AddMoveValue(e, static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 32, 'J', 0);
  e.thinking.JosekiMoveFound = true;
}

bool SideRuleHolds(uint8_t side, int k) {
  return side == 3 || (side == 1 && k % 2 == 0) || (side == 2 && k % 2 == 1);
}

// The size class of an area extent (6, 9, 12, 15 -> 1 ... 4), 0 for any other.
int SizeClass(int extent) {
  for (int i = 1; i <= 4; ++i) {
    if (kCornerAreaSizes[i] == extent) return i;
  }
  return 0;
}

// Whether the last move of the game, in orientation o, is the last move of s:
// the joseki move then answers the opponent in this corner.
bool AnswersLastMove(const Engine& e, int o, const CornerSequence& s) {
  const Board& b = e.board;
  if (b.MoveNumber <= b.TakeBackFloor || b.MoveNumber - 1 > kMaxMoves) return false;
  const int px = e.settings.MoveX[b.MoveNumber - 1];
  const int py = e.settings.MoveY[b.MoveNumber - 1];
  if (px == 255) return false;
  Frame f;
  if (!ToFrame(o, px, py, e.settings.BoardSize + 1, f)) return false;
  return s.length > 2 && JosekiMoveCharacter(f.c, f.r) == s.chars[s.length - 1];
}

// The next move of joseki j in orientation o, if the corner follows it.
void FollowJoseki(Engine& e, const JosekiRecord& j, int o) {
  const int size = e.settings.BoardSize;
  const int d = size + 1;
  const int m = SizeClass(j.AreaWidth);
  const int n = SizeClass(j.AreaHeight);
  if (m == 0 || n == 0) return;
  const CornerSequence& s = Sequence(e.joseki, o, m, n);
  const size_t k = s.length;
  if (k >= j.Moves.size() || !std::equal(s.chars.data(), s.chars.data() + k, j.Moves.data())) {
    return;
  }
  if (!SideRuleHolds(j.Side, static_cast<int>(k)) || j.Moves[k] == kElsewhere) return;
  int x = 0;
  int y = 0;
  if (!FromFrame(o, DecodeMove(j.Moves[k]), d, x, y)) {
    ReportInternalError(e, 6);
    return;
  }
  // A large area on a small board can put the move off the board.
  if (x < 1 || x > size || y < 1 || y > size) return;
  for (int bx = 1; bx <= size; ++bx) {
    for (int by = 1; by <= size; ++by) {
      Frame f;
      ToFrame(o, bx, by, d, f);
      if (f.c <= j.AreaWidth && f.r <= j.AreaHeight) e.joseki.JosekiAreaMask[Idx19(bx, by)] = 1;
    }
  }
  const uint8_t px = static_cast<uint8_t>(x);
  const uint8_t py = static_cast<uint8_t>(y);
  AddMoveValue(e, px, py, 0, 30, 'J', j.JosekiNumber);
  e.thinking.JosekiMoveFound = true;
  if (AnswersLastMove(e, o, s)) AddMoveValue(e, px, py, 0, 31, ' ', 0);
}

}  // namespace

char JosekiMoveCharacter(int c, int r) {
  return static_cast<char>(static_cast<unsigned char>((c + 15 * (r - 1) + 32) & 0xFF));
}

std::string CornerSequenceText(const Engine& e, int o, int m, int n) {
  const CornerSequence& s = Sequence(e.joseki, o, m, n);
  return std::string(s.chars.data(), s.length);
}

void ResetJosekiTracker(Engine& e) {
  if (e.settings.BoardSize == 9) return;
  JosekiTracker& t = e.joseki;
  ForEachSequence(t, [](CornerSequence& s) { s.length = 0; });
  t.CornerFree.fill(true);
  t.AllCornersEntered = false;
}

void RecordJosekiMove(Engine& e, int x, int y) {
  const int size = e.settings.BoardSize;
  if (size == 9) return;
  JosekiTracker& t = e.joseki;
  const bool pass = x < 1 || x > size || y < 1 || y > size;
  if (pass) {
    ForEachSequence(t, AppendElsewhere);
  } else {
    for (int o = 1; o <= 8; ++o) {
      Frame f;
      ToFrame(o, x, y, size + 1, f);
      const char ch = JosekiMoveCharacter(f.c, f.r);
      for (int m = 1; m <= 4; ++m) {
        for (int n = 1; n <= 4; ++n) {
          CornerSequence& s = Sequence(t, o, m, n);
          if (f.c <= kCornerAreaSizes[m] && f.r <= kCornerAreaSizes[n]) {
            Append(s, ch);
          } else {
            AppendElsewhere(s);
          }
        }
      }
    }
    if (!t.AllCornersEntered) {
      for (int k = 1; k <= 4; ++k) t.CornerFree[k - 1] = Sequence(t, 2 * k, 1, 1).length == 0;
      t.AllCornersEntered =
          std::none_of(t.CornerFree.begin(), t.CornerFree.end(), [](bool free) { return free; });
    }
  }
  ForEachSequence(t, Normalise);
}

void SpoilCornerSequences(Engine& e) {
  JosekiTracker& t = e.joseki;
  ForEachSequence(t, [](CornerSequence& s) {
    s.chars[0] = kSpoiled;
    s.length = 1;
  });
  // No corner is empty any more, from now on and not only after the next move.
  t.CornerFree.fill(false);
  t.AllCornersEntered = true;
}

void JosekiMoves(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAsOnEntry);
  e.joseki.JosekiAreaMask.fill(0);
  if (e.settings.BoardSize == 9) return;
  if (!e.joseki.AllCornersEntered) {
    FirstCornerMove(e);
    return;
  }
  for (const JosekiRecord& j : e.patterns.JosekiList) {
    for (int o = 1; o <= 8; ++o) FollowJoseki(e, j, o);
  }
}

}  // namespace pebblix
