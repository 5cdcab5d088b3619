/*
 * Hands stage and internal-error reports to the engine's observer, if one is set, and looks up
 * their texts in English or Dutch. Without an observer, stage reports are dropped, while error
 * numbers are stored and printed.
 */
#include "engine/stages.h"

#include <cstdio>

namespace pebblix {

// Indexed by stage number, so the order must follow ThinkStage; the blank entries hold the places
// of numbers without a name.
const Text ThinkStageNames[kThinkStageCount] = {
    {"", ""},
    {"Middle shapes", "Middenvormen"},
    {"Edge shapes", "Randvormen"},
    {"Corner shapes", "Hoekvormen"},
    {"Openings", "Openingen"},
    {"Joseki", "Joseki"},
    {"Atari", "Atari"},
    {"Two liberties", "Twee vrijheden"},
    {"Three liberties", "Drie vrijheden"},
    {"Influence", "Invloed"},
    {"Virtual groups", "Virtuele groepen"},
    {"Dead groups", "Dode groepen"},
    {"Local moves", "Locale zetten"},
    {"Dame", "Dame"},
    {"Random", "Willekeurig"},
    {"Adm_backup", "Adm_BackupBord"},
    {"Adm_captures", "Adm_Vangen"},
    {"Adm_influence", "Adm_Invloed"},
    {"Adm_VirtualGroups", "Adm_VirtueleGroepen"},
    {"Adm_Strength", "Adm_Sterkte"},
    {"Adm_LifeDeath", "Adm_LevenEnDood"},
    {"Adm_restore", "Adm_HerstelBord"},
    {"", ""},
    {"", ""},
    {"", ""},
};

namespace {
// The closing space is needed, as the number is appended straight after it.
constexpr Text kErrorLine1{"Internal error ", "Interne error "};
constexpr Text kErrorLine2{"Pebblix will try to continue.",
                           "Pebblix zal proberen verder te spelen."};
constexpr Text kErrorCaption{"Warning", "Let op!"};
}  // namespace

const char* ThinkStageName(uint8_t stage, Language lang) {
  // Also catches kStageCounterOnly (255), which lies outside the table.
  if (stage >= kThinkStageCount) return "";
  return Pick(ThinkStageNames[stage], lang);
}

void ShowThinkStage(const Engine& e, uint8_t stage) {
  if (e.observer != nullptr) e.observer->ShowThinkStage(stage, e.trial.TrialDepth);
}

void ReportInternalError(const Engine& e, uint8_t number) {
  // An observer takes the report over: nothing is stored or printed here then.
  if (e.observer != nullptr) {
    e.observer->ReportInternalError(number);
    return;
  }
  e.internalErrors.push_back(number);
  std::fprintf(stderr, "%s%u.\n", kErrorLine1.en, static_cast<unsigned>(number));
}

// Number 26 in English gives "Internal error 26.", a line break and the second line.
std::string InternalErrorMessage(uint8_t number, Language lang) {
  return std::string(Pick(kErrorLine1, lang)) + std::to_string(number) + ".\r\n" +
         Pick(kErrorLine2, lang);
}

const char* InternalErrorCaption(Language lang) {
  return Pick(kErrorCaption, lang);
}

}  // namespace pebblix
