// The small dialogs (score, illegal move, About, language chooser), the
// language settled at start-up, the help pages and the painted pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include "game/game_flow.h"
#include "game/ini_file.h"
#include "ui/about_dialog.h"
#include "ui/glyphs.h"
#include "ui/help_window.h"
#include "ui/illegal_move_dialog.h"
#include "ui/language_chooser.h"
#include "ui/qt_prompter.h"
#include "ui/score_dialog.h"
#include "ui/start_up.h"

namespace pebblix {
namespace {

// The tests that loop over this pick each expected text with a two-way test on Dutch, so a further
// entry here would be checked against the English texts.
constexpr Language kBoth[] = {Language::English, Language::Dutch};

// One dialog is built per language. Its fixed captions are checked first, then the numbers and
// result line that Fill puts in, and last the topic its help button asks for.
TEST(ScoreDialogTest, ShowsTheCountAndTheResultLine) {
  for (Language lang : kBoth) {
    const bool nl = lang == Language::Dutch;
    SCOPED_TRACE(nl ? "Dutch" : "English");
    TScoreFormulier d(lang);
    EXPECT_EQ(d.windowTitle(), nl ? " De stand" : " The score");
    EXPECT_EQ(d.lbl_numberblack->text(), nl ? "Aantal zwarte stenen:" : "Number of black stones:");
    // Texts are compared exactly, trailing blanks included: the English captions for intersections
    // and totals end in a blank, the Dutch ones do not.
    EXPECT_EQ(d.lbl_intersectionsblack->text(),
              nl ? "Kruispunten (\"punten\") bezet door zwart:"
                 : "Intersections (\"points\") enclosed by black: ");
    EXPECT_EQ(d.lbl_totalblack->text(),
              nl ? "Totaal aantal punten voor zwart:" : "Total number of black points: ");
    EXPECT_EQ(d.lbl_numberwhite->text(), nl ? "Aantal witte stenen:" : "Number of white stones:");
    EXPECT_EQ(d.lbl_intersectionswhite->text(),
              nl ? "Kruispunten (\"punten\") bezet door wit:"
                 : "Intersections (\"points\") enclosed by white: ");
    EXPECT_EQ(d.lbl_totalwhite->text(),
              nl ? "Totaal aantal punten voor wit:" : "Total number of white points: ");
    EXPECT_EQ(d.btn_help->text(), nl ? "Over &tellen" : "&About counting");
    // Lower bounds only, so a layout that needs more room for its texts still passes.
    EXPECT_GE(d.width(), 350);
    EXPECT_GE(d.height(), 268);

    CountResult count;
    count.blackStones = 12;
    count.blackPoints = 9;
    count.whiteStones = 11;
    count.whitePoints = 7;
    // The score agrees with the counts, (12 + 9) - (11 + 7) = 3, but it is set by hand here, and
    // the result line is made from it by ScoreText before Fill is called.
    count.score = 3;
    d.Fill(count, ScoreText(count.score, lang));
    EXPECT_EQ(d.lbl_score->text(),
              nl ? "Zwart staat voor met 3 punten." : "Black leads by 3 points.");
    const QLabel* numbers[] = {d.lbl_getal1z, d.lbl_getal2z, d.lbl_getal3z,
                               d.lbl_getal1w, d.lbl_getal2w, d.lbl_getal3w};
    // Same order as the labels above: stones, points and total for black, then for white. The
    // totals are the sums 12 + 9 = 21 and 11 + 7 = 18. The index printed on failure tells the
    // label, so 3 is the number of white stones.
    const char* expected[] = {"12", "9", "21", "11", "7", "18"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(numbers[i]->text(), expected[i]) << i;

    // A spy records only signals sent after it is made, so it has to exist before the click.
    QSignalSpy help(&d, &TScoreFormulier::helpRequested);
    d.btn_help->click();
    ASSERT_EQ(help.size(), 1);
    EXPECT_EQ(help[0][0].toString(), nl ? "Over_tellen" : "About_counting");
  }
}

TEST(IllegalMoveDialogTest, ExplainsEachKindAndOpensItsTopic) {
  struct Case {
    int kind;
    const char* en;
    const char* topicEn;
    const char* nl;
    const char* topicNl;
  };
  const Case cases[] = {
      {1,
       "This point is already occupied and you are not allowed to play here. If you need more "
       "help on this subject, press the \"Help\" button.",
       "Playing_a_stone",
       "Dit kruispunt is al bezet, u mag hier niet spelen. Als u hier meer uitleg over wilt, druk "
       "dan op de helpknop.",
       "Een_zet_doen"},
      {2,
       "This move is a \"suicide\" move and is not allowed. If you want to learn more about "
       "suicide moves, press the \"Help\" button.",
       "Suicide",
       "Deze zet is een zelfmoordzet, u mag hier niet spelen.Als u meer uitleg wilt over "
       "zelfmoordzetten, druk dan op de helpknop.",
       "Zelfmoord"},
      {3,
       "This move is a \"ko\" move and is not allowed. If you want to learn more about ko, press "
       "the \"Help\" button.",
       "The_Ko_rule",
       "Deze zet is een \"ko\"-zet, u mag hier niet spelen. Als u meer uitleg wilt over "
       "\"ko\"-zetten, druk dan op de helpknop.",
       "De_Ko_regel"},
  };
  for (Language lang : kBoth) {
    const bool nl = lang == Language::Dutch;
    SCOPED_TRACE(nl ? "Dutch" : "English");
    // The same dialog goes through all the kinds, so each SetKind also has to replace the text and
    // topic left by the one before.
    Tfrm_legal d(lang);
    EXPECT_EQ(d.windowTitle(), nl ? " Illegale zet" : " Illegal move");
    EXPECT_EQ(d.lbl_titel->text(), nl ? " Illegale zet" : "Illegal move!");
    QSignalSpy help(&d, &Tfrm_legal::helpRequested);
    for (const Case& c : cases) {
      d.SetKind(c.kind);
      EXPECT_EQ(d.lbl_uitleg->text(), nl ? c.nl : c.en) << c.kind;
      d.btn_help->click();
      // Stops the test before takeLast, which must not be called on an empty list. Since takeLast
      // also removes the entry, the spy is empty again for the next kind, and a click that sends
      // nothing cannot pass on an older signal.
      ASSERT_FALSE(help.isEmpty());
      EXPECT_EQ(help.takeLast()[0].toString(), nl ? c.topicNl : c.topicEn) << c.kind;
    }
    // A kind the legality test never gives leaves no stale explanation.
    d.SetKind(0);
    EXPECT_TRUE(d.lbl_uitleg->text().isEmpty());
    // With no explanation to go with it, the topic falls back to the contents page in the dialog's
    // language.
    EXPECT_EQ(d.HelpTopic(), nl ? "Inhoudsopgave" : "Index");
  }
}

TEST(AboutDialogTest, ShowsTitleAndVersion) {
  TAboutForm en(Language::English);
  EXPECT_EQ(en.windowTitle(), " About Pebblix");
  EXPECT_EQ(en.lbl_title->text(), "Pebblix for Windows 95");
  EXPECT_EQ(en.lbl_version->text(), "version 3.0");
  TAboutForm nl(Language::Dutch);
  EXPECT_EQ(nl.windowTitle(), "Over Pebblix");
  EXPECT_EQ(nl.lbl_title->text(), "Pebblix voor Windows 95");
  EXPECT_EQ(nl.lbl_version->text(), "versie 3.0");
}

// Tries the ways out that choose nothing, then each button. The title and both labels are expected
// in two languages at once, because no language is settled while this dialog is open.
TEST(LanguageChooserTest, OnlyAButtonClosesIt) {
  TTaalform d;
  EXPECT_EQ(d.windowTitle(), "Select Language / Kies Taal");
  EXPECT_EQ(d.Label1->text(), "Please choose your preferred language.");
  EXPECT_EQ(d.Label2->text(), "Kies de door u gewenste taal.");
  EXPECT_EQ(d.BitBtn1->text(), "English");
  EXPECT_EQ(d.BitBtn2->text(), "Nederlands");
  EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(d.BitBtn1->icon().isNull());
  EXPECT_FALSE(d.BitBtn2->icon().isNull());

  // Shown first, because staying visible is the evidence that reject() did not close it. A plain
  // QDialog would be hidden by that call.
  d.show();
  d.reject();  // Escape, or the window manager's close
  EXPECT_TRUE(d.isVisible());
  // QWidget::close() returns false when the widget refuses its close event.
  EXPECT_FALSE(d.close());
  d.BitBtn2->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_TRUE(d.Chosen());
  EXPECT_EQ(d.Choice(), Language::Dutch);

  // A second dialog for the other button, as the first has already been answered.
  TTaalform english;
  english.show();
  english.BitBtn1->click();
  EXPECT_EQ(english.Choice(), Language::English);
}

TEST(StartUpTest, AsksForTheLanguageUntilOneIsStored) {
  struct Case {
    const char* file;
    bool asks;
    Language result;
  };
  // A value that is no known language, such as 7, counts as none stored and leads to the question.
  // Section and key are found whatever their case. In the last case the chooser would have said
  // Dutch, so English can only come from the file.
  const Case cases[] = {
      {"", true, Language::Dutch},
      {"[Settings]\nLanguage=7\n", true, Language::Dutch},
      {"[settings]\nlanguage=2\n", false, Language::Dutch},
      {"[Settings]\nLanguage=1\n", false, Language::English},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A new directory for each case: the answer is stored in the settings file, and a shared one
    // would let a later case find it.
    QTemporaryDir dir;
    const QString path = dir.filePath("PEBBLIX.INI");
    // With no text to write, no file is made, which tests a first start without settings.
    if (*c.file != '\0') {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.file);
    }
    int asked = 0;
    const Language lang = SettleLanguage(path, [&] {
      ++asked;
      return Language::Dutch;
    });
    EXPECT_EQ(asked, c.asks ? 1 : 0);
    EXPECT_EQ(lang, c.result);
    IniFile ini(path);
    ini.Load();
    // The language must be in the file afterwards, whether it was asked for or already there. The
    // default 0 is neither language's number, so a missing key fails.
    EXPECT_EQ(ini.ReadInteger("Settings", "Language", 0), c.result == Language::Dutch ? 2 : 1);
  }
}

// Follows nested work through two starts and two ends: after the first end one piece is still
// running and the cursor must stay. The override cursor belongs to the whole application, hence
// the check that none is set at the outset.
TEST(QtPrompterTest, HourglassStaysUntilTheOutermostWorkEnds) {
  QWidget parent;
  QtPrompter p(&parent, Language::English);
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);
  p.SetBusy(true);
  p.SetBusy(true);
  p.SetBusy(false);
  // Fatal on failure, because the next line dereferences the pointer.
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  p.SetBusy(false);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  p.SetBusy(false);  // one end too many changes nothing
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(p.Busy());
}

TEST(HelpTest, EveryTopicHasItsAnchorOnItsPage) {
  const QString dir = FindHelpDirectory();
  ASSERT_FALSE(dir.isEmpty());
  // English and Dutch names in pairs. They include the topics the score and illegal move dialogs
  // ask for, so a topic renamed there has to change here and in the help pages too.
  const char* topics[] = {"Index",          "Inhoudsopgave", "Preferences",     "Voorkeuren",
                          "About_counting", "Over_tellen",   "Playing_a_stone", "Een_zet_doen",
                          "Suicide",        "Zelfmoord",     "The_Ko_rule",     "De_Ko_regel"};
  HelpWindow help(Language::English, dir);
  for (const char* topic : topics) {
    const QString page = HelpTopicPage(topic);
    ASSERT_FALSE(page.isEmpty()) << topic;
    QFile file(dir + "/" + page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << topic;
    // The anchor is searched for as plain bytes, so a page must write it in just this form, for
    // example <a name="Suicide">, with the same case and quotes.
    EXPECT_TRUE(file.readAll().contains(QString("<a name=\"%1\">").arg(topic).toUtf8())) << topic;
    ASSERT_TRUE(help.ShowTopic(topic)) << topic;
    EXPECT_EQ(help.CurrentTopic(), topic);
  }
  EXPECT_FALSE(help.ShowTopic("No_such_topic"));
  // Without a help directory even a known topic is refused, and the caller learns it from the
  // result.
  EXPECT_FALSE(HelpWindow(Language::English, QString()).ShowTopic("Index"));
}

TEST(GlyphTest, ThirteenDistinctGlyphsInSixteenColours) {
  // QColor::rgb() gives full alpha, so palette entries compare equal to pixels whose alpha byte is
  // set to FF.
  QSet<QRgb> palette;
  for (const QColor& c : GlyphPalette()) palette.insert(c.rgb());
  QSet<QByteArray> seen;
  for (int g = 0; g < kGlyphCount; ++g) {
    const QImage image = PaintGlyph(static_cast<Glyph>(g));
    ASSERT_EQ(image.size(), QSize(kGlyphSize, kGlyphSize)) << g;
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb c = image.pixel(x, y);
        // Transparent pixels are background and may hold any colour. All others must be fully
        // opaque and in the palette, which rules out blended edges.
        if (qAlpha(c) == 0) continue;
        ++opaque;
        EXPECT_EQ(qAlpha(c), 255) << g;
        EXPECT_TRUE(palette.contains(c | 0xFF000000u)) << g << " at " << x << "," << y;
      }
    }
    EXPECT_GT(opaque, 150) << g;
    // The bytes are copied into the set, so they outlive the image, which is gone at the end of
    // each pass. Equal pictures fall together there, and the size reaches kGlyphCount only when
    // all of them differ.
    seen.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
  }
  EXPECT_EQ(seen.size(), kGlyphCount);
  EXPECT_FALSE(PaintGlobe().isNull());
  EXPECT_NE(PaintGlobe(), PaintNetherlands());
}

}  // namespace
}  // namespace pebblix
