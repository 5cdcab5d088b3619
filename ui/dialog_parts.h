// Pieces the dialogs share: running a dialog modally with a seam for the
// tests, pictures that can be clicked, colour samples, bold text lines, radio
// groups that may have no button checked, the standard buttons and their
// row, and the pictures of the setup dialogs painted in code.
#pragma once

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/types.h"

class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QPushButton;

namespace pebblix {

// Answers a modal dialog in place of the user and returns the dialog's result.
using ModalRunner = std::function<int(QDialog&)>;

// Runs the dialog through the runner when one is set, else modally with exec().
inline int RunModal(QDialog& dialog, const ModalRunner& runner) {
  return runner ? runner(dialog) : dialog.exec();
}

// A picture that reports a left click (press and release on it) to onClick.
class PictureLabel : public QLabel {
 public:
  // Shows the image at its own size.
  PictureLabel(const char* name, const QImage& picture, QWidget* parent);

  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

// A sample of a colour: a filled square with a black outline, or a filled circle.
class ColourShape : public QWidget {
 public:
  enum class Form { Square, Circle };

  // A sample of the given size in pixels, black until a colour is set.
  ColourShape(const char* name, Form form, int size, QWidget* parent);

  // Sets the colour and repaints.
  void SetColour(const QColor& colour);
  const QColor& Colour() const { return colour_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Form form_;
  QColor colour_{Qt::black};
};

// A centred line of bold plain text.
QLabel* BoldLine(QWidget* parent, const char* name, const char* text);

// Checks button (which belongs to the exclusive group) and unchecks the
// others; nullptr leaves every button of the group unchecked.
void CheckOnly(QButtonGroup& group, QAbstractButton* button);

// The dialogs' standard buttons (OK, Cancel, Help) with their icons and the
// texts of the language; the OK button is the default.
QPushButton* OkButton(const char* name, Language lang, QWidget* parent);
QPushButton* CancelButton(const char* name, Language lang, QWidget* parent);
QPushButton* HelpButton(const char* name, Language lang, QWidget* parent);

// The row of a dialog's buttons: at its right edge, in the given order.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);

// The buttons of a setup dialog: OK runs `apply`, then accepts the dialog;
// Cancel rejects it; Help runs `help`.
void ConnectSetupButtons(QDialog& dialog, QPushButton* ok, QPushButton* cancel, QPushButton* help,
                         std::function<void()> apply, std::function<void()> showHelp);

// A colour of the settings file (red in the low byte, then green, then blue)
// as a QColor, and back.
QColor ColourFromSetting(uint32_t value);
uint32_t SettingFromColour(const QColor& colour);

// An empty wooden board of lines x lines points with its star points, as a
// square picture of the given size in pixels.
QImage PaintBoardPicture(int lines, int pixels);

// A small yellow board of lines x lines points with black stones on the
// given points (column, row from the top), as a square picture.
QImage PaintHandicapPicture(int lines, const std::vector<Point>& stones, int pixels);

// The glyph of the colour buttons: a 4 x 4 palette of the glyphs' 16 colours.
QImage PaintPaletteGlyph(int pixels);

}  // namespace pebblix
