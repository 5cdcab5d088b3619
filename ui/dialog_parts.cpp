/*
 * Supplies the parts that dialogs share: a clickable picture, a coloured shape, ready-made buttons
 * with their wiring, colour conversion and small painted pictures. Both board pictures start with
 * PaintGrid, whose margin and spacing then go through LinePixel, so that star points and stones
 * land exactly on the crossings of the grid.
 */
#include "ui/dialog_parts.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <cmath>

#include "ui/glyphs.h"

namespace pebblix {

namespace {

constexpr Text kOkText{"OK", "OK"};
constexpr Text kCancelText{"Cancel", "Annuleren"};
constexpr Text kHelpText{"&Help", "&Help"};

// The star lines of the board pictures, as the board window draws them.
struct StarLines {
  int size;
  int lines[3];
};
// The same three lines serve as columns and rows, which gives nine star points per board.
constexpr StarLines kStarLines[] = {{9, {3, 5, 7}}, {13, {4, 7, 10}}, {19, {4, 10, 16}}};

const QColor kWood(222, 176, 98);
const QColor kWoodEdge(150, 100, 40);
const QColor kYellowBoard(255, 214, 64);
const QColor kYellowEdge(170, 130, 0);

int Rnd(double v) {
  // In the default rounding mode halves go to the even neighbour: 12.5 becomes 12 and 37.5 becomes
  // 38.
  return static_cast<int>(std::nearbyint(v));
}

// The pixel of line i (1-based) on a picture with the given margin and spacing.
int LinePixel(int i, int margin, double spacing) {
  return margin + Rnd((i - 1) * spacing);
}

// A board face with its edge and grid; returns the spacing of the grid.
double PaintGrid(QPainter& p, int lines, int pixels, const QColor& face, const QColor& edge,
                 int* margin) {
  *margin = std::max(3, pixels / 12);
  // A single line has no spacing, and the test avoids dividing by zero. For 9 lines on 121 pixels
  // the margin is 10 and the spacing (120 - 20) / 8 = 12.5.
  const double spacing = lines > 1 ? (pixels - 1 - 2.0 * *margin) / (lines - 1) : 0.0;
  p.fillRect(0, 0, pixels, pixels, face);
  p.setPen(edge);
  p.setBrush(Qt::NoBrush);
  p.drawRect(0, 0, pixels - 1, pixels - 1);
  p.setPen(Qt::black);
  const int first = *margin;
  const int last = LinePixel(lines, *margin, spacing);
  for (int i = 1; i <= lines; ++i) {
    const int at = LinePixel(i, *margin, spacing);
    p.drawLine(first, at, last, at);
    p.drawLine(at, first, at, last);
  }
  return spacing;
}

QImage NewPicture(int pixels) {
  QImage image(pixels, pixels, QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so whatever a painter leaves uncovered must be cleared
  // first.
  image.fill(Qt::transparent);
  return image;
}

}  // namespace

PictureLabel::PictureLabel(const char* name, const QImage& picture, QWidget* parent)
    : QLabel(parent) {
  setObjectName(name);
  setPixmap(QPixmap::fromImage(picture));
  setFixedSize(picture.size());
}

void PictureLabel::mousePressEvent(QMouseEvent* event) {
  // A press of another button also resets the flag, which calls off a click begun with the left
  // one.
  pressed_ = event->button() == Qt::LeftButton;
}

void PictureLabel::mouseReleaseEvent(QMouseEvent* event) {
  // As with a push button, letting go outside the picture cancels the click.
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click && onClick) onClick();
}

ColourShape::ColourShape(const char* name, Form form, int size, QWidget* parent)
    : QWidget(parent), form_(form) {
  setObjectName(name);
  setFixedSize(size, size);
}

void ColourShape::SetColour(const QColor& colour) {
  colour_ = colour;
  update();
}

void ColourShape::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  p.setBrush(colour_);
  if (form_ == Form::Square) {
    p.setPen(Qt::black);
    // A one pixel outline reaches one pixel beyond the given width and height, hence the - 1.
    p.drawRect(0, 0, width() - 1, height() - 1);
  } else {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour_);
    // The half pixel inset keeps the one pixel pen inside the widget on every side.
    p.drawEllipse(QRectF(0.5, 0.5, width() - 1.0, height() - 1.0));
  }
}

// A null button matches nothing and so leaves the whole group unchecked. The group is exclusive
// afterwards, whatever it was before.
void CheckOnly(QButtonGroup& group, QAbstractButton* button) {
  // An exclusive group never lets its last checked button go by itself.
  group.setExclusive(false);
  for (QAbstractButton* b : group.buttons()) b->setChecked(b == button);
  group.setExclusive(true);
}

QLabel* BoldLine(QWidget* parent, const char* name, const char* text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

// The icon comes from the parent's style, so parent must not be null; the same holds for the other
// two buttons.
QPushButton* OkButton(const char* name, Language lang, QWidget* parent) {
  auto* button = new QPushButton(parent->style()->standardIcon(QStyle::SP_DialogOkButton),
                                 Pick(kOkText, lang), parent);
  button->setObjectName(name);
  button->setDefault(true);
  return button;
}

QPushButton* CancelButton(const char* name, Language lang, QWidget* parent) {
  auto* button = new QPushButton(parent->style()->standardIcon(QStyle::SP_DialogCancelButton),
                                 Pick(kCancelText, lang), parent);
  button->setObjectName(name);
  // Push buttons in a dialog are auto-default and would take over Enter when focused; this leaves
  // Enter to the OK button.
  button->setAutoDefault(false);
  return button;
}

QPushButton* HelpButton(const char* name, Language lang, QWidget* parent) {
  auto* button = new QPushButton(parent->style()->standardIcon(QStyle::SP_DialogHelpButton),
                                 Pick(kHelpText, lang), parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

// The row has no parent yet: the caller must add it to a layout, which then owns it. The stretch
// pushes the buttons to the right.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton* button : buttons) row->addWidget(button);
  return row;
}

void ConnectSetupButtons(QDialog& dialog, QPushButton* ok, QPushButton* cancel, QPushButton* help,
                         std::function<void()> apply, std::function<void()> showHelp) {
  QObject::connect(ok, &QPushButton::clicked, &dialog, [&dialog, apply = std::move(apply)] {
    // Runs while the dialog is still open, so a question asked by apply appears before it closes.
    // The dialog is accepted whatever the answer was.
    apply();
    dialog.accept();
  });
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  QObject::connect(help, &QPushButton::clicked, &dialog, std::move(showHelp));
}

QColor ColourFromSetting(uint32_t value) {
  // Red is the lowest byte, then green, then blue: 0x00D6FF gives red 255, green 214, blue 0. The
  // top byte is ignored, and SettingFromColour writes it as zero.
  return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                static_cast<int>((value >> 16) & 0xFFu));
}

uint32_t SettingFromColour(const QColor& colour) {
  return static_cast<uint32_t>(colour.red()) | (static_cast<uint32_t>(colour.green()) << 8) |
         (static_cast<uint32_t>(colour.blue()) << 16);
}

QImage PaintBoardPicture(int lines, int pixels) {
  QImage image = NewPicture(pixels);
  QPainter p(&image);
  int margin = 0;
  const double spacing = PaintGrid(p, lines, pixels, kWood, kWoodEdge, &margin);
  const int* stars = nullptr;
  for (const StarLines& s : kStarLines) {
    if (s.size == lines) stars = s.lines;
  }
  // A size without an entry in kStarLines gets the bare grid.
  if (stars == nullptr) return image;
  // On 121 pixels with 9 lines, 12.5 / 5 = 2.5 rounds to 2; with 19 lines the result would be 1,
  // and the minimum lifts it to 2.
  const int r = std::max(2, Rnd(spacing / 5));
  p.setPen(Qt::black);
  p.setBrush(Qt::black);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const int x = LinePixel(stars[i], margin, spacing);
      const int y = LinePixel(stars[j], margin, spacing);
      p.drawEllipse(QPoint(x, y), r, r);
    }
  }
  return image;
}

QImage PaintHandicapPicture(int lines, const std::vector<Point>& stones, int pixels) {
  QImage image = NewPicture(pixels);
  QPainter p(&image);
  int margin = 0;
  const double spacing = PaintGrid(p, lines, pixels, kYellowBoard, kYellowEdge, &margin);
  // A little larger than on a real board, so that the stones stand out at this size.
  const int r = std::max(2, Rnd(spacing * 0.55));
  // Switched on only after the grid is drawn, so that its lines stay sharp.
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::black);
  p.setBrush(Qt::black);
  for (const Point& s : stones) {
    p.drawEllipse(QPoint(LinePixel(s.x, margin, spacing), LinePixel(s.y, margin, spacing)), r, r);
  }
  return image;
}

QImage PaintPaletteGlyph(int pixels) {
  QImage image = NewPicture(pixels);
  QPainter p(&image);
  const auto& palette = GlyphPalette();
  // Cut to whole pixels: 18 pixels give cells of 4 and leave a transparent strip of 2 at the right
  // and bottom.
  const int cell = pixels / 4;
  for (int i = 0; i < 16; ++i) {
    // Fills row by row, so entry 6 lands in column 2 of row 1, counted from 0. The outline adds a
    // pixel to cell - 1, which makes each square exactly one cell wide.
    const QRect r((i % 4) * cell, (i / 4) * cell, cell - 1, cell - 1);
    p.fillRect(r, palette[static_cast<size_t>(i)]);
    p.setPen(Qt::black);
    p.drawRect(r);
  }
  return image;
}

}  // namespace pebblix
