/*
 * Settles the language first, then builds the engine, the game flow and the main window that work
 * in it.
 */
#include "ui/start_up.h"

#include "game/ini_file.h"
#include "ui/language_chooser.h"
#include "ui/main_window.h"

namespace pebblix {

Language AskLanguage() {
  TTaalform chooser;
  chooser.exec();
  return chooser.Choice();
}

Language SettleLanguage(const QString& settingsPath, const LanguageChooser& choose) {
  IniFile ini(settingsPath);
  ini.Load();
  switch (ReadLanguageSetting(ini)) {
    case 1:
      return Language::English;
    case 2:
      return Language::Dutch;
    default:
      break;
  }
  // Asked again at every start until a choice has been stored.
  const Language lang = choose();
  WriteLanguageSetting(ini, lang);
  ini.Save();
  return lang;
}

// Members are initialised in the order they are declared. The context refers to the engine, flow
// and settings, and the main window uses the context, so the window is made last and destroyed
// first.
PebblixProgram::PebblixProgram(const QString& settingsPath, const LanguageChooser& choose)
    : lang_(SettleLanguage(settingsPath, choose)),
      qtTexts_(lang_),
      engine_(std::make_unique<Engine>()),
      flow_(*engine_, lang_),
      ctx_{*engine_, flow_, settings_, lang_},
      main_(std::make_unique<TPebblixMain>(ctx_, settingsPath)) {}

PebblixProgram::~PebblixProgram() = default;

}  // namespace pebblix
