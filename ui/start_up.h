// The start of the program: the language (asked once, at the first start),
// then the engine, the game flow and the main window.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "engine/engine.h"
#include "engine/types.h"
#include "game/game_flow.h"
#include "game/settings.h"
#include "ui/qt_translation.h"
#include "ui/window_context.h"

namespace pebblix {

class TPebblixMain;

// Asks the user for a language.
using LanguageChooser = std::function<Language()>;

// Shows the language chooser modally and returns the language picked.
Language AskLanguage();

// The language stored in the settings file at path; when none is stored,
// the chooser's answer, which is written to the file at once.
Language SettleLanguage(const QString& settingsPath, const LanguageChooser& choose);

// Everything the running program owns, made in start-up order: the language,
// Qt's translation of its own texts, the engine, the game flow, the settings and the main window.
class PebblixProgram {
 public:
  PebblixProgram(const QString& settingsPath, const LanguageChooser& choose);
  ~PebblixProgram();

  PebblixProgram(const PebblixProgram&) = delete;
  PebblixProgram& operator=(const PebblixProgram&) = delete;

  TPebblixMain& MainWindow() { return *main_; }
  Engine& engine() { return *engine_; }
  GameFlow& flow() { return flow_; }
  UiContext& context() { return ctx_; }
  // Qt's own texts in the program's language.
  const QtTranslation& QtTexts() const { return qtTexts_; }

 private:
  Language lang_;
  // Before the windows, so Qt's own texts are in the language from the start.
  QtTranslation qtTexts_;
  std::unique_ptr<Engine> engine_;
  GameFlow flow_;
  AppSettings settings_;
  UiContext ctx_;
  std::unique_ptr<TPebblixMain> main_;
};

}  // namespace pebblix
