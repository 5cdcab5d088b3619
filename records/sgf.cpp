#include "records/sgf.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <set>

#include "engine/handicap.h"
#include "records/game_record.h"

namespace pebblix {

namespace {

constexpr int kMaxPlayerName = 30;
constexpr int kReservedLineLength = 25;

// Whitespace and every other control character, which may stand between any
// two tokens of the file.
bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

bool IsLetter(char c) {
  return IsUpper(c) || (c >= 'a' && c <= 'z');
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool ParseWholeInt(std::string_view s, int& value) {
  s = Trimmed(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

bool ParseWholeReal(std::string_view s, double& value) {
  s = Trimmed(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size() && std::isfinite(value);
}

bool ValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    if (c < 0x80) {
      extra = 0;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
    } else {
      return false;
    }
    if (i + extra >= s.size() && extra > 0) return false;
    for (int k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

// Texts that are not UTF-8 are taken as ISO-8859-1, SGF's own default.
std::string AsUtf8(std::string s) {
  if (ValidUtf8(s)) return s;
  std::string out;
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The value of a Text (keepLines) or SimpleText property: escapes removed,
// a backslash before a line break joins the lines, line breaks of any style
// become '\n' (Text) or a blank (SimpleText), other whitespace a blank.
std::string Unescape(std::string_view raw, bool keepLines) {
  std::string out;
  size_t i = 0;
  // Skips the second character of a two-character line break.
  auto skipPartner = [&](char first) {
    if (i < raw.size() && (raw[i] == '\r' || raw[i] == '\n') && raw[i] != first) ++i;
  };
  while (i < raw.size()) {
    const char c = raw[i++];
    if (c == '\\') {
      if (i >= raw.size()) break;
      const char next = raw[i++];
      if (next == '\r' || next == '\n') {
        skipPartner(next);
      } else if (IsBlank(next)) {
        // SGF turns escaped whitespace into a blank too; kept as it was, a
        // tab or control character would read back differently once saved.
        out += ' ';
      } else {
        out += next;
      }
    } else if (c == '\r' || c == '\n') {
      skipPartner(c);
      out += keepLines ? '\n' : ' ';
    } else if (IsBlank(c)) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return AsUtf8(std::move(out));
}

std::string Escape(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == ']' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// One point value: "" and "tt" are a pass, two letters "a" ... of the board
// size a point. False for anything else.
bool DecodePoint(std::string_view raw, int size, Point& p) {
  const std::string_view v = Trimmed(raw);
  if (v.empty() || v == "tt") {
    p = kPass;
    return true;
  }
  if (v.size() != 2) return false;
  const int x = v[0] - 'a' + 1;
  const int y = v[1] - 'a' + 1;
  if (x < 1 || x > size || y < 1 || y > size) return false;
  p = Point{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
  return true;
}

// A list of setup points: single points or rectangles "aa:cc".
bool DecodePointList(const std::vector<std::string>& values, int size, std::vector<Point>& out) {
  for (const std::string& raw : values) {
    const std::string_view v = Trimmed(raw);
    const size_t colon = v.find(':');
    Point a, b;
    if (colon == std::string_view::npos) {
      if (!DecodePoint(v, size, a) || a.IsPass()) return false;
      b = a;
    } else if (!DecodePoint(v.substr(0, colon), size, a) ||
               !DecodePoint(v.substr(colon + 1), size, b) || a.IsPass() || b.IsPass()) {
      return false;
    }
    for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y) {
      for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) {
        out.push_back(Point{static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
      }
    }
  }
  return true;
}

// What the first pass over the text collects, before values are decoded
// (the board size may come after the stones of the same node).
struct RawMove {
  uint8_t colour = Black;
  std::string value;
  std::string comment;
};
struct RawSetup {
  size_t beforeMove = 0;
  std::vector<std::string> black, white, empty;
  std::string comment;
};
struct RawGame {
  std::string size, komi, handicap, black, white, date, toMove, name, rootComment, result;
  bool hasSize = false, hasKomi = false, hasHandicap = false, hasToMove = false;
  std::vector<std::string> setupBlack, setupWhite, setupEmpty;
  std::vector<RawMove> moves;
  std::vector<RawSetup> laterSetup;
};

// The reader of the file's structure: a position in the text and the
// counters of open game trees.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : t_(text) {}

  bool Read(RawGame& game, std::string& error);

 private:
  void SkipBlanks() {
    while (pos_ < t_.size() && IsBlank(t_[pos_])) ++pos_;
  }
  // The raw text between '[' (at pos_) and its closing ']'.
  bool ReadValue(std::string& value);
  bool SkipTree(int depth, std::string& error);
  bool ReadProperty(std::string& error);
  bool FinishNode(std::string& error);

  std::string_view t_;
  size_t pos_ = 0;
  RawGame* game_ = nullptr;
  // The node being read.
  int nodeIndex_ = -1;
  bool nodeOpen_ = false;
  bool nodeHasMove_ = false;
  RawMove nodeMove_;
  RawSetup nodeSetup_;
};

bool Scanner::ReadValue(std::string& value) {
  value.clear();
  ++pos_;  // '['
  while (pos_ < t_.size()) {
    const char c = t_[pos_++];
    if (c == ']') return true;
    value += c;
    if (c == '\\' && pos_ < t_.size()) value += t_[pos_++];
  }
  return false;
}

// Skips the rest of a game tree whose `depth` trees are open, checking that
// brackets and values close.
bool Scanner::SkipTree(int depth, std::string& error) {
  std::string ignored;
  while (depth > 0) {
    if (pos_ >= t_.size()) {
      error = "unbalanced brackets: a game tree is not closed";
      return false;
    }
    const char c = t_[pos_];
    if (c == '[') {
      if (!ReadValue(ignored)) {
        error = "unbalanced brackets: a property value is not closed";
        return false;
      }
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')') --depth;
    ++pos_;
  }
  return true;
}

bool Scanner::FinishNode(std::string& error) {
  if (!nodeOpen_) return true;
  nodeOpen_ = false;
  RawSetup& setup = nodeSetup_;
  const bool hasSetup = !setup.black.empty() || !setup.white.empty() || !setup.empty.empty();
  if (nodeIndex_ == 0) {
    auto append = [](std::vector<std::string>& to, std::vector<std::string>& from) {
      to.insert(to.end(), from.begin(), from.end());
    };
    append(game_->setupBlack, setup.black);
    append(game_->setupWhite, setup.white);
    append(game_->setupEmpty, setup.empty);
    if (!nodeHasMove_) game_->rootComment = std::move(nodeMove_.comment);
  } else if (hasSetup || (!nodeHasMove_ && !nodeMove_.comment.empty())) {
    // The comment stays with the move when the node has one.
    setup.beforeMove = game_->moves.size();
    if (!nodeHasMove_) setup.comment = std::move(nodeMove_.comment);
    game_->laterSetup.push_back(std::move(setup));
  }
  nodeSetup_ = RawSetup{};
  if (nodeHasMove_) {
    if (static_cast<int>(game_->moves.size()) >= kMaxSgfMoves) {
      error = "the game is longer than " + std::to_string(kMaxSgfMoves) + " moves";
      return false;
    }
    game_->moves.push_back(std::move(nodeMove_));
  }
  nodeMove_ = RawMove{};
  nodeHasMove_ = false;
  return true;
}

bool Scanner::ReadProperty(std::string& error) {
  // Old files spell names with lower-case letters ("AddBlack"); only the
  // capitals count.
  std::string name;
  while (pos_ < t_.size() && IsLetter(t_[pos_])) {
    if (IsUpper(t_[pos_])) name += t_[pos_];
    ++pos_;
  }
  std::vector<std::string> values;
  SkipBlanks();
  while (pos_ < t_.size() && t_[pos_] == '[') {
    std::string value;
    if (!ReadValue(value)) {
      error = "unbalanced brackets: a property value is not closed";
      return false;
    }
    values.push_back(std::move(value));
    SkipBlanks();
  }
  if (values.empty()) {
    error = "property " + name + " has no value";
    return false;
  }
  RawGame& g = *game_;
  const bool root = nodeIndex_ == 0;
  if (name == "B" || name == "W") {
    if (nodeHasMove_ || values.size() != 1) {
      error = "more than one move in a node";
      return false;
    }
    nodeHasMove_ = true;
    nodeMove_.colour = name == "B" ? Black : White;
    nodeMove_.value = values[0];
  } else if (name == "C") {
    nodeMove_.comment = values[0];
  } else if (name == "AB" || name == "AW" || name == "AE") {
    auto& list = name == "AB"   ? nodeSetup_.black
                 : name == "AW" ? nodeSetup_.white
                                : nodeSetup_.empty;
    list.insert(list.end(), values.begin(), values.end());
  } else if (name == "GM") {
    int gm = 0;
    if (!ParseWholeInt(values[0], gm) || gm != 1) {
      error = "not a game of Go";
      return false;
    }
  } else if (root) {
    auto take = [&](std::string& field, bool* flag) {
      field = values[0];
      if (flag) *flag = true;
    };
    if (name == "SZ") take(g.size, &g.hasSize);
    if (name == "KM") take(g.komi, &g.hasKomi);
    if (name == "HA") take(g.handicap, &g.hasHandicap);
    if (name == "PB") take(g.black, nullptr);
    if (name == "PW") take(g.white, nullptr);
    if (name == "DT") take(g.date, nullptr);
    if (name == "PL") take(g.toMove, &g.hasToMove);
    if (name == "GN") take(g.name, nullptr);
    if (name == "RE") take(g.result, nullptr);
  }
  return true;
}

bool Scanner::Read(RawGame& game, std::string& error) {
  game_ = &game;
  // A byte-order mark and blanks may stand before the first tree.
  if (t_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
  SkipBlanks();
  if (pos_ >= t_.size() || t_[pos_] != '(') {
    error = "no game tree";
    return false;
  }
  ++pos_;
  int depth = 1;
  SkipBlanks();
  if (pos_ >= t_.size() || t_[pos_] != ';') {
    error = "no game tree";
    return false;
  }
  // The main line: the nodes of the first tree and, at each branching, of
  // its first variation. It ends at the first ')'.
  while (true) {
    SkipBlanks();
    if (pos_ >= t_.size()) {
      error = "unbalanced brackets: a game tree is not closed";
      return false;
    }
    const char c = t_[pos_];
    if (c == ';') {
      if (!FinishNode(error)) return false;
      ++pos_;
      ++nodeIndex_;
      nodeOpen_ = true;
    } else if (c == '(') {
      if (!FinishNode(error)) return false;
      ++pos_;
      ++depth;
      SkipBlanks();
      if (pos_ >= t_.size() || t_[pos_] != ';') {
        error = "a variation without a node";
        return false;
      }
    } else if (c == ')') {
      if (!FinishNode(error)) return false;
      ++pos_;
      --depth;
      break;
    } else if (IsLetter(c) && nodeOpen_) {
      if (!ReadProperty(error)) return false;
    } else {
      error = std::string("unexpected character '") + c + "'";
      return false;
    }
  }
  // The other variations of the first tree, then any further trees.
  if (!SkipTree(depth, error)) return false;
  while (true) {
    SkipBlanks();
    if (pos_ >= t_.size()) return true;
    if (t_[pos_] != '(') {
      error = "text after the game trees";
      return false;
    }
    ++pos_;
    if (!SkipTree(1, error)) return false;
  }
}

}  // namespace

std::string SgfReal(double value) {
  if (value == 0.0 || !std::isfinite(value)) return "0";
  char buffer[512];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

std::string SgfPoint(Point p) {
  if (p.IsPass() || p.IsNone()) return "";
  return std::string{static_cast<char>('a' + p.x - 1), static_cast<char>('a' + p.y - 1)};
}

bool ParseSgf(std::string_view text, SgfGame& game, std::string& error) {
  RawGame raw;
  Scanner scanner(text);
  if (!scanner.Read(raw, error)) return false;
  SgfGame g;
  if (raw.hasSize) {
    std::string_view sz = Trimmed(raw.size);
    const size_t colon = sz.find(':');
    int columns = 0, rows = 0;
    if (colon == std::string_view::npos) {
      if (!ParseWholeInt(sz, columns)) columns = -1;
      rows = columns;
    } else if (!ParseWholeInt(sz.substr(0, colon), columns) ||
               !ParseWholeInt(sz.substr(colon + 1), rows)) {
      columns = -1;
    }
    if (columns != rows) columns = -1;
    g.boardSize = columns;
  }
  if (!SupportedBoardSize(g.boardSize)) {
    error = "board size " + raw.size + " is not 9, 13 or 19";
    return false;
  }
  g.hasKomi = raw.hasKomi && ParseWholeReal(raw.komi, g.komi);
  if (!g.hasKomi) g.komi = 0.0;
  if (raw.hasHandicap && !ParseWholeInt(raw.handicap, g.handicap)) g.handicap = 0;
  g.blackPlayer = Unescape(raw.black, false);
  g.whitePlayer = Unescape(raw.white, false);
  g.date = Unescape(raw.date, false);
  if (raw.hasToMove) {
    const std::string_view pl = Trimmed(raw.toMove);
    if (pl == "B" || pl == "b") g.playerToMove = Black;
    if (pl == "W" || pl == "w") g.playerToMove = White;
  }
  g.gameName = Unescape(raw.name, false);
  g.result = Unescape(raw.result, false);
  g.rootComment = Unescape(raw.rootComment, true);
  if (!DecodePointList(raw.setupBlack, g.boardSize, g.setupBlack) ||
      !DecodePointList(raw.setupWhite, g.boardSize, g.setupWhite) ||
      !DecodePointList(raw.setupEmpty, g.boardSize, g.setupEmpty)) {
    error = "a setup point off the board";
    return false;
  }
  for (const RawSetup& r : raw.laterSetup) {
    SgfSetupNode node;
    node.beforeMove = r.beforeMove;
    node.comment = Unescape(r.comment, true);
    if (!DecodePointList(r.black, g.boardSize, node.black) ||
        !DecodePointList(r.white, g.boardSize, node.white) ||
        !DecodePointList(r.empty, g.boardSize, node.empty)) {
      error = "a setup point off the board";
      return false;
    }
    g.laterSetup.push_back(std::move(node));
  }
  g.moves.reserve(raw.moves.size());
  for (const RawMove& m : raw.moves) {
    SgfMove move;
    move.colour = m.colour;
    if (!DecodePoint(m.value, g.boardSize, move.point)) {
      error = "move " + std::to_string(g.moves.size() + 1) + " is off the board: [" + m.value + "]";
      return false;
    }
    move.comment = Unescape(m.comment, true);
    g.moves.push_back(std::move(move));
  }
  game = std::move(g);
  return true;
}

namespace {

void WritePoints(std::string& out, const char* name, const std::vector<Point>& points) {
  if (points.empty()) return;
  out += name;
  for (const Point p : points) out += "[" + SgfPoint(p) + "]";
}

void WriteSetupNode(std::string& out, const SgfSetupNode& node) {
  out += ';';
  WritePoints(out, "AB", node.black);
  WritePoints(out, "AW", node.white);
  WritePoints(out, "AE", node.empty);
  if (!node.comment.empty()) out += "C[" + Escape(node.comment) + "]";
  out += '\n';
}

}  // namespace

std::string WriteSgf(const SgfGame& game) {
  std::string out =
      "(;FF[4]GM[1]CA[UTF-8]AP[Pebblix:3.0]SZ[" + std::to_string(game.boardSize) + "]";
  // A file read without a komi goes out without one: KM[0] would claim a komi it never had.
  if (game.hasKomi) out += "KM[" + SgfReal(game.komi) + "]";
  const bool setup = !game.setupBlack.empty() || !game.setupWhite.empty();
  if (game.handicap >= 2) out += "HA[" + std::to_string(game.handicap) + "]";
  WritePoints(out, "AB", game.setupBlack);
  WritePoints(out, "AW", game.setupWhite);
  WritePoints(out, "AE", game.setupEmpty);
  if (setup && game.playerToMove != 0) out += game.playerToMove == Black ? "PL[B]" : "PL[W]";
  out += "PB[" + Escape(game.blackPlayer) + "]PW[" + Escape(game.whitePlayer) + "]";
  if (!game.date.empty()) out += "DT[" + Escape(game.date) + "]";
  if (!game.result.empty()) out += "RE[" + Escape(game.result) + "]";
  if (!game.gameName.empty()) out += "GN[" + Escape(game.gameName) + "]";
  if (!game.rootComment.empty()) out += "C[" + Escape(game.rootComment) + "]";
  out += '\n';
  size_t next = 0;
  for (size_t i = 0; i <= game.moves.size(); ++i) {
    for (; next < game.laterSetup.size() && game.laterSetup[next].beforeMove <= i; ++next) {
      WriteSetupNode(out, game.laterSetup[next]);
    }
    if (i == game.moves.size()) break;
    const SgfMove& m = game.moves[i];
    out += m.colour == Black ? ";B[" : ";W[";
    out += SgfPoint(m.point) + "]";
    if (!m.comment.empty()) out += "C[" + Escape(m.comment) + "]";
    out += '\n';
  }
  for (; next < game.laterSetup.size(); ++next) WriteSetupNode(out, game.laterSetup[next]);
  out += ")\n";
  return out;
}

SgfGame SgfFromRecord(const GameSettings& record, const std::vector<std::string>& comments,
                      double komi, const std::string& date) {
  SgfGame g;
  g.boardSize = record.BoardSize;
  g.blackPlayer = record.BlackPlayer;
  g.whitePlayer = record.WhitePlayer;
  g.hasKomi = true;
  g.komi = komi;
  g.date = date;
  int first = 1;
  if (record.Handicap >= 2) {
    g.handicap = record.Handicap;
    g.playerToMove = White;
    for (int i = 0; i < record.Handicap; ++i) {
      const int n = 2 * i + 1;
      if (n > kMaxMoves || record.MoveX[n] == 0 || record.MoveX[n] == 255) continue;
      g.setupBlack.push_back(Point{record.MoveX[n], record.MoveY[n]});
    }
    first = 2 * record.Handicap;
  }
  for (int n = first; n <= kMaxMoves && record.MoveX[n] != 0; ++n) {
    SgfMove m;
    m.colour = n % 2 == 1 ? Black : White;
    m.point = Point{record.MoveX[n], record.MoveY[n]};
    if (m.point.x == 255) m.point = kPass;
    if (n < static_cast<int>(comments.size())) m.comment = comments[n];
    g.moves.push_back(std::move(m));
  }
  return g;
}

namespace {

bool SamePoints(std::vector<Point> a, std::vector<Point> b) {
  auto less = [](Point p, Point q) { return p.x != q.x ? p.x < q.x : p.y < q.y; };
  std::sort(a.begin(), a.end(), less);
  std::sort(b.begin(), b.end(), less);
  return a == b;
}

// The program record being built: entries by move number, black on odd
// numbers, and for each the file's move it came from (0 for a setup stone
// or a pass put in to keep the turns).
struct RecordBuilder {
  GameSettings& r;
  std::vector<std::string>& notes;
  std::vector<int> fileMove = std::vector<int>(kMaxMoves + 2, 0);
  int n = 1;
  bool tooLong = false;

  uint8_t OnTurn() const { return n % 2 == 1 ? Black : White; }
  void Add(Point p, int fromFile, const std::string& comment) {
    if (n > kMaxMoves) {
      tooLong = true;
      return;
    }
    r.MoveX[n] = p.x;
    r.MoveY[n] = p.y;
    fileMove[n] = fromFile;
    notes[n] = comment;
    ++n;
  }
  void PassUnless(uint8_t colour) {
    if (OnTurn() != colour) Add(kPass, 0, std::string());
  }
  // Setup stones as moves of their colour, alternating while both colours
  // have stones left, with a pass for the other side where one has run out.
  void AddSetup(std::vector<Point> black, std::vector<Point> white) {
    size_t b = 0;
    size_t w = 0;
    while (b < black.size() || w < white.size()) {
      std::vector<Point>& list = OnTurn() == Black ? black : white;
      size_t& next = OnTurn() == Black ? b : w;
      Add(next < list.size() ? list[next++] : kPass, 0, std::string());
    }
  }
};

// The points of `stones` that `cleared` does not name.
std::vector<Point> Without(const std::vector<Point>& stones, const std::vector<Point>& cleared) {
  std::vector<Point> kept;
  for (const Point p : stones) {
    if (std::find(cleared.begin(), cleared.end(), p) == cleared.end()) kept.push_back(p);
  }
  return kept;
}

}  // namespace

bool RecordFromSgf(const SgfGame& game, GameSettings& record, std::vector<std::string>& comments,
                   std::string& error, int* setupMoves) {
  if (!SupportedBoardSize(game.boardSize)) {
    error = "board size " + std::to_string(game.boardSize) + " is not 9, 13 or 19";
    return false;
  }
  for (const SgfSetupNode& node : game.laterSetup) {
    if (!node.empty.empty()) {
      error = "property AE after the first node (stones taken off the board)";
      return false;
    }
  }
  auto sizeOnly = std::make_unique<Engine>();
  sizeOnly->settings.BoardSize = static_cast<uint8_t>(game.boardSize);
  // AE in the first node only clears points of the empty board, or setup
  // stones of the same node.
  const std::vector<Point> rootBlack = Without(game.setupBlack, game.setupEmpty);
  const std::vector<Point> rootWhite = Without(game.setupWhite, game.setupEmpty);
  bool laterStones = false;
  for (const SgfSetupNode& node : game.laterSetup) {
    laterStones = laterStones || !node.black.empty() || !node.white.empty();
  }
  int handicap = 0;
  size_t firstMove = 0;
  const int stones = static_cast<int>(rootBlack.size());
  if (rootWhite.empty() && !laterStones && stones >= 2 && stones <= 9 &&
      (game.handicap < 2 || game.handicap == stones) &&
      SamePoints(rootBlack, HandicapPoints(*sizeOnly, stones))) {
    handicap = stones;
  } else if (rootBlack.empty() && rootWhite.empty() && game.handicap >= 2 && game.handicap <= 9 &&
             game.moves.size() >= static_cast<size_t>(game.handicap)) {
    // Older files play the handicap stones as black moves.
    std::vector<Point> first;
    bool allBlack = true;
    for (int i = 0; i < game.handicap; ++i) {
      allBlack = allBlack && game.moves[i].colour == Black;
      first.push_back(game.moves[i].point);
    }
    if (allBlack && SamePoints(first, HandicapPoints(*sizeOnly, game.handicap))) {
      handicap = game.handicap;
      firstMove = static_cast<size_t>(handicap);
    }
  }
  GameSettings r = record;
  r.BoardSize = static_cast<uint8_t>(game.boardSize);
  r.Handicap = static_cast<uint8_t>(handicap);
  r.MoveX.fill(0);
  r.MoveY.fill(0);
  for (int i = 1; i <= 9; ++i) r.ReservedLines[i] = std::string(kReservedLineLength, ' ');
  if (!game.blackPlayer.empty()) r.BlackPlayer = FirstCharacters(game.blackPlayer, kMaxPlayerName);
  if (!game.whitePlayer.empty()) r.WhitePlayer = FirstCharacters(game.whitePlayer, kMaxPlayerName);
  std::vector<std::string> notes(kMaxMoves + 1);
  RecordBuilder b{r, notes};
  if (handicap >= 2) {
    const std::vector<Point> points = HandicapPoints(*sizeOnly, handicap);
    for (int i = 0; i < handicap; ++i) {
      r.MoveX[2 * i + 1] = points[i].x;
      r.MoveY[2 * i + 1] = points[i].y;
    }
    b.n = 2 * handicap;
  } else if (!rootBlack.empty() || !rootWhite.empty()) {
    // A position set up with stones of both colours (or black stones off
    // the handicap points): its stones become the first moves, with passes
    // between where one colour has more stones, then the side to move (the
    // first move's colour, else PL, else black) is given the turn.
    b.AddSetup(rootBlack, rootWhite);
    const uint8_t next = firstMove < game.moves.size() ? game.moves[firstMove].colour
                         : game.playerToMove != 0      ? game.playerToMove
                                                       : Black;
    b.PassUnless(next);
  }
  const int setupEnd = b.n;
  size_t setupNode = 0;
  for (size_t i = firstMove; i <= game.moves.size() && !b.tooLong; ++i) {
    // Setup nodes before this move: their stones as moves too, and the turn
    // then goes to the move's colour.
    bool setupHere = false;
    while (setupNode < game.laterSetup.size() && game.laterSetup[setupNode].beforeMove <= i) {
      const SgfSetupNode& node = game.laterSetup[setupNode++];
      if (node.beforeMove < firstMove) continue;
      if (!node.black.empty() || !node.white.empty()) {
        b.AddSetup(node.black, node.white);
        setupHere = true;
      }
    }
    if (i == game.moves.size()) break;
    const SgfMove& m = game.moves[i];
    if (setupHere) b.PassUnless(m.colour);
    if (m.colour != b.OnTurn()) {
      error = "move " + std::to_string(i + 1) + " is played by the side not on turn";
      return false;
    }
    b.Add(m.point, static_cast<int>(i + 1), m.comment);
  }
  if (b.tooLong) {
    error = "the game is longer than " + std::to_string(kMaxMoves) + " moves";
    return false;
  }
  if (const int bad = FirstUnplayableMove(r); bad != 0) {
    const int fromFile = bad > 0 ? b.fileMove[static_cast<size_t>(bad)] : 0;
    if (fromFile > 0) {
      error = "move " + std::to_string(fromFile) + " is illegal";
    } else {
      error = "a setup stone cannot be placed";
    }
    return false;
  }
  if (setupMoves != nullptr) *setupMoves = setupEnd - 1;
  record = std::move(r);
  comments = std::move(notes);
  return true;
}

}  // namespace pebblix
