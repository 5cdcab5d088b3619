#include "ui/engine_reporter.h"

#include <QString>

#include "engine/stages.h"
#include "ui/thinking_status_window.h"

namespace pebblix {

EngineReporter::EngineReporter(UiContext& ctx) : ctx_(ctx) {
  ctx_.engine.observer = this;
  ctx_.flow.commandDone = [this] { WorkDone(); };
}

EngineReporter::~EngineReporter() {
  if (ctx_.engine.observer == this) ctx_.engine.observer = nullptr;
  ctx_.flow.commandDone = nullptr;
}

void EngineReporter::SetThinkingWindow(TNadenkForm* window) {
  window_ = window;
  // A new window shows the next values at once.
  sinceShown_.invalidate();
}

void EngineReporter::ShowThinkStage(uint8_t stage, int32_t trialDepth) {
  if (stage != kStageCounterOnly) {
    stage_ = stage;
    stageChanged_ = true;
  }
  count_ = trialDepth;
  pending_ = true;
  // A repaint per trial move would cost far more than the thinking itself.
  if (!sinceShown_.isValid() || sinceShown_.elapsed() >= kFrameMilliseconds) ShowPending();
}

void EngineReporter::ShowPending() {
  if (!pending_) return;
  if (window_ != nullptr) {
    window_->ShowThinkStage(stageChanged_ ? stage_ : uint8_t{kStageCounterOnly}, count_);
    stageChanged_ = false;
  }
  pending_ = false;
  sinceShown_.start();
}

void EngineReporter::ReportInternalError(uint8_t number) {
  if (prompter_ == nullptr) {
    ctx_.engine.internalErrors.push_back(number);
    return;
  }
  held_.push_back(number);
  // A box now would run a nested event loop in the middle of the engine's
  // work, with trial stones on the board.
  if (!ctx_.flow.Busy()) ShowHeldErrors();
}

void EngineReporter::WorkDone() {
  ShowPending();
  ShowHeldErrors();
}

void EngineReporter::ShowHeldErrors() {
  while (!held_.empty() && prompter_ != nullptr) {
    const uint8_t number = held_.front();
    held_.erase(held_.begin());
    prompter_->Warn(QString::fromStdString(InternalErrorMessage(number, ctx_.lang)),
                    InternalErrorCaption(ctx_.lang));
  }
}

}  // namespace pebblix
