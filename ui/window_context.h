// What every window of the desktop program shares: the one engine, the game
// flow, the settings, the language fixed at start-up and the closing flag.
#pragma once

#include <QColor>
#include <functional>

#include "engine/engine.h"
#include "game/game_flow.h"
#include "game/settings.h"

namespace pebblix {

struct UiContext {
  Engine& engine;
  GameFlow& flow;
  AppSettings& settings;
  Language lang;
  // Set once the main window starts closing: windows closed then keep their open flag.
  bool ProgramClosing = false;
  // The colour the game record window marks the move with that number by
  // (the review's class of it); an invalid colour, or no function, for none.
  std::function<QColor(int moveNumber)> moveColour = nullptr;
};

}  // namespace pebblix
