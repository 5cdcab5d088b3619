// Level 6 over GTP: the tree search's moves, the scoring by its ownership,
// and the analysis streams GUIs read (lz-analyze, kata-analyze) with
// GoGui's pictures of the search.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/board.h"
#include "engine/entry_points.h"
#include "gtp/gtp_engine.h"
#include "gtp/gtp_text.h"
#include "gtp/vertex.h"
#include "search/level.h"
#include "search/search_line.h"

namespace pebblix {

using namespace gtp_text;

namespace {

// Win chance under which a search counts as lost for --resign.
constexpr float kResignWinrate = 0.05f;
// A point whose owner holds it in this share of the playouts is settled
// (the clock's estimate of the moves to come counts the others).
constexpr float kSettledOwner = 0.8f;
// Searches in a row under it before the engine resigns.
constexpr int kResignSearches = 2;
int Side(uint8_t colour) {
  return colour == Black ? 0 : 1;
}

// The position for the scoring search: the game played on from here, even
// after two passes, so that the playouts capture what is dead.
search::Position ScoringPosition(const Engine& e, double komi) {
  return search::JudgingPosition(search::PositionOf(e, static_cast<float>(komi)));
}

// The words of the pv as GTP vertices.
std::string PvText(const std::vector<Point>& pv, int n) {
  std::vector<std::string> words;
  for (const Point p : pv) words.push_back(GtpVertex(p, n));
  return Join(words, ' ');
}

}  // namespace

void GtpEngine::SetLevel(int level) {
  Engine& e = *engine_;
  level_ = level;
  e.PlayingLevel = search::KnowledgeLevel(level);
  SetReadingBudget(e);
}

// The search's engine copies printed their errors already; they join the
// engine's own for pebblix-internal_errors.
void GtpEngine::KeepSearchErrors() {
  for (const uint8_t error : search_->TakeInternalErrors()) {
    engine_->internalErrors.push_back(error);
  }
}

search::SearchConfig GtpEngine::MoveConfig(uint8_t colour) const {
  const Engine& e = *engine_;
  search::SearchConfig c = search_->Config();
  c.threads = std::max(1, options_.threads);
  c.playouts = options_.playouts;
  c.seconds = options_.seconds;
  // The points still to be decided: those the last search's playouts did
  // not settle, else the empty points.
  int open = openPoints_;
  const int n = e.settings.BoardSize;
  if (open < 0) {
    open = 0;
    for (int y = 1; y <= n; ++y) {
      for (int x = 1; x <= n; ++x) open += e.board.BoardGrid[Idx21(x, y)] == Empty;
    }
  }
  const double clock = MoveSeconds(time_, Side(colour), n, open);
  if (c.playouts == 0 && c.seconds <= 0 && clock <= 0) c.playouts = kDefaultPlayouts;
  // GNU Go's level N takes N tenths of the budget set (Kigo's strengths);
  // the clock stays an upper limit.
  if (c.playouts > 0) {
    c.playouts = std::max<uint64_t>(1, c.playouts * static_cast<uint64_t>(budgetTenths_) / 10);
  }
  c.seconds = c.seconds * budgetTenths_ / 10.0;
  if (clock > 0) c.seconds = c.seconds > 0 ? std::min(clock, c.seconds) : clock;
  c.progress = nullptr;
  c.progressSeconds = 0;
  c.filters.clear();
  return c;
}

Point GtpEngine::SearchMove(uint8_t colour, bool& resign) {
  Engine& e = *engine_;
  const auto start = std::chrono::steady_clock::now();
  resign = false;
  search_->SetConfig(MoveConfig(colour));
  search_->SetPosition(e, static_cast<float>(komi_));
  const search::SearchResult r = search_->Run();
  KeepSearchErrors();
  const Point move = search::MoveAfterSearch(*search_, r);
  const search::Ownership o = search_->OwnershipMap();
  if (o.playouts > 0) {
    openPoints_ = 0;
    for (size_t i = 0; i < o.black.size(); ++i) {
      openPoints_ += std::max(o.black[i], o.white[i]) < kSettledOwner ? 1 : 0;
    }
  }
  // The engine's own clock, for a controller that sends no time_left.
  SpendTime(time_, Side(colour),
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  int& losing = losingSearches_[static_cast<size_t>(Side(colour))];
  losing = r.rootVisits > 0 && r.winrate < kResignWinrate ? losing + 1 : 0;
  resign = options_.resign && losing >= kResignSearches;
  lastSearchLine_ = SearchLine(r);
  return move;
}

std::string GtpEngine::SearchLine(const search::SearchResult& r) const {
  return search::SearchLineText(search::NoteOf(r), engine_->settings.BoardSize, options_.language,
                                PointNaming::kGtp);
}

const FinalPicture& GtpEngine::ScoringPicture() {
  Engine& e = *engine_;
  const search::Position p = ScoringPosition(e, komi_);
  std::vector<uint8_t> key = p.stones;
  key.push_back(p.toMove);
  const auto komiBytes = static_cast<int64_t>(std::lround(komi_ * 2));
  for (int i = 0; i < 8; ++i) key.push_back(static_cast<uint8_t>(komiBytes >> (8 * i)));
  if (key == scoringKey_) return scoring_;
  const search::Ownership o = search::Judge(p);
  scoring_ = o.playouts > 0 ? OwnershipPicture(e, o) : JudgeFinalPicture(e);
  scoringKey_ = std::move(key);
  return scoring_;
}

// ---------------------------------------------------------------------------
// The analysis streams.

GtpEngine::Reply GtpEngine::LzAnalyze(const Args& args) {
  return StartAnalysis(args, false);
}

GtpEngine::Reply GtpEngine::KataAnalyze(const Args& args) {
  return StartAnalysis(args, true);
}

// [colour] [interval] [interval N] [minmoves N] [maxmoves N] [ownership
// true|false] [avoid|allow colour vertex,vertex,... depth]... as the
// analysis commands take them; false when they cannot be read. avoid may
// come several times, allow once and never beside avoid.
bool GtpEngine::ParseAnalyzeTags(const Args& args, AnalyzeTags& tags) const {
  const int n = engine_->settings.BoardSize;
  tags.colour = SideToMove(*engine_);
  bool allowed = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    const bool more = i + 1 < args.size();
    if (i == 0 && ParseGtpColour(a) != Empty) {
      tags.colour = ParseGtpColour(a);
    } else if (ParseInt(a, tags.interval)) {
    } else if ((a == "interval" || a == "minmoves" || a == "maxmoves") && more) {
      int& target = a == "interval"   ? tags.interval
                    : a == "minmoves" ? tags.minMoves
                                      : tags.maxMoves;
      if (!ParseInt(args[++i], target)) return false;
    } else if (a == "ownership" && more && (args[i + 1] == "true" || args[i + 1] == "false")) {
      tags.ownership = args[++i] == "true";
    } else if ((a == "avoid" || a == "allow") && i + 3 < args.size()) {
      search::MoveFilter f;
      f.allow = a == "allow";
      f.colour = ParseGtpColour(args[i + 1]);
      if (f.colour == Empty || !ParseInt(args[i + 3], f.untilDepth) || f.untilDepth < 1)
        return false;
      if (f.allow ? allowed || !tags.filters.empty() : allowed) return false;
      allowed = allowed || f.allow;
      std::string_view list = args[i + 2];
      while (!list.empty()) {
        const size_t comma = list.find(',');
        const std::string_view word = list.substr(0, comma);
        const ParsedVertex v = ParseGtpVertex(word, n);
        if (v.kind != VertexKind::kPoint && v.kind != VertexKind::kPass) return false;
        f.points.push_back(v.point);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
      }
      tags.filters.push_back(std::move(f));
      i += 3;
    } else {
      return false;
    }
  }
  return true;
}

// The header at once, then a line of all candidates every interval
// (centiseconds) until the next input line arrives; the moves of avoid and
// allow are left out of the search, or alone in it, down to their depth.
GtpEngine::Reply GtpEngine::StartAnalysis(const Args& args, bool kata) {
  constexpr const char* kBadTags = "cannot parse analyze tags";
  if (!options_.writeOutput) return {false, "analysis needs a streaming output"};
  Engine& e = *engine_;
  AnalyzeTags tags;
  if (!ParseAnalyzeTags(args, tags)) return {false, kBadTags};
  const uint8_t colour = tags.colour;
  const int interval = tags.interval, minMoves = tags.minMoves, maxMoves = tags.maxMoves;
  const bool ownership = tags.ownership;
  if (RecordFull(e)) return {false, kRecordFull};
  analysisKata_ = kata;
  analysisOwnership_ = kata && ownership;
  analysisMinMoves_ = minMoves;
  analysisMaxMoves_ = maxMoves;
  analysisWrote_ = false;

  search::SearchConfig c = search_->Config();
  c.threads = std::max(1, options_.threads);
  c.playouts = 0;
  c.seconds = 0;
  c.filters = tags.filters;
  c.progressSeconds = interval / 100.0;
  c.progress = [this](const search::SearchResult&) {
    options_.writeOutput(AnalysisLine(analysisMinMoves_));
    analysisWrote_ = true;
    // Nobody reads the stream any more: searching on would be for nothing.
    if (options_.outputGone && options_.outputGone()) search_->Stop();
  };
  search_->SetConfig(c);
  const bool switched = GiveTurnTo(colour);
  search_->SetPosition(e, static_cast<float>(komi_));
  if (switched) SwitchTurn(e);
  options_.writeOutput("=" + analysisId_ + "\n");
  analysisThread_ = std::thread([this] { search_->Run(); });
  return {true, ""};
}

void GtpEngine::StopAnalysis() {
  if (!analysisThread_.joinable()) return;
  search_->Stop();
  analysisThread_.join();
  KeepSearchErrors();
  std::string closing;
  // A stream stopped before its first playout still gives its line: the
  // best moves by their priors.
  if (!analysisWrote_) closing = AnalysisLine(std::max(analysisMinMoves_, 1));
  options_.writeOutput(closing + "\n");
}

std::string GtpEngine::AnalysisLine(int minMoves) const {
  const int n = engine_->settings.BoardSize;
  search::SearchResult r = search_->Current(minMoves > 0);
  std::vector<search::Candidate> list;
  for (const search::Candidate& c : r.candidates) {
    const bool wanted = c.visits > 0 || static_cast<int>(list.size()) < minMoves;
    if (!wanted || (analysisMaxMoves_ > 0 && static_cast<int>(list.size()) >= analysisMaxMoves_)) {
      continue;
    }
    list.push_back(c);
  }
  std::string line;
  for (size_t i = 0; i < list.size(); ++i) {
    const search::Candidate& c = list[i];
    if (i > 0) line += ' ';
    line += "info move " + GtpVertex(c.move, n) + " visits " + std::to_string(c.visits);
    if (analysisKata_) {
      line += " winrate " + Printf("%.6f", c.winrate) + " prior " + Printf("%.6f", c.prior) +
              " lcb " + Printf("%.6f", c.lcb);
    } else {
      auto units = [](float v) { return std::to_string(static_cast<int>(v * 10000)); };
      line += " winrate " + units(c.winrate) + " prior " + units(c.prior) + " lcb " + units(c.lcb);
    }
    line += " order " + std::to_string(i) + " pv " +
            PvText(c.pv.empty() ? std::vector<Point>{c.move} : c.pv, n);
  }
  if (analysisOwnership_) {
    const search::Ownership o = search_->OwnershipMap();
    const float sign = search_->RootPosition().toMove == Black ? 1.0f : -1.0f;
    line += line.empty() ? "ownership" : " ownership";
    for (int y = 1; y <= n; ++y) {
      for (int x = 1; x <= n; ++x) {
        line += ' ' + Printf("%.4f", o.playouts > 0 ? sign * o.Owner(x, y) + 0.0f : 0.0f);
      }
    }
  }
  return line + "\n";
}

// ---------------------------------------------------------------------------
// GoGui's pictures of the search.

// The scoring search's ownership, black 1 ... white -1.
GtpEngine::Reply GtpEngine::OwnershipMap(const Args&) {
  Engine& e = *engine_;
  const search::Ownership o = search::Judge(search::PositionOf(e, static_cast<float>(komi_)));
  return {true, Grid(e, [&](int x, int y) { return FormatFraction(o.Owner(x, y)); })};
}

// A search for the side to move, with the budget of a level-6 move (at the
// other levels the judging budget): each candidate's win chance in per cent
// on its point.
GtpEngine::Reply GtpEngine::SearchWinrates(const Args&) {
  Engine& e = *engine_;
  search::SearchConfig c = MoveConfig(SideToMove(e));
  if (level_ != search::kSearchLevel) {
    c.playouts = search::kJudging.playouts;
    c.seconds = 0;
  }
  search_->SetConfig(c);
  search_->SetPosition(e, static_cast<float>(komi_));
  const search::SearchResult r = search_->Run();
  KeepSearchErrors();
  std::vector<std::string> cells(kValueCells, "\"\"");
  for (const search::Candidate& c : r.candidates) {
    if (c.visits == 0 || c.move.IsPass()) continue;
    cells[Idx19(c.move.x, c.move.y)] = std::to_string(std::lround(c.winrate * 100));
  }
  return {true, Grid(e, [&](int x, int y) { return cells[Idx19(x, y)]; })};
}

// The size of the search's tree: "nodes N limit M chunks C bytes B", B the
// memory of the node chunks allocated.
GtpEngine::Reply GtpEngine::SearchTree(const Args&) {
  const search::TreeSize t = search_->Tree();
  return {true, "nodes " + std::to_string(t.nodes) + " limit " + std::to_string(t.limit) +
                    " chunks " + std::to_string(t.chunks) + " bytes " + std::to_string(t.bytes)};
}

}  // namespace pebblix
