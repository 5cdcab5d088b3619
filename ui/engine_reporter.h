// What the engine reports while it works, shown in the windows: the stage
// and trial-move count in the thinking status window, and internal errors
// as a warning box.
#pragma once

#include <QElapsedTimer>
#include <cstdint>
#include <vector>

#include "engine/engine.h"
#include "game/views.h"
#include "ui/window_context.h"

namespace pebblix {

class TNadenkForm;

class EngineReporter : public EngineObserver {
 public:
  // At most one picture of the stage and count per screen frame.
  static constexpr qint64 kFrameMilliseconds = 16;

  // Becomes the engine's observer and runs WorkDone at the end of every
  // command of the game flow.
  explicit EngineReporter(UiContext& ctx);
  // Stops being the engine's observer (if it still is) and the flow's hook.
  ~EngineReporter() override;

  EngineReporter(const EngineReporter&) = delete;
  EngineReporter& operator=(const EngineReporter&) = delete;

  // The box shows through this prompter; without one the error numbers are
  // kept in the engine's internalErrors.
  void SetPrompter(Prompter* prompter) { prompter_ = prompter; }
  // The thinking status window while it exists; nullptr when it is closed.
  void SetThinkingWindow(TNadenkForm* window);
  TNadenkForm* ThinkingWindow() const { return window_; }

  // Keeps the stage and count, and shows them in the thinking status window
  // (if open) when a frame's time has passed since the last values shown.
  void ShowThinkStage(uint8_t stage, int32_t trialDepth) override;
  // While a command of the game flow runs, holds the error back for
  // WorkDone; otherwise shows the internal-error box at once.
  void ReportInternalError(uint8_t number) override;

  // The end of a command: shows the last stage and count not yet shown,
  // then the boxes of the errors held back, in order.
  void WorkDone();

  // The error numbers held back and not yet shown.
  const std::vector<uint8_t>& HeldErrors() const { return held_; }

 private:
  void ShowPending();
  void ShowHeldErrors();

  UiContext& ctx_;
  Prompter* prompter_ = nullptr;
  TNadenkForm* window_ = nullptr;
  std::vector<uint8_t> held_;
  // The last values reported; stageChanged_ when a stage name came since the last picture.
  uint8_t stage_ = 0;
  int32_t count_ = 0;
  bool stageChanged_ = false;
  bool pending_ = false;
  QElapsedTimer sinceShown_;
};

}  // namespace pebblix
