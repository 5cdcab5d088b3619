#include "ui/board/overlays.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <array>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/overlay_labels.h"
#include "engine/stages.h"
#include "ui/board/board_window.h"

namespace pebblix {

const Text kOverlayNames[kOverlayEntries] = {
    {"Dead groups", "Dode groepen"},
    {"Influence", "Invloed"},
    {"Laddercatchgroups", "Laddervanggroepen"},
    {"Liberties", "Vrijheden"},
    {"Move numbers", "Zetnummers"},
    {"Move values", "Zetwaardes"},
    {"None", "Geen"},
};

namespace {

// The kind behind each entry of the alphabetical list.
constexpr uint8_t kKindOfEntry[kOverlayEntries] = {
    kOverlayGroupVerdicts, kOverlayInfluence,   kOverlayCaptureVerdicts,
    kOverlayLiberties,     kOverlayMoveNumbers, kOverlayMoveValues,
    kOverlayNone,
};

// The entry of None, last in the list.
constexpr int kNoneEntry = kOverlayEntries - 1;

// The internal error of a stone that no move of the record accounts for.
constexpr uint8_t kErrorStoneWithoutMove = 32;

// The text an overlay never writes: the point carries no overlay text.
const QString kNoText = QStringLiteral("XXX");

// The font sizes tried, largest first, and the size when none of them fits.
constexpr int kLargestSize = 20;
constexpr int kSmallestSize = 6;
constexpr int kFallbackSize = 5;

// The pixel height of a font of the given point size at 96 dots per inch,
// rounded to the nearest pixel.
int PixelsOfPoints(int points) {
  return (points * 96 + 36) / 72;
}

QFont SerifBold(int points) {
  QFont font(QStringLiteral("Times New Roman"));
  font.setStyleHint(QFont::Serif);
  font.setBold(true);
  font.setPixelSize(PixelsOfPoints(points));
  return font;
}

// Draws the point as the board drawing does, an empty point or a stone
// without the marker, which clears its cache entry.
void RedrawAfresh(TBord& board, int x, int y) {
  const uint8_t stone = board.Context().engine.board.BoardGrid[Idx21(x, y)];
  if (IsStone(stone)) {
    board.DrawStone(x, y, false, false, stone == Black);
  } else {
    board.DrawEmptyPoint(x, y);
  }
}

// Writes the texts of one painter into the board: the font fitted to the
// spacings of the last full drawing, the cache and the colours.
class OverlayWriter {
 public:
  OverlayWriter(TBord& board, const QString& sample)
      : board_(board),
        engine_(board.Context().engine),
        font_(OverlayFont(board.PointSpacingX, board.PointSpacingY, sample)),
        metrics_(font_) {}

  Engine& engine() { return engine_; }
  int Size() const { return engine_.settings.BoardSize; }
  uint8_t Stone(int x, int y) const { return engine_.board.BoardGrid[Idx21(x, y)]; }
  QString& Entry(int x, int y) { return board_.OverlayTextCache[Idx19(x, y)]; }

  void Afresh(int x, int y) { RedrawAfresh(board_, x, y); }

  // Draws t centred on the point, on a background filling the text's
  // rectangle unless background is null.
  void Paint(int x, int y, const QString& t, const QColor& text, const QColor* background) {
    QImage& canvas = board_.OverlayCanvas();
    if (t.isEmpty() || canvas.isNull()) return;
    const QPoint c = board_.PointCentre(x, y);
    const int w = metrics_.horizontalAdvance(t);
    const int h = metrics_.height();
    const QRect r(c.x() - w / 2, c.y() - h / 2, w, h);
    QPainter p(&canvas);
    if (background != nullptr) p.fillRect(r, *background);
    p.setFont(font_);
    p.setPen(text);
    p.drawText(r.left(), r.top() + metrics_.ascent(), t);
    board_.update(r);
  }

  // Draws t on the point in the colours of what lies there (white on black
  // on a black stone, black on white otherwise), unless the point carries t
  // already; keeps its first three characters.
  void Offer(int x, int y, const QString& t) {
    QString& entry = Entry(x, y);
    if (t == entry) return;
    const bool onBlack = Stone(x, y) == Black;
    const QColor text = onBlack ? Qt::white : Qt::black;
    const QColor background = onBlack ? Qt::black : Qt::white;
    Paint(x, y, t, text, &background);
    entry = t.left(3);
  }

 private:
  TBord& board_;
  Engine& engine_;
  QFont font_;
  QFontMetrics metrics_;
};

const QString kThreeNines = QStringLiteral("999");
const QString kOneNine = QStringLiteral("9");

}  // namespace

uint8_t OverlayKindOfEntry(int index) {
  if (index < 0 || index >= kOverlayEntries) return kOverlayNone;
  return kKindOfEntry[index];
}

int EntryOfOverlayKind(uint8_t kind) {
  for (int i = 0; i < kOverlayEntries; ++i) {
    if (kKindOfEntry[i] == kind) return i;
  }
  return kNoneEntry;
}

QFont OverlayFont(int spacingX, int spacingY, const QString& sample) {
  const int maxWidth = spacingX * 4 / 5;
  const int maxHeight = spacingY * 4 / 5;
  for (int size = kLargestSize; size >= kSmallestSize; --size) {
    const QFont font = SerifBold(size);
    const QFontMetrics m(font);
    if (m.horizontalAdvance(sample) < maxWidth && m.height() < maxHeight) return font;
  }
  return SerifBold(kFallbackSize);
}

void DrawOverlay(TBord& board) {
  switch (board.Overlay().OverlayKind) {
    case kOverlayMoveValues:
      DrawMoveValues(board);
      break;
    case kOverlayInfluence:
      DrawInfluence(board);
      break;
    case kOverlayMoveNumbers:
      DrawMoveNumbers(board);
      break;
    case kOverlayCaptureVerdicts:
      DrawCaptureVerdicts(board);
      break;
    case kOverlayGroupVerdicts:
      DrawGroupVerdicts(board);
      break;
    case kOverlayLiberties:
      DrawLiberties(board);
      break;
    default:
      break;
  }
}

void EraseOverlay(TBord& board) {
  const Engine& e = board.Context().engine;
  const int n = e.settings.BoardSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (board.OverlayTextCache[Idx19(x, y)] != kNoText) RedrawAfresh(board, x, y);
    }
  }
}

void DrawMoveNumbers(TBord& board) {
  OverlayWriter w(board, kThreeNines);
  Engine& e = w.engine();
  if (e.board.MoveNumber <= 0) return;
  // The latest move on each point; the record holds at most kMaxMoves moves
  // although MoveNumber runs one further once it is full.
  std::array<int, kValueCells> latest{};
  const int last = e.board.MoveNumber < kMaxMoves ? e.board.MoveNumber : kMaxMoves;
  const int n = w.Size();
  for (int m = 1; m <= last; ++m) {
    const int x = e.settings.MoveX[m];
    const int y = e.settings.MoveY[m];
    if (x >= 1 && x <= n && y >= 1 && y <= n) latest[Idx19(x, y)] = m;
  }
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (!IsStone(w.Stone(x, y))) continue;
      const int m = latest[Idx19(x, y)];
      if (m == 0) {
        ReportInternalError(e, kErrorStoneWithoutMove);
        continue;
      }
      w.Offer(x, y, QString::number(m));
    }
  }
}

void DrawMoveValues(TBord& board) {
  OverlayWriter w(board, kThreeNines);
  const int n = w.Size();
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const int32_t v = MoveValue(w.engine(), x, y);
      if (v <= 0) {
        if (w.Entry(x, y) != kNoText) w.Afresh(x, y);
        continue;
      }
      const QString t = QString::number(v);
      if (t == w.Entry(x, y)) continue;
      if (w.Stone(x, y) == Empty) {
        // White figures straight on the board face, over a clean point.
        w.Afresh(x, y);
        const QColor white(Qt::white);
        w.Paint(x, y, t, white, nullptr);
        w.Entry(x, y) = t.left(3);
      } else {
        w.Offer(x, y, t);
      }
    }
  }
}

void DrawInfluence(TBord& board) {
  OverlayWriter w(board, kOneNine);
  const QString zero = QStringLiteral("0");
  const int n = w.Size();
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const int p = InfluenceAt(w.engine(), x, y);
      if (p == 0) {
        if (w.Entry(x, y) != zero) {
          w.Afresh(x, y);
          w.Entry(x, y) = zero;
        }
        continue;
      }
      const QString signedText = QString::number(p);
      if (signedText == w.Entry(x, y)) continue;
      const uint8_t stone = w.Stone(x, y);
      if ((p == 9 && stone == Black) || (p == -9 && stone == White)) {
        // A stone of full strength on its own side carries no figure; any
        // figure written on it before is wiped off.
        const QString& entry = w.Entry(x, y);
        if (entry != kNoText && entry != zero) w.Afresh(x, y);
      } else {
        const QColor black(Qt::black);
        const QColor white(Qt::white);
        const QString t = QString::number(std::abs(p));
        if (p > 0) {
          w.Paint(x, y, t, white, &black);
        } else {
          w.Paint(x, y, t, black, &white);
        }
      }
      w.Entry(x, y) = signedText;
    }
  }
}

void DrawCaptureVerdicts(TBord& board) {
  OverlayWriter w(board, kThreeNines);
  const int n = w.Size();
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      w.Offer(x, y, QString::fromStdString(CaptureVerdictLabel(w.engine(), x, y)));
    }
  }
}

void DrawGroupVerdicts(TBord& board) {
  OverlayWriter w(board, kThreeNines);
  const int n = w.Size();
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      w.Offer(x, y, QString::fromStdString(GroupVerdictLabel(w.engine(), x, y)));
    }
  }
}

void DrawLiberties(TBord& board) {
  OverlayWriter w(board, kThreeNines);
  const Board& b = w.engine().board;
  const int n = w.Size();
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (!IsStone(w.Stone(x, y))) continue;
      const ChainId chain = b.ChainMap[Idx21(x, y)];
      w.Offer(x, y, QString::number(b.ChainLiberties[chain]));
    }
  }
}

}  // namespace pebblix
