#include "ui/game_record_window.h"

#include <QAction>
#include <QFontDatabase>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/engine.h"
#include "engine/types.h"

namespace pebblix {

namespace {

constexpr Text kCaption{"Game record", "Partijnotatie"};
// In both languages the words start in columns 0, 6 and 13, as do the parts of the underline; they
// must stay in step with kBlackColumn and kWhiteColumn.
constexpr Text kHeading{"MOVE# Black  White", "ZETNR Zwart  Wit"};
constexpr const char* kUnderline = "===== =====  =====";
constexpr Text kPassText{"PASS", "PAS"};
constexpr const char* kNoMove = "---";

// White's move starts in this column (counted from 0), under "White".
constexpr int kWhiteColumn = 13;
// Black's move starts here, after the number (up to three digits).
constexpr int kBlackColumn = 6;
// The number and black's move with the blanks after it.
constexpr int kBlackHalf = 11;
// Lines 0 and 1 are the heading; move lines follow.
constexpr int kFirstMoveLine = 2;

constexpr int kDesignWidth = 211;
constexpr int kDesignHeight = 348;
constexpr int kFontPixels = 18;

}  // namespace

TPartijnotatie::TPartijnotatie(UiContext& ctx, QAction* menuItem, QWidget* parent)
    : InfoWindow(ctx, ctx.settings.gameRecord, menuItem, parent) {
  setObjectName("Partijnotatie");
  // Qt holds the resize event of a hidden widget back until it is shown. That matters here,
  // because resizeEvent uses the memo, which is created only below.
  resize(kDesignWidth, kDesignHeight);

  Notatiememo = new QPlainTextEdit(this);
  Notatiememo->setObjectName("Notatiememo");
  Notatiememo->setReadOnly(true);
  Notatiememo->setUndoRedoEnabled(false);
  Notatiememo->setLineWrapMode(QPlainTextEdit::NoWrap);
  Notatiememo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Notatiememo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPixelSize(kFontPixels);
  Notatiememo->setFont(f);
  QPalette pal = Notatiememo->palette();
  pal.setColor(QPalette::Text, Qt::black);
  Notatiememo->setPalette(pal);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Notatiememo);

  setWindowTitle(Pick(kCaption, ctx_.lang));
  StartGameRecord();
  const GameSettings& s = ctx_.engine.settings;
  // MoveNumber is one past the last move written here: with 1 the loop does not run and the record
  // is just its heading.
  const int last = std::min(ctx_.engine.board.MoveNumber - 1, kMaxMoves);
  for (int n = 1; n <= last; ++n) AddMoveToRecord(s.MoveX[n], s.MoveY[n], n);
  // Registered last, so that the flow gets a window whose memo exists and already holds the
  // earlier moves.
  ctx_.flow.SetGameRecord(this);
}

TPartijnotatie::~TPartijnotatie() {
  // The flow must let go of the pointer before the window it points to is gone.
  ctx_.flow.SetGameRecord(nullptr);
}

void TPartijnotatie::StartGameRecord() {
  Notatiememo->clear();
  AddLine(Pick(kHeading, ctx_.lang));
  AddLine(kUnderline);
}

// An odd number always appends a line, without a check that it follows the last one; an even
// number completes the line of its pair.
void TPartijnotatie::AddMoveToRecord(int x, int y, int moveNumber) {
  const QString move = MoveText(x, y);
  if (moveNumber % 2 != 0) {
    // The blanks make the part before the move six characters wide for numbers of one to three
    // digits: three blanks, "7" and ". ", or one blank, "101" and ". ".
    QString line = " ";
    if (moveNumber < 100) line += ' ';
    if (moveNumber < 10) line += ' ';
    AddLine(line + QString::number(moveNumber) + ". " + move);
    ColourLine(LineCount() - 1);
    ShowLastLine();
    return;
  }
  // The pair's line is the last one; a record that lacks it is left alone.
  const int i = moveNumber / 2 + 1;
  if (i < kFirstMoveLine || i >= LineCount()) return;
  // Padding puts white's move in column 13 whatever the length of black's: a line of 9 characters
  // gets 4 blanks. A longer line would not be cut.
  const QString line = Line(i).leftJustified(kWhiteColumn, ' ');
  DeleteLine(i);
  AddLine(line + move);
  ColourLine(LineCount() - 1);
  ShowLastLine();
}

// Both moves of a pair lead to the same line: 8 gives 7 / 2 + 2 = 5 and 7 gives 7 / 2 + 2 = 5. An
// odd move takes its line with it, an even one leaves black's half.
void TPartijnotatie::RemoveMoveFromRecord(int moveNumber) {
  const bool even = moveNumber % 2 == 0;
  const int i = even ? (moveNumber - 1) / 2 + 2 : moveNumber / 2 + 2;
  if (i < kFirstMoveLine || i >= LineCount()) return;
  const QString line = Line(i);
  DeleteLine(i);
  if (even) {
    AddLine(line.left(kBlackHalf));
    ColourLine(LineCount() - 1);
  }
  ShowLastLine();
}

void TPartijnotatie::showEvent(QShowEvent* event) {
  InfoWindow::showEvent(event);
  ShowLastLine();
}

void TPartijnotatie::resizeEvent(QResizeEvent* event) {
  InfoWindow::resizeEvent(event);
  ShowLastLine();
}

void TPartijnotatie::ShowLastLine() {
  Notatiememo->moveCursor(QTextCursor::End);
  Notatiememo->ensureCursorVisible();
  QScrollBar* bar = Notatiememo->verticalScrollBar();
  bar->setValue(bar->maximum());
}

int TPartijnotatie::LineCount() const {
  const QTextDocument* doc = Notatiememo->document();
  // An empty memo is one empty block; the record never holds an empty line.
  return doc->isEmpty() ? 0 : doc->blockCount();
}

QString TPartijnotatie::Line(int i) const {
  return Notatiememo->document()->findBlockByNumber(i).text();
}

QString TPartijnotatie::MoveText(int x, int y) const {
  if (x >= 1 && x <= 127) {
    const Point p{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
    return QString::fromStdString(PointName(p, ctx_.engine.settings.BoardSize, ctx_.lang));
  }
  if (x == 255) return Pick(kPassText, ctx_.lang);
  return kNoMove;
}

void TPartijnotatie::RefreshMoveColours() {
  for (int i = kFirstMoveLine; i < LineCount(); ++i) ColourLine(i);
}

QColor TPartijnotatie::MoveColour(int moveNumber) const {
  const int i = (moveNumber + 1) / 2 + 1;
  if (moveNumber < 1 || i >= LineCount()) return QColor();
  const QTextBlock block = Notatiememo->document()->findBlockByNumber(i);
  const int column = moveNumber % 2 != 0 ? kBlackColumn : kWhiteColumn;
  // The length of a block counts its closing separator, so length() - 1 is the length of the text.
  if (column >= block.length() - 1) return QColor();
  QTextCursor c(block);
  // A cursor reports the format of the character before it, hence one position past the first
  // character of the move.
  c.setPosition(block.position() + column + 1);
  const QTextCharFormat f = c.charFormat();
  if (!f.hasProperty(QTextFormat::BackgroundBrush)) return QColor();
  return f.background().color();
}

// Reads the colours afresh from the callback, then clears and rewrites the marks of the line.
// Without a callback both colours stay invalid and old marks are only removed.
void TPartijnotatie::ColourLine(int i) {
  if (i < kFirstMoveLine) return;
  const QTextBlock block = Notatiememo->document()->findBlockByNumber(i);
  if (!block.isValid()) return;
  const int firstMove = 2 * i - 3;  // black's move of the line
  QColor colours[2];
  bool any = false;
  for (int k = 0; k < 2; ++k) {
    if (ctx_.moveColour) colours[k] = ctx_.moveColour(firstMove + k);
    any = any || colours[k].isValid();
  }
  // A line added after a marked one may take its mark along.
  bool marked = false;
  for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
    marked = marked || it.fragment().charFormat().hasProperty(QTextFormat::BackgroundBrush);
  }
  if (!any && !marked) return;
  const QString text = block.text();
  QTextCursor c(block);
  c.setPosition(block.position() + static_cast<int>(text.size()), QTextCursor::KeepAnchor);
  // Sets an empty format over the whole line first, so that a move that lost its colour loses its
  // mark too.
  c.setCharFormat(QTextCharFormat());
  for (int k = 0; k < 2; ++k) {
    const int column = k == 0 ? kBlackColumn : kWhiteColumn;
    // The length check skips white's half while the line has only black's move.
    if (!colours[k].isValid() || column >= text.size()) continue;
    // The mark ends at the first blank after the move, which keeps the padding between the columns
    // unmarked; white's move runs to the end of the line.
    int end = static_cast<int>(text.indexOf(' ', column));
    if (end < 0) end = static_cast<int>(text.size());
    QTextCharFormat f;
    f.setBackground(colours[k]);
    c.setPosition(block.position() + column);
    c.setPosition(block.position() + end, QTextCursor::KeepAnchor);
    c.mergeCharFormat(f);
  }
}

void TPartijnotatie::AddLine(const QString& line) {
  Notatiememo->appendPlainText(line);
}

void TPartijnotatie::DeleteLine(int i) {
  QTextDocument* doc = Notatiememo->document();
  const QTextBlock block = doc->findBlockByNumber(i);
  if (!block.isValid()) return;
  QTextCursor c(doc);
  if (i > 0) {
    // The line with the line break before it.
    c.setPosition(block.position() - 1);
    // The separator of the line itself stays out of the selection, because the break before it is
    // already in; taking both would join the neighbouring lines.
    c.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
  } else {
    // The first line with the line break after it, when there is one.
    c.setPosition(block.position());
    const QTextBlock next = block.next();
    c.setPosition(next.isValid() ? next.position() : block.position() + block.length() - 1,
                  QTextCursor::KeepAnchor);
  }
  c.removeSelectedText();
}

}  // namespace pebblix
