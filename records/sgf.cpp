#include "records/sgf.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "records/game_record.h"

namespace pebblix {

namespace {

// Whitespace and every other control character, which may stand between any
// two tokens of the file.
bool IsBlank(char c) {
  // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would be negative
  // and count as blanks.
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

// Succeeds only when the whole trimmed text is one number. from_chars takes no leading '+', so it
// is removed first. On failure value may still have changed ("7x" stores 7), which is why the
// callers put their own default back.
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
  // from_chars also reads "inf" and "nan"; neither may get through as a komi.
  return !s.empty() && ec == std::errc() && end == s.data() + s.size() && std::isfinite(value);
}

// Takes from the lead byte the number of continuation bytes to come, then checks that each is
// there. C3 A9 passes; a lone E9, the ISO-8859-1 byte for the same letter, fails and sends AsUtf8
// into its conversion.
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
    // Only a differing second character belongs to the break: a carriage return with a line feed
    // is one break, two line feeds are two.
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
    // These two are the characters that ReadValue treats specially; without the backslash a ']' in
    // a comment would end its value when the file is read back.
    if (c == ']' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// One point value: "" and "tt" are a pass, two letters "a" ... of the board
// size a point. False for anything else.
bool DecodePoint(std::string_view raw, int size, Point& p) {
  const std::string_view v = Trimmed(raw);
  // "tt" can stand for a pass because it would be column 20, beyond the largest supported board.
  if (v.empty() || v == "tt") {
    p = kPass;
    return true;
  }
  if (v.size() != 2) return false;
  const int x = v[0] - 'a' + 1;
  // The row letter counts from the top as y does, so "dp" is (4, 16). Capitals come out below 1
  // and are refused.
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
    // The corners may come in either order: "cc:aa" gives the same nine points as "aa:cc". Points
    // named twice are kept twice.
    for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y) {
      for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) {
        out.push_back(Point{static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
      }
    }
  }
  return true;
}

// Whether a property of this name is kept in a node's `properties` rather
// than read (or, for FF, CA and AP in the first node, written) by this file.
bool KeptProperty(std::string_view name, bool root) {
  if (name.empty()) return false;
  for (const char c : name) {
    if (!IsUpper(c)) return false;
  }
  static constexpr std::string_view kNode[] = {"B", "W", "C", "AB", "AW", "AE", "GM"};
  static constexpr std::string_view kRoot[] = {"FF", "CA", "AP", "SZ", "KM", "HA",
                                               "PB", "PW", "DT", "PL", "GN", "RE"};
  if (std::find(std::begin(kNode), std::end(kNode), name) != std::end(kNode)) return false;
  return !root || std::find(std::begin(kRoot), std::end(kRoot), name) == std::end(kRoot);
}

// What the first pass over the text collects, before values are decoded
// (the board size may come after the stones of the same node).
struct RawMove {
  uint8_t colour = Black;
  std::string value;
  std::string comment;
  std::vector<SgfProperty> properties;  // values still escaped
};
struct RawSetup {
  size_t beforeMove = 0;
  std::vector<std::string> black, white, empty;
  std::string comment;
  std::vector<SgfProperty> properties;
};
struct RawVariation {
  size_t move = 0;  // the main-line move it stands beside
  std::vector<RawMove> line;
};
struct RawGame {
  std::string size, komi, handicap, black, white, date, toMove, name, rootComment, result;
  bool hasSize = false, hasKomi = false, hasHandicap = false, hasToMove = false;
  std::vector<std::string> setupBlack, setupWhite, setupEmpty;
  std::vector<SgfProperty> rootProperties;
  std::vector<RawMove> moves;
  std::vector<RawSetup> laterSetup;
  std::vector<RawVariation> variations;
};

// The reader of the file's structure: a position in the text and the
// counters of open game trees.
class Scanner {
 public:
  // The scanner keeps a view, so the text must outlive it. Read works once per scanner, since pos_
  // and nodeIndex_ are not reset.
  explicit Scanner(std::string_view text) : t_(text) {}

  bool Read(RawGame& game, std::string& error);

 private:
  static constexpr long kNoMove = -1;

  void SkipBlanks() {
    while (pos_ < t_.size() && IsBlank(t_[pos_])) ++pos_;
  }
  // The raw text between '[' (at pos_) and its closing ']'.
  bool ReadValue(std::string& value);
  // A property's name (its capitals) and raw values, from its first letter.
  bool ReadNameAndValues(std::string& name, std::vector<std::string>& values, std::string& error);
  bool SkipTree(int depth, std::string& error);
  bool ReadProperty(std::string& error);
  bool FinishNode(std::string& error);
  bool ReadSiblings(int depth, long owner, std::string& error);
  bool ReadVariation(long owner, std::string& error);

  std::string_view t_;
  size_t pos_ = 0;
  RawGame* game_ = nullptr;
  // The node being read.
  int nodeIndex_ = -1;
  bool nodeOpen_ = false;
  bool nodeHasMove_ = false;
  RawMove nodeMove_;
  RawSetup nodeSetup_;
  // For each game tree open on the main line, the move its first node
  // holds (kNoMove when that node has none, or has setup stones).
  std::vector<long> treeMoves_;
  bool treeOpened_ = false;  // the node being read is the first of its tree
  bool nodeStartsTree_ = false;
  size_t variationMoves_ = 0;
};

// Keeps the escapes as they stand for Unescape to resolve. The character after a backslash is
// copied untested, so that an escaped ']' does not end the value. On success pos_ is just behind
// the closing ']'; false means the text ran out first.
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

bool Scanner::ReadNameAndValues(std::string& name, std::vector<std::string>& values,
                                std::string& error) {
  // Old files spell names with lower-case letters ("AddBlack"); only the
  // capitals count.
  name.clear();
  values.clear();
  while (pos_ < t_.size() && IsLetter(t_[pos_])) {
    if (IsUpper(t_[pos_])) name += t_[pos_];
    ++pos_;
  }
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
  return true;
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
    // Values are read whole because a '(' or ')' inside a comment must not change the depth.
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
  if (nodeStartsTree_ && nodeHasMove_ && !hasSetup) {
    treeMoves_.back() = static_cast<long>(game_->moves.size());
  }
  if (nodeIndex_ == 0) {
    auto append = [](std::vector<std::string>& to, std::vector<std::string>& from) {
      to.insert(to.end(), from.begin(), from.end());
    };
    append(game_->setupBlack, setup.black);
    append(game_->setupWhite, setup.white);
    append(game_->setupEmpty, setup.empty);
    if (!nodeHasMove_) game_->rootComment = std::move(nodeMove_.comment);
    game_->rootProperties = std::move(nodeMove_.properties);
    nodeMove_.properties.clear();
  } else if (hasSetup || (!nodeHasMove_ && !nodeMove_.comment.empty())) {
    // The comment and the properties stay with the move when the node has one.
    setup.beforeMove = game_->moves.size();
    if (!nodeHasMove_) {
      setup.comment = std::move(nodeMove_.comment);
      setup.properties = std::move(nodeMove_.properties);
    }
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
  std::string name;
  std::vector<std::string> values;
  if (!ReadNameAndValues(name, values, error)) return false;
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
  } else if (KeptProperty(name, root)) {
    nodeMove_.properties.push_back(SgfProperty{std::move(name), std::move(values)});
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

// Reads one game tree (at its '(') beside the main-line move `owner`
// (kNoMove for none) as a variation of that move: the moves along its first
// children, to the first ')' or the first node that is not one plain move.
// Only the brackets are checked, as they are in the trees skipped.
bool Scanner::ReadVariation(long owner, std::string& error) {
  RawVariation variation;
  bool onLine = owner != kNoMove && variationMoves_ < kMaxSgfVariationMoves;
  bool nodeOpen = false;
  bool usable = true;  // the node so far holds nothing that ends the line
  bool hasMove = false;
  RawMove move;
  auto finishNode = [&] {
    if (!nodeOpen) return;
    nodeOpen = false;
    if (!usable || !hasMove || variation.line.size() >= static_cast<size_t>(kMaxSgfMoves)) {
      onLine = false;
      return;
    }
    variation.line.push_back(std::move(move));
    move = RawMove{};
    hasMove = false;
  };
  ++pos_;  // '('
  int depth = 1;
  std::string name, ignored;
  std::vector<std::string> values;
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
    if (onLine && nodeOpen && IsLetter(c)) {
      if (!ReadNameAndValues(name, values, error)) return false;
      if (name == "B" || name == "W") {
        usable = usable && !hasMove && values.size() == 1;
        hasMove = true;
        if (usable) {
          move.colour = name == "B" ? Black : White;
          move.value = values[0];
        }
      } else if (name == "C") {
        if (!values.empty()) move.comment = values[0];
      } else if (name == "AB" || name == "AW" || name == "AE") {
        usable = false;
      } else if (KeptProperty(name, false) && !values.empty()) {
        move.properties.push_back(SgfProperty{name, values});
      }
      continue;
    }
    if (onLine && (c == ';' || c == '(' || c == ')')) finishNode();
    if (c == ';' && onLine) {
      nodeOpen = true;
      usable = true;
    }
    if (c == '(') ++depth;
    if (c == ')') {
      --depth;
      onLine = false;
    }
    ++pos_;
  }
  if (owner != kNoMove && !variation.line.empty()) {
    variationMoves_ += variation.line.size();
    variation.move = static_cast<size_t>(owner);
    game_->variations.push_back(std::move(variation));
  }
  return true;
}

// Reads what follows the end of the main line, with `depth` trees still
// open: the further children of each tree on the main line (variations of
// `owner`, the move of the first node of the tree just closed, then of the
// trees that enclose it), up to the end of the first game tree.
bool Scanner::ReadSiblings(int depth, long owner, std::string& error) {
  std::string ignored;
  while (depth > 0) {
    SkipBlanks();
    if (pos_ >= t_.size()) {
      error = "unbalanced brackets: a game tree is not closed";
      return false;
    }
    const char c = t_[pos_];
    if (c == '(') {
      if (!ReadVariation(owner, error)) return false;
    } else if (c == ')') {
      ++pos_;
      --depth;
      owner = treeMoves_.back();
      treeMoves_.pop_back();
    } else if (c == '[') {
      if (!ReadValue(ignored)) {
        error = "unbalanced brackets: a property value is not closed";
        return false;
      }
    } else {
      // Nodes after a tree's variations are not SGF; they are passed over
      // as the trees skipped pass over anything.
      ++pos_;
    }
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
  // The first tree's siblings are further games, never variations.
  treeMoves_.push_back(kNoMove);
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
      nodeStartsTree_ = treeOpened_;
      treeOpened_ = false;
    } else if (c == '(') {
      if (!FinishNode(error)) return false;
      ++pos_;
      treeMoves_.push_back(kNoMove);
      treeOpened_ = true;
      SkipBlanks();
      if (pos_ >= t_.size() || t_[pos_] != ';') {
        error = "a variation without a node";
        return false;
      }
    } else if (c == ')') {
      if (!FinishNode(error)) return false;
      ++pos_;
      break;
    } else if (IsLetter(c) && nodeOpen_) {
      if (!ReadProperty(error)) return false;
    } else {
      error = std::string("unexpected character '") + c + "'";
      return false;
    }
  }
  // The other variations of the first tree, then any further trees.
  const long owner = treeMoves_.back();
  treeMoves_.pop_back();
  if (!ReadSiblings(static_cast<int>(treeMoves_.size()), owner, error)) return false;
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

std::vector<SgfProperty> Decoded(const std::vector<SgfProperty>& raw) {
  std::vector<SgfProperty> out;
  out.reserve(raw.size());
  for (const SgfProperty& p : raw) {
    SgfProperty& d = out.emplace_back();
    d.name = p.name;
    for (const std::string& v : p.values) d.values.push_back(Unescape(v, true));
  }
  return out;
}

bool DecodeMove(const RawMove& raw, int size, SgfMove& move) {
  move.colour = raw.colour;
  if (!DecodePoint(raw.value, size, move.point)) return false;
  move.comment = Unescape(raw.comment, true);
  move.properties = Decoded(raw.properties);
  return true;
}

}  // namespace

// Writes the shortest plain decimal that reads back as the same double, such as 6.5, whatever the
// locale and without an exponent. Negative zero compares equal to 0.0 and so becomes "0" too.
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
  g.rootProperties = Decoded(raw.rootProperties);
  for (const RawSetup& r : raw.laterSetup) {
    SgfSetupNode node;
    node.beforeMove = r.beforeMove;
    node.comment = Unescape(r.comment, true);
    node.properties = Decoded(r.properties);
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
    if (!DecodeMove(m, g.boardSize, move)) {
      error = "move " + std::to_string(g.moves.size() + 1) + " is off the board: [" + m.value + "]";
      return false;
    }
    g.moves.push_back(std::move(move));
  }
  // A variation ends before its first move off the board.
  for (const RawVariation& v : raw.variations) {
    std::vector<SgfMove> line;
    for (const RawMove& m : v.line) {
      SgfMove move;
      if (!DecodeMove(m, g.boardSize, move)) break;
      line.push_back(std::move(move));
    }
    if (!line.empty()) g.moves[v.move].variations.push_back(std::move(line));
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

void WriteProperties(std::string& out, const std::vector<SgfProperty>& properties, bool root) {
  for (const SgfProperty& p : properties) {
    if (!KeptProperty(p.name, root)) continue;
    out += p.name;
    if (p.values.empty()) out += "[]";
    for (const std::string& v : p.values) out += "[" + Escape(v) + "]";
  }
}

void WriteSetupNode(std::string& out, const SgfSetupNode& node) {
  out += ';';
  WritePoints(out, "AB", node.black);
  WritePoints(out, "AW", node.white);
  WritePoints(out, "AE", node.empty);
  WriteProperties(out, node.properties, false);
  if (!node.comment.empty()) out += "C[" + Escape(node.comment) + "]";
  out += '\n';
}

void WriteMoveNode(std::string& out, const SgfMove& m) {
  out += m.colour == Black ? ";B[" : ";W[";
  out += SgfPoint(m.point) + "]";
  WriteProperties(out, m.properties, false);
  if (!m.comment.empty()) out += "C[" + Escape(m.comment) + "]";
  out += '\n';
}

bool HasVariations(const SgfMove& m) {
  return std::any_of(m.variations.begin(), m.variations.end(),
                     [](const std::vector<SgfMove>& line) { return !line.empty(); });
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
  WriteProperties(out, game.rootProperties, true);
  if (!game.rootComment.empty()) out += "C[" + Escape(game.rootComment) + "]";
  out += '\n';
  // The moves with variations, in order: each opened a tree that holds the
  // rest of the main line, closed at its end, innermost first, before the
  // move's variations follow as its siblings.
  std::vector<const SgfMove*> branchings;
  size_t next = 0;
  for (size_t i = 0; i <= game.moves.size(); ++i) {
    for (; next < game.laterSetup.size() && game.laterSetup[next].beforeMove <= i; ++next) {
      WriteSetupNode(out, game.laterSetup[next]);
    }
    if (i == game.moves.size()) break;
    const SgfMove& m = game.moves[i];
    if (HasVariations(m)) {
      out += '(';
      branchings.push_back(&m);
    }
    WriteMoveNode(out, m);
  }
  for (; next < game.laterSetup.size(); ++next) WriteSetupNode(out, game.laterSetup[next]);
  for (auto b = branchings.rbegin(); b != branchings.rend(); ++b) {
    out += ")\n";
    for (const std::vector<SgfMove>& line : (*b)->variations) {
      if (line.empty()) continue;
      out += '(';
      for (const SgfMove& m : line) WriteMoveNode(out, m);
      out += ")\n";
    }
  }
  out += ")\n";
  return out;
}

}  // namespace pebblix
