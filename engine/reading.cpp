#include "engine/reading.h"

#include "engine/trial.h"

namespace pebblix {

// Placeholder until the reading is written.
int32_t ReadCapture(Engine& e, ChainId, uint8_t, uint8_t, bool, bool) {
  RestoreSnapshot(e);
  return kSafe;
}
void AnalyseCaptures(Engine& e) {
  ClearCaptureResults(e);
}
void ClearCaptureResults(Engine& e) {
  e.reading.CaptureResultGrid.fill(0);
}
bool ChainCanEscape(Engine& e, uint8_t, uint8_t) {
  RestoreSnapshot(e);
  return true;
}
bool ChainCanEscapeTwoLiberties(Engine& e, uint8_t, uint8_t) {
  RestoreSnapshot(e);
  return true;
}

}  // namespace pebblix
