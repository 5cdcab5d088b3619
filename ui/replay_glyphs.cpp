#include "ui/replay_glyphs.h"

#include <QPainter>
#include <QPolygon>

#include "ui/glyphs.h"

namespace pebblix {

namespace {

// Palette entries of the button bar's 16 colours.
constexpr int kBlackIndex = 0;
constexpr int kGreenIndex = 2;
constexpr int kNavyIndex = 4;

// The arrow heads are 10 pixels long and 16 high, centred on the middle row.
constexpr int kHeadLength = 10;
constexpr int kHeadHalfHeight = 8;
constexpr int kMiddle = kReplayGlyphSize / 2;

// A filled arrow head whose point is at column tip, pointing right (dir 1)
// or left (dir -1).
void Head(QPainter& p, int tip, int dir) {
  const int base = tip - dir * kHeadLength;
  p.drawPolygon(QPolygon({QPoint(tip, kMiddle), QPoint(base, kMiddle - kHeadHalfHeight),
                          QPoint(base, kMiddle + kHeadHalfHeight)}));
}

// A bar three pixels wide from column left.
void Bar(QPainter& p, int left) {
  p.drawRect(left, kMiddle - kHeadHalfHeight, 2, 2 * kHeadHalfHeight);
}

}  // namespace

QImage PaintReplayGlyph(ReplayGlyph glyph) {
  QImage image(kReplayGlyphSize, kReplayGlyphSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  const auto& palette = GlyphPalette();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(palette[kNavyIndex], 1));
  p.setBrush(palette[kGreenIndex]);
  switch (glyph) {
    case ReplayGlyph::FirstMove:
      p.setBrush(palette[kBlackIndex]);
      Bar(p, 6);
      p.setBrush(palette[kGreenIndex]);
      Head(p, 10, -1);
      Head(p, 20, -1);
      break;
    case ReplayGlyph::FastBack:
      Head(p, 6, -1);
      Head(p, 16, -1);
      break;
    case ReplayGlyph::SlowBack:
      Head(p, 11, -1);
      break;
    case ReplayGlyph::SlowAhead:
      Head(p, 20, 1);
      break;
    case ReplayGlyph::FastAhead:
      Head(p, 15, 1);
      Head(p, 25, 1);
      break;
    case ReplayGlyph::LastMove:
      Head(p, 11, 1);
      Head(p, 21, 1);
      p.setBrush(palette[kBlackIndex]);
      Bar(p, 23);
      break;
  }
  return image;
}

}  // namespace pebblix
