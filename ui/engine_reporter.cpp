#include "ui/engine_reporter.h"

#include <QString>

#include "engine/stages.h"
#include "ui/thinking_status_window.h"

namespace pebblix {

EngineReporter::EngineReporter(UiContext& ctx) : ctx_(ctx) {
  ctx_.engine.observer = this;
}

EngineReporter::~EngineReporter() {
  if (ctx_.engine.observer == this) ctx_.engine.observer = nullptr;
}

void EngineReporter::ShowThinkStage(uint8_t stage, int32_t trialDepth) {
  if (window_ != nullptr) window_->ShowThinkStage(stage, trialDepth);
}

void EngineReporter::ReportInternalError(uint8_t number) {
  if (prompter_ == nullptr) {
    ctx_.engine.internalErrors.push_back(number);
    return;
  }
  prompter_->Warn(QString::fromStdString(InternalErrorMessage(number, ctx_.lang)),
                  InternalErrorCaption(ctx_.lang));
}

}  // namespace pebblix
