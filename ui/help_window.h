// The program's help: HTML pages in English and Dutch, shown in a window of
// their own at a topic named by its context string ("Index", "Suicide", ...).
#pragma once

#include <QString>
#include <QWidget>

#include "engine/types.h"

class QTextBrowser;
class QToolButton;

namespace pebblix {

// The folder of the help pages: help/ in the current directory, else
// share/pebblix/help beside the installed program, else help/ in the
// program's own folder (where the build copies the pages). Empty when none
// holds the pages.
QString FindHelpDirectory();

// The page of a topic, relative to the help folder ("en/rules.html"); empty
// for a topic the help does not know.
QString HelpTopicPage(const QString& topic);

// A top-level window with the help pages, a Contents and a Back button.
class HelpWindow : public QWidget {
 public:
  // The help in the given language; the pages are looked up in helpDirectory.
  HelpWindow(Language lang, const QString& helpDirectory, QWidget* parent = nullptr);

  // Opens the topic's page at the topic's anchor and shows the window; false
  // (and nothing shown) when the topic or its page is missing.
  bool ShowTopic(const QString& topic);

  // The topic last opened (the anchor of the page shown).
  QString CurrentTopic() const;
  // The file of the page shown.
  QString CurrentPage() const;

  QTextBrowser* browser;
  QToolButton* btn_contents;
  QToolButton* btn_back;

 private:
  Language lang_;
  QString directory_;
};

}  // namespace pebblix
