// How long the user waits for the desktop program: a 19 x 19 game played
// through the real main window on the offscreen platform, with every
// information window open, the review's win chance window too. Black's
// moves are clicks on the board (taken from a benchmark game,
// bench/games/pebblix_gnugo_19_seed1.txt, skipping points that are not
// legal); the computer plays white from the board's timer. For
// each click and each timer tick that makes the computer's move it reports
// the time in the handler (engine work and drawing into the board's picture)
// and the time until every window has repainted, as median, 90th percentile
// and slowest, in milliseconds.
//
//   bench_ui_latency [--level N] [--moves N] [--game FILE] [--windows all|none]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/board.h"
#include "tests/support/game_lists.h"
#include "ui/board/board_window.h"
#include "ui/main_window.h"
#include "ui/review_commands.h"
#include "ui/start_up.h"

namespace pebblix {
namespace {

struct Options {
  int level = 5;
  int moves = 400;  // black moves at most
  std::string game = std::string(PEBBLIX_BENCH_GAMES) + "/pebblix_gnugo_19_seed1.txt";
  bool windows = true;
};

// The times of one kind of event, in milliseconds.
struct Series {
  std::vector<double> handler;
  std::vector<double> withPaint;
};

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
  return v[i];
}

void Report(const char* name, const std::vector<double>& v) {
  std::printf("%-28s n=%3zu  median_ms=%7.2f  p90_ms=%7.2f  slowest_ms=%7.2f\n", name, v.size(),
              Quantile(v, 0.5), Quantile(v, 0.9),
              v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()));
}

// Paints every child window of the main window whole, at once, and nothing
// else happens meanwhile (no timer fires): more than the updates the
// handler asked for, so an upper bound of the drawing on the screen.
void FlushRepaints(TPebblixMain& main) {
  for (QMdiSubWindow* sub : main.MdiArea->subWindowList()) sub->widget()->repaint();
}

double Milliseconds(const QElapsedTimer& t) {
  return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// Times the board timer's ticks that make the computer's move: from the
// timer event (seen by this filter) to the end of the board's handler (the
// slot connected after the board's own).
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return QObject::eventFilter(watched, event);
  }
  int count = 0;
};

class TickProbe : public QObject {
 public:
  TickProbe(QTimer& timer, const Engine& e) : e_(e) {
    timer.installEventFilter(this);
    connect(&timer, &QTimer::timeout, this, [this] {
      if (!running_) return;
      running_ = false;
      if (e_.board.MoveNumber != before_) {
        lastTick = Milliseconds(clock_);
        moved = true;
      }
    });
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Timer) {
      running_ = true;
      before_ = e_.board.MoveNumber;
      clock_.start();
    }
    return QObject::eventFilter(watched, event);
  }

  bool moved = false;
  double lastTick = 0.0;

 private:
  const Engine& e_;
  QElapsedTimer clock_;
  bool running_ = false;
  int32_t before_ = 0;
};

// The next listed black move that is legal, from index i on (i advances).
bool NextBlackMove(const Engine& e, const std::vector<Point>& list, size_t& i, Point& move) {
  for (; i < list.size(); i += 2) {
    const Point p = list[i];
    if (!p.IsPass() && MoveLegality(e, p.x, p.y) == kLegal) {
      move = p;
      i += 2;
      return true;
    }
  }
  return false;
}

int Run(const Options& o) {
  QTemporaryDir dir;
  const QString ini = dir.filePath("PEBBLIX.INI");
  {
    QFile f(ini);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    QByteArray text =
        "[Settings]\nLanguage=1\nBoardSize=19\nHandicap=1\nBlackPlayer=Human\n"
        "WhitePlayer=Computer\nPlayingLevel=" +
        QByteArray::number(o.level) + "\n";
    const char* open = o.windows ? "1" : "0";
    for (const char* w : {"GameInformationWindow", "GameRecordWindow", "ThinkingStatusWindow",
                          "ExtraInformationWindow", "MoveInformationWindow", "WinChanceWindow"}) {
      text += QByteArray("[") + w + "]\nCreateOnStartUp=" + open + "\n";
    }
    f.write(text);
  }
  PebblixProgram program(ini, [] { return Language::English; });
  TPebblixMain& w = program.MainWindow();
  Prompter quiet;  // every box answered at once
  w.SetPrompter(&quiet);
  w.resize(1280, 1000);
  w.show();
  QCoreApplication::processEvents();
  TBord* board = w.BoardWindow();
  if (board == nullptr) return 1;
  board->parentWidget()->resize(760, 760);
  QCoreApplication::processEvents();
  Engine& e = program.engine();
  PaintCounter paints;
  board->installEventFilter(&paints);
  // A point picked with the right button so the move information window has
  // a point to describe after every move.
  if (o.windows) {
    const QPoint c = board->PointCentre(10, 10);
    board->BepaalMuisklik(Qt::RightButton, c.y(), c.x());
  }

  const std::vector<Point> list = testing::ReadGameList(o.game, 19);
  TickProbe probe(*board->BordTimer, e);

  Series clicks;
  Series ticks;
  int paintsInFlush = 0;
  auto flush = [&] {
    const int before = paints.count;
    FlushRepaints(w);
    paintsInFlush += paints.count - before;
  };
  size_t next = 0;
  for (int n = 0; n < o.moves; ++n) {
    Point move;
    if (!e.board.BlackToMove || !NextBlackMove(e, list, next, move)) break;
    const QPoint c = board->PointCentre(move.x, move.y);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(c), QPointF(board->mapToGlobal(c)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    probe.moved = false;
    QElapsedTimer t;
    t.start();
    QApplication::sendEvent(board, &press);
    clicks.handler.push_back(Milliseconds(t));
    flush();
    clicks.withPaint.push_back(Milliseconds(t));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(c), QPointF(board->mapToGlobal(c)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(board, &release);

    // The computer's reply comes from the timer.
    QElapsedTimer waited;
    waited.start();
    while (!probe.moved && waited.elapsed() < 60000) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (!probe.moved) break;
    QElapsedTimer paint;
    paint.start();
    flush();
    ticks.handler.push_back(probe.lastTick);
    ticks.withPaint.push_back(probe.lastTick + Milliseconds(paint));
    if (e.board.MoveNumber > kMaxMoves - 2) break;
  }
  std::printf("19 x 19, level %d, %s, %zu clicks, ending at move %d\n", o.level,
              o.windows ? "every information window open" : "no information window open",
              clicks.handler.size(), e.board.MoveNumber);
  std::printf("win chance window %s\n",
              w.Review().WinChanceWindow() != nullptr ? "open" : "not open");
  std::printf("board window painted %d times (%d of them in the repaints after the handlers)\n",
              paints.count, paintsInFlush);
  Report("click handler", clicks.handler);
  Report("click handler + repaint", clicks.withPaint);
  Report("computer tick", ticks.handler);
  Report("computer tick + repaint", ticks.withPaint);
  w.SetPrompter(nullptr);
  program.context().ProgramClosing = true;
  return 0;
}

}  // namespace
}  // namespace pebblix

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  pebblix::Options o;
  for (int i = 1; i < argc; ++i) {
    const bool more = i + 1 < argc;
    if (std::strcmp(argv[i], "--level") == 0 && more) {
      o.level = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--moves") == 0 && more) {
      o.moves = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--game") == 0 && more) {
      o.game = argv[++i];
    } else if (std::strcmp(argv[i], "--windows") == 0 && more) {
      o.windows = std::strcmp(argv[++i], "none") != 0;
    } else {
      std::fprintf(stderr, "usage: %s [--level N] [--moves N] [--game FILE] [--windows all|none]\n",
                   argv[0]);
      return 2;
    }
  }
  QApplication app(argc, argv);
  return pebblix::Run(o);
}
