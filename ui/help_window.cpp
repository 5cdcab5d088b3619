/*
 * Finds the folder of help pages and shows a topic from it in a browser window. A topic string
 * does two jobs: the table maps it to a page, and the same string is the anchor within that page.
 * ShowTopic joins folder, page and anchor into one address, and the browser keeps the history that
 * the Back button walks through. The window's language picks its captions and its contents page,
 * while any other topic brings its language with it.
 */
#include "ui/help_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace pebblix {

namespace {

constexpr Text kHelpCaption{"Pebblix help", "Pebblix-help"};
constexpr Text kContentsButton{"&Contents", "&Inhoud"};
constexpr Text kBackButton{"&Back", "&Terug"};
constexpr Text kContentsTopic{"Index", "Inhoudsopgave"};

// Every topic the program opens, with the page that holds its anchor.
struct TopicPage {
  const char* topic;
  const char* page;
};

// Topics may share a page, as "Suicide" and "The_Ko_rule" do, and then differ only in their
// anchor. Each topic must match its anchor in the page exactly.
constexpr TopicPage kTopics[] = {
    {"Index", "en/index.html"},
    {"Inhoudsopgave", "nl/index.html"},
    {"Preferences", "en/preferences.html"},
    {"Voorkeuren", "nl/preferences.html"},
    {"About_counting", "en/counting.html"},
    {"Over_tellen", "nl/counting.html"},
    {"Playing_a_stone", "en/playing.html"},
    {"Een_zet_doen", "nl/playing.html"},
    {"Suicide", "en/rules.html"},
    {"Zelfmoord", "nl/rules.html"},
    {"The_Ko_rule", "en/rules.html"},
    {"De_Ko_regel", "nl/rules.html"},
};

// A folder holds the help when both contents pages are there.
bool HoldsHelp(const QString& dir) {
  return QFileInfo::exists(dir + "/en/index.html") && QFileInfo::exists(dir + "/nl/index.html");
}

}  // namespace

QString FindHelpDirectory() {
  const QString programDir = QCoreApplication::applicationDirPath();
  const QString candidates[] = {
      QDir::current().filePath("help"),
      programDir + "/../share/pebblix/help",
      programDir + "/help",
  };
  for (const QString& dir : candidates) {
    // The first match wins. Cleaning removes the detour in the second candidate:
    // /usr/bin/../share/pebblix/help becomes /usr/share/pebblix/help.
    if (HoldsHelp(dir)) return QDir::cleanPath(QDir(dir).absolutePath());
  }
  return QString();
}

QString HelpTopicPage(const QString& topic) {
  for (const TopicPage& t : kTopics) {
    // The comparison is case-sensitive, so "index" finds no page.
    if (topic == QLatin1String(t.topic)) return QString::fromLatin1(t.page);
  }
  return QString();
}

// Qt::Window keeps this a separate window even when it has a parent; without the flag it would be
// embedded in the parent.
HelpWindow::HelpWindow(Language lang, const QString& helpDirectory, QWidget* parent)
    : QWidget(parent, Qt::Window), lang_(lang), directory_(helpDirectory) {
  setObjectName("HelpWindow");
  setWindowTitle(Pick(kHelpCaption, lang));
  browser = new QTextBrowser(this);
  browser->setObjectName("browser");
  browser->setOpenExternalLinks(false);
  btn_contents = new QToolButton(this);
  btn_contents->setObjectName("btn_contents");
  btn_contents->setText(Pick(kContentsButton, lang));
  btn_back = new QToolButton(this);
  btn_back->setObjectName("btn_back");
  btn_back->setText(Pick(kBackButton, lang));
  // There is no history yet; from here on the browser's backwardAvailable signal switches the
  // button.
  btn_back->setEnabled(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btn_contents);
  buttons->addWidget(btn_back);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser);
  resize(640, 520);

  connect(btn_contents, &QToolButton::clicked, this,
          [this] { ShowTopic(Pick(kContentsTopic, lang_)); });
  connect(btn_back, &QToolButton::clicked, browser, &QTextBrowser::backward);
  connect(browser, &QTextBrowser::backwardAvailable, btn_back, &QToolButton::setEnabled);
}

bool HelpWindow::ShowTopic(const QString& topic) {
  const QString page = HelpTopicPage(topic);
  if (page.isEmpty() || directory_.isEmpty()) return false;
  const QString file = directory_ + "/" + page;
  // All checks come before the browser is touched, so a failed call leaves the page on show as it
  // was.
  if (!QFileInfo::exists(file)) return false;
  QUrl url = QUrl::fromLocalFile(file);
  // The anchor is set separately because fromLocalFile would take a "#" as part of the file name.
  url.setFragment(topic);
  browser->setSource(url);
  show();
  raise();
  activateWindow();
  return true;
}

QString HelpWindow::CurrentTopic() const {
  // Following a link changes the source too, so this may be the link's anchor, or empty if it has
  // none.
  return browser->source().fragment();
}

QString HelpWindow::CurrentPage() const {
  return browser->source().toLocalFile();
}

}  // namespace pebblix
