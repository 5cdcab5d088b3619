// The extra information the board window can write into its points: move
// numbers, move values, influence, liberties, capture verdicts or group
// verdicts. Each painter writes a short text centred on a point and keeps it
// in the board's OverlayTextCache, so that a point whose text has not changed
// is left alone.
#pragma once

#include <QFont>
#include <QString>
#include <cstdint>

#include "engine/types.h"

namespace pebblix {

class TBord;

// The kinds of extra information, as OverlayKind holds them.
inline constexpr uint8_t kOverlayNone = 0;
inline constexpr uint8_t kOverlayMoveValues = 1;
inline constexpr uint8_t kOverlayInfluence = 2;
inline constexpr uint8_t kOverlayMoveNumbers = 3;
inline constexpr uint8_t kOverlayCaptureVerdicts = 4;
inline constexpr uint8_t kOverlayGroupVerdicts = 5;
inline constexpr uint8_t kOverlayLiberties = 6;

// The overlay in force for the whole run of the program: 0 at start, 3 each
// time the chooser is created. Not kept in the settings file.
struct OverlayChoice {
  uint8_t OverlayKind = kOverlayNone;
};

// The chooser's entries, alphabetical by their English names.
inline constexpr int kOverlayEntries = 7;
extern const Text kOverlayNames[kOverlayEntries];

// The kind of the chooser's entry at index (None for an index off the list).
uint8_t OverlayKindOfEntry(int index);
// The chooser's entry of the kind (the entry of None for an unknown kind).
int EntryOfOverlayKind(uint8_t kind);

// The bold serif font of the overlay texts: the largest of the sizes 20 down
// to 6 at which sample is narrower than 0.8 of spacingX and lower than 0.8 of
// spacingY (fractions cut off); size 5 when none fits.
QFont OverlayFont(int spacingX, int spacingY, const QString& sample);

// Paints the board's current kind of extra information (nothing for None).
void DrawOverlay(TBord& board);
// Draws every point that carries an overlay text afresh, which clears its
// cache entry to "XXX".
void EraseOverlay(TBord& board);

// The six painters, each over every point of the board, column by column.
// Move numbers: the latest move of the record on each stone; internal error
// 32 for a stone that no move accounts for.
void DrawMoveNumbers(TBord& board);
// Move values: the positive values of the last thinking.
void DrawMoveValues(TBord& board);
// Influence: its size, white on black for black and black on white for white.
void DrawInfluence(TBord& board);
// Capture verdicts: the first attacking move, "?" or "+" on each stone.
void DrawCaptureVerdicts(TBord& board);
// Group verdicts: "--", "++" or the size of the group's own area on each stone.
void DrawGroupVerdicts(TBord& board);
// Liberties: the liberties of each stone's chain.
void DrawLiberties(TBord& board);

}  // namespace pebblix
