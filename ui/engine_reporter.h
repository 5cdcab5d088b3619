// What the engine reports while it works, shown in the windows: the stage
// and trial-move count in the thinking status window, and internal errors
// as a warning box.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "game/views.h"
#include "ui/window_context.h"

namespace pebblix {

class TNadenkForm;

class EngineReporter : public EngineObserver {
 public:
  // Becomes the engine's observer.
  explicit EngineReporter(UiContext& ctx);
  // Stops being the engine's observer (if it still is).
  ~EngineReporter() override;

  EngineReporter(const EngineReporter&) = delete;
  EngineReporter& operator=(const EngineReporter&) = delete;

  // The box shows through this prompter; without one the error numbers are
  // kept in the engine's internalErrors.
  void SetPrompter(Prompter* prompter) { prompter_ = prompter; }
  // The thinking status window while it exists; nullptr when it is closed.
  void SetThinkingWindow(TNadenkForm* window) { window_ = window; }
  TNadenkForm* ThinkingWindow() const { return window_; }

  // Shows the stage and count in the thinking status window, if open.
  void ShowThinkStage(uint8_t stage, int32_t trialDepth) override;
  // Shows the internal-error box and returns when it is answered.
  void ReportInternalError(uint8_t number) override;

 private:
  UiContext& ctx_;
  Prompter* prompter_ = nullptr;
  TNadenkForm* window_ = nullptr;
};

}  // namespace pebblix
