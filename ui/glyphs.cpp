/*
 * Paints the program's small pictures in code, with fixed pixel coordinates. PaintGlyph starts
 * from a transparent square, hands a painter without antialiasing to the routine of the chosen
 * glyph and then forces each pixel to one of 16 colours or to full transparency. The globe, the
 * map and the program icon are painted with antialiasing and free colours and skip that last step.
 * The painter keeps the pen, brush and font of the previous shape, so the order of the calls
 * within a routine matters, both for the settings and for what covers what.
 */
#include "ui/glyphs.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <cmath>

namespace pebblix {

namespace {

// The 16 colours of the classic VGA palette.
const QColor kBlack(0, 0, 0);
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kOlive(128, 128, 0);
const QColor kNavy(0, 0, 128);
const QColor kPurple(128, 0, 128);
const QColor kTeal(0, 128, 128);
const QColor kSilver(192, 192, 192);
const QColor kGray(128, 128, 128);
const QColor kRed(255, 0, 0);
const QColor kLime(0, 255, 0);
const QColor kYellow(255, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kFuchsia(255, 0, 255);
const QColor kAqua(0, 255, 255);
const QColor kWhite(255, 255, 255);

// A new QImage holds undefined pixels, so the fill is needed. The 32-bit format without
// premultiplied alpha is what Quantize relies on when it reads the rows as QRgb.
QImage Blank(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

// Rounds every pixel to the nearest palette colour, or to transparent when
// it is less than half covered, so text and curves keep to 16 colours.
void Quantize(QImage& image) {
  const auto& palette = GlyphPalette();
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = line[x];
      // Alpha 127 becomes fully transparent, 128 fully opaque; no partly covered pixel remains.
      if (qAlpha(c) < 128) {
        line[x] = qRgba(0, 0, 0, 0);
        continue;
      }
      const int r = qRed(c), g = qGreen(c), b = qBlue(c);
      int best = 0;
      // Larger than the greatest possible distance, 3 x 255 x 255 = 195075, so the first colour
      // tried is always taken.
      int bestDistance = 1 << 30;
      for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
        const int dr = r - palette[i].red(), dg = g - palette[i].green(),
                  db = b - palette[i].blue();
        // Squared distance serves for comparing, without a root. For (150, 60, 0) maroon gives 22
        // x 22 + 60 x 60 = 4084 and olive 22 x 22 + 68 x 68 = 5108, so maroon wins. On a tie the
        // earlier colour in the palette stays.
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
          bestDistance = d;
          best = i;
        }
      }
      line[x] = palette[best].rgb();
    }
  }
}

QFont GlyphFont(int pixelSize, bool bold) {
  QFont font;
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  // Without smoothing the letters have hard edges, which leaves Quantize little to round.
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// A stone with an outline; a black stone gets a small grey shine unless
// something is drawn on top of it.
void Stone(QPainter& p, QPoint centre, int radius, bool black, bool shine = true) {
  p.setPen(QPen(kBlack, 1));
  p.setBrush(black ? kBlack : kWhite);
  p.drawEllipse(centre, radius, radius);
  if (black && shine) {
    p.setPen(Qt::NoPen);
    p.setBrush(kGray);
    // A radius of 12 gives a shine of radius 4, moved 4 pixels left and up from the centre.
    const int r = radius / 4 + 1;
    p.drawEllipse(centre + QPoint(-radius / 3, -radius / 3), r, r);
  }
}

// A yellow board from (left, top) with lines lines spaced step apart.
void BoardGrid(QPainter& p, int left, int top, int lines, int step) {
  // The distance from the first line to the last: 6 lines at step 4 span 20 pixels. The board
  // sticks out 2 pixels beyond the lines on every side.
  const int extent = (lines - 1) * step;
  p.setPen(QPen(kOlive, 1));
  p.setBrush(kYellow);
  p.drawRect(left - 2, top - 2, extent + 4, extent + 4);
  p.setPen(QPen(kBlack, 1));
  for (int i = 0; i < lines; ++i) {
    p.drawLine(left + i * step, top, left + i * step, top + extent);
    p.drawLine(left, top + i * step, left + extent, top + i * step);
  }
}

// A red arrow from tail to head (horizontal).
void Arrow(QPainter& p, int tailX, int headX, int y, int shaft) {
  // The sign lets one formula serve both directions: from tail 24 to head 3 it is -1, and the
  // shaft ends at 3 + 6 = 9, the base of the head.
  const int dir = headX > tailX ? 1 : -1;
  const int headLength = 6;
  p.setPen(QPen(kRed, shaft, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(tailX, y, headX - dir * headLength, y);
  p.setPen(QPen(kMaroon, 1));
  p.setBrush(kRed);
  const QPolygon head({QPoint(headX, y), QPoint(headX - dir * headLength, y - 5),
                       QPoint(headX - dir * headLength, y + 5)});
  p.drawPolygon(head);
}

void PaintPass(QPainter& p) {
  Stone(p, {14, 14}, 12, false);
  p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(7, 7, 21, 21);
  p.drawLine(21, 7, 7, 21);
}

void PaintTakeBack(QPainter& p) {
  Stone(p, {14, 14}, 12, false);
  Arrow(p, 24, 3, 14, 3);
}

void PaintNewGame(QPainter& p) {
  BoardGrid(p, 4, 4, 6, 4);
}

void PaintFileOpen(QPainter& p) {
  // The back of the folder with its tab, then the front flap swung open.
  p.setPen(QPen(kBlack, 1));
  p.setBrush(kOlive);
  p.drawPolygon(QPolygon(
      {QPoint(2, 6), QPoint(10, 6), QPoint(12, 8), QPoint(22, 8), QPoint(22, 24), QPoint(2, 24)}));
  // The sheet of paper comes between the back and the flap, so that the flap, which starts at row
  // 13, hides its lower edge.
  p.setBrush(kWhite);
  p.drawRect(5, 10, 14, 6);
  p.setBrush(kYellow);
  p.drawPolygon(QPolygon({QPoint(7, 13), QPoint(27, 13), QPoint(22, 24), QPoint(2, 24)}));
}

void PaintSaveGame(QPainter& p) {
  p.setPen(QPen(kBlack, 1));
  p.setBrush(kNavy);
  p.drawPolygon(
      QPolygon({QPoint(3, 2), QPoint(23, 2), QPoint(26, 5), QPoint(26, 26), QPoint(3, 26)}));
  p.setBrush(kSilver);
  p.drawRect(8, 2, 12, 8);
  p.setBrush(kNavy);
  p.setPen(Qt::NoPen);
  p.drawRect(15, 3, 3, 6);
  p.setPen(QPen(kBlack, 1));
  p.setBrush(kWhite);
  p.drawRect(6, 13, 17, 13);
  p.setPen(kBlack);
  p.setFont(GlyphFont(11, true));
  // An outlined drawRect covers one pixel more than its width and height, so the label of 17 x 13
  // takes up 18 x 14 pixels, the rectangle in which the text is centred.
  p.drawText(QRect(6, 13, 18, 14), Qt::AlignCenter, "GO");
}

void PaintReplay(QPainter& p) {
  BoardGrid(p, 7, 3, 5, 4);
  // The arrows point away from each other below the board, with a gap from column 12 to 16 between
  // their tails.
  Arrow(p, 12, 1, 25, 2);
  Arrow(p, 16, 27, 25, 2);
}

void PaintBoardSize(QPainter& p) {
  // Three slabs seen from the front, the smallest on top.
  const struct { int left, top, width; } boards[] = {{10, 2, 9}, {6, 10, 17}, {2, 19, 25}};
  for (const auto& b : boards) {
    p.setPen(QPen(kBlack, 1));
    p.setBrush(kYellow);
    p.drawRect(b.left, b.top, b.width, 5);
    p.setBrush(kOlive);
    p.drawRect(b.left, b.top + 5, b.width, 2);
    p.setPen(QPen(kOlive, 1));
    // Short upright strokes on the front face, more of them on a wider slab: the widths 9, 17 and
    // 25 give 2, 4 and 6.
    for (int x = b.left + 3; x < b.left + b.width - 1; x += 4) {
      p.drawLine(x, b.top + 1, x, b.top + 4);
    }
  }
}

void PaintHandicap(QPainter& p) {
  BoardGrid(p, 3, 3, 7, 4);
  p.setPen(Qt::NoPen);
  p.setBrush(kBlack);
  // The grid lines lie at 3, 7, 11 and so on up to 27, so 7, 15 and 23 are the second, fourth and
  // sixth lines, and the nine stones sit exactly on crossings.
  for (int x : {7, 15, 23}) {
    for (int y : {7, 15, 23}) p.drawEllipse(QPoint(x, y), 2, 2);
  }
}

void PaintWhoPlays(QPainter& p, bool black) {
  // No shine here, since the question mark is drawn over the stone in the opposite colour.
  Stone(p, {14, 14}, 13, black, false);
  p.setPen(black ? kWhite : kBlack);
  p.setFont(GlyphFont(20, true));
  p.drawText(QRect(0, 0, 29, 29), Qt::AlignCenter, "?");
}

void PaintCount(QPainter& p) {
  // The cup with its handles, stem and foot on the winner's block.
  p.setPen(QPen(kOlive, 2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPoint(9, 4), 3, 3);
  p.drawEllipse(QPoint(19, 4), 3, 3);
  p.setPen(QPen(kOlive, 1));
  p.setBrush(kYellow);
  // Drawn after the handles, so that the bowl covers their inner halves and only the outer curves
  // show.
  p.drawPolygon(QPolygon(
      {QPoint(9, 1), QPoint(19, 1), QPoint(18, 6), QPoint(15, 8), QPoint(13, 8), QPoint(10, 6)}));
  p.drawRect(13, 8, 2, 3);
  p.drawRect(11, 11, 6, 2);
  const struct {
    int left, top, width;
    const char* number;
  } blocks[] = {{1, 17, 9, "2"}, {10, 14, 9, "1"}, {19, 19, 9, "3"}};
  p.setFont(GlyphFont(9, true));
  for (const auto& b : blocks) {
    p.setPen(QPen(kBlack, 1));
    p.setBrush(kSilver);
    // The outline adds a pixel, so width - 1 makes a block exactly 9 pixels wide and the next one
    // starts right beside it, at 10 and 19. The height 27 - top puts all three on the same bottom
    // row.
    p.drawRect(b.left, b.top, b.width - 1, 27 - b.top);
    p.setPen(kNavy);
    p.drawText(QRect(b.left, b.top, b.width, 10), Qt::AlignHCenter | Qt::AlignTop, b.number);
  }
}

void PaintPreferences(QPainter& p) {
  p.setPen(QPen(kBlack, 1));
  // The man: head, shirt, trousers.
  p.setBrush(kWhite);
  p.drawEllipse(QPoint(8, 5), 3, 3);
  p.setBrush(kBlue);
  p.drawRect(4, 9, 8, 9);
  p.setBrush(kNavy);
  p.drawRect(5, 18, 3, 9);
  p.drawRect(8, 18, 3, 9);
  // The woman: head with hair, dress, legs.
  p.setBrush(kMaroon);
  p.drawEllipse(QPoint(20, 5), 4, 4);
  p.setBrush(kWhite);
  // The face is smaller than the hair and one pixel lower, which leaves the thicker rim of hair on
  // top.
  p.drawEllipse(QPoint(20, 6), 2, 2);
  p.setBrush(kRed);
  p.drawPolygon(QPolygon({QPoint(18, 10), QPoint(22, 10), QPoint(26, 22), QPoint(14, 22)}));
  p.setPen(QPen(kBlack, 1));
  p.drawLine(18, 22, 18, 27);
  p.drawLine(22, 22, 22, 27);
}

void PaintHint(QPainter& p) {
  // The rays, then the glass, its glint and the screw base.
  p.setPen(QPen(kOlive, 2, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(14, 0, 14, 2);
  p.drawLine(3, 10, 1, 10);
  p.drawLine(25, 10, 27, 10);
  p.drawLine(6, 3, 4, 1);
  p.drawLine(22, 3, 24, 1);
  p.setPen(QPen(kOlive, 1));
  p.setBrush(kYellow);
  p.drawEllipse(QPoint(14, 11), 8, 8);
  p.drawRect(11, 17, 6, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawEllipse(QPoint(11, 8), 2, 2);
  p.setPen(QPen(kBlack, 1));
  p.setBrush(kSilver);
  p.drawRect(10, 20, 8, 5);
  // A single line across the base suggests the thread of the screw.
  p.drawLine(10, 22, 18, 22);
  p.setBrush(kGray);
  p.drawRect(12, 25, 4, 2);
}

// A rough outline of the Netherlands in a 100 x 120 frame.
QPolygonF NetherlandsOutline() {
  // The points run around the land in order; x goes from 4 to 94 and y from 2 to 116.
  // PaintNetherlands uses the middle of that x range, 49, so moving the outermost points means
  // adjusting it there.
  return QPolygonF({{30, 10}, {42, 6},  {55, 8},   {70, 4},   {88, 2},   {94, 10},  {88, 22},
                    {90, 30}, {82, 40}, {86, 48},  {80, 58},  {86, 66},  {74, 72},  {70, 80},
                    {66, 88}, {70, 96}, {66, 104}, {68, 116}, {60, 112}, {58, 100}, {50, 96},
                    {40, 94}, {30, 96}, {20, 94},  {8, 92},   {4, 84},   {12, 78},  {16, 68},
                    {20, 56}, {24, 42}, {26, 28}});
}

}  // namespace

const std::array<QColor, 16>& GlyphPalette() {
  static const std::array<QColor, 16> palette = {kBlack, kMaroon,  kGreen, kOlive, kNavy, kPurple,
                                                 kTeal,  kSilver,  kGray,  kRed,   kLime, kYellow,
                                                 kBlue,  kFuchsia, kAqua,  kWhite};
  return palette;
}

// The switch has no default: a Glyph value without a case yields a fully transparent picture.
QImage PaintGlyph(Glyph glyph) {
  QImage image = Blank(kGlyphSize, kGlyphSize);
  {
    // The inner block ends the painter before Quantize reads and rewrites the pixels of the same
    // image.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    switch (glyph) {
      case Glyph::Pass:
        PaintPass(p);
        break;
      case Glyph::TakeBack:
        PaintTakeBack(p);
        break;
      case Glyph::NewGame:
        PaintNewGame(p);
        break;
      case Glyph::FileOpen:
        PaintFileOpen(p);
        break;
      case Glyph::SaveGame:
        PaintSaveGame(p);
        break;
      case Glyph::Replay:
        PaintReplay(p);
        break;
      case Glyph::BoardSize:
        PaintBoardSize(p);
        break;
      case Glyph::Handicap:
        PaintHandicap(p);
        break;
      case Glyph::WhoPlaysBlack:
        PaintWhoPlays(p, true);
        break;
      case Glyph::WhoPlaysWhite:
        PaintWhoPlays(p, false);
        break;
      case Glyph::Count:
        PaintCount(p);
        break;
      case Glyph::Preferences:
        PaintPreferences(p);
        break;
      case Glyph::Hint:
        PaintHint(p);
        break;
    }
  }
  Quantize(image);
  return image;
}

QImage PaintGlobe() {
  QImage image = Blank(80, 60);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(40, 30);
  const double r = 27;
  QPainterPath sphere;
  sphere.addEllipse(centre, r, r);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 110, 220));
  p.drawPath(sphere);
  // Continents, cut to the sphere.
  p.setClipPath(sphere);
  p.setBrush(QColor(40, 150, 60));
  p.drawPolygon(
      QPolygonF({{18, 10}, {34, 6}, {38, 14}, {30, 22}, {34, 30}, {26, 34}, {20, 26}, {14, 20}}));
  p.drawPolygon(QPolygonF({{30, 36}, {38, 34}, {42, 44}, {36, 56}, {30, 50}}));
  p.drawPolygon(
      QPolygonF({{44, 8}, {62, 10}, {66, 20}, {56, 22}, {60, 32}, {52, 40}, {46, 30}, {48, 20}}));
  p.drawPolygon(QPolygonF({{58, 40}, {66, 38}, {64, 48}}));
  // Meridians and parallels.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(230, 240, 255, 160), 1));
  // Seen from the side, a pair of meridians forms an ellipse as high as the sphere; the middle one
  // becomes the straight line below.
  for (double w : {9.0, 18.0}) p.drawEllipse(centre, w, r);
  p.drawLine(QPointF(40, 3), QPointF(40, 57));
  for (double dy : {-18.0, -9.0, 0.0, 9.0, 18.0}) {
    // Half the width of the sphere at height dy, by Pythagoras: at 18 it is the root of 729 - 324,
    // about 20.1, and at 0 the full 27. A dy beyond the radius would give the root of a negative
    // number.
    const double half = std::sqrt(r * r - dy * dy);
    p.drawLine(QPointF(40 - half, 30 + dy), QPointF(40 + half, 30 + dy));
  }
  // With the clip still on, the outer half of the outline would be cut away.
  p.setClipping(false);
  p.setPen(QPen(QColor(0, 40, 100), 1.5));
  p.drawPath(sphere);
  return image;
}

QImage PaintNetherlands() {
  QImage image = Blank(80, 60);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The 100 x 120 outline scaled into the middle of the picture.
  p.translate(40 - 0.56 * 49, 1);
  p.scale(0.56, 0.49);
  QPainterPath land;
  land.addPolygon(NetherlandsOutline());
  // addPolygon leaves the path open; without this the outline would lack its last side, from (26,
  // 28) back to (30, 10).
  land.closeSubpath();
  p.setClipPath(land);
  p.setPen(Qt::NoPen);
  // Three bands, each a third of the 120 high frame; the clip path gives them the shape of the
  // land.
  p.fillRect(QRectF(0, 0, 100, 40), QColor(174, 28, 40));
  p.fillRect(QRectF(0, 40, 100, 40), Qt::white);
  p.fillRect(QRectF(0, 80, 100, 40), QColor(33, 70, 139));
  p.setClipping(false);
  p.setBrush(Qt::NoBrush);
  // The scale applies to the pen as well: 2.5 comes out about 1.4 pixels thick on upright parts
  // and 1.2 on level ones.
  p.setPen(QPen(Qt::black, 2.5));
  p.drawPath(land);
  return image;
}

QImage PaintProgramIcon() {
  QImage image = Blank(64, 64);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(120, 70, 10), 2));
  p.setBrush(QColor(220, 170, 90));
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 6, 6);
  p.setPen(QPen(Qt::black, 1.5));
  for (int i = 0; i < 5; ++i) {
    // Five lines each way, at 12, 22, 32, 42 and 52, centred in the 64 pixels.
    const double c = 12 + i * 10;
    p.drawLine(QPointF(c, 12), QPointF(c, 52));
    p.drawLine(QPointF(12, c), QPointF(52, c));
  }
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(32, 32), 8.5, 8.5);
  p.setBrush(Qt::white);
  // One crossing to the right of and one above the black stone. The centres are about 14.1 apart
  // and the radii add up to 17, so the white stone, drawn last, overlaps the black one.
  p.drawEllipse(QPointF(42, 22), 8.5, 8.5);
  return image;
}

}  // namespace pebblix
