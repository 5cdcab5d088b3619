// The pattern data file: fixed 101-byte records holding the joseki lines and
// the corner, edge and middle shapes, read into Engine::patterns.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "engine/types.h"

namespace pebblix {

// The data file's name, looked for in the data directory.
inline constexpr const char* kPatternFileName = "pebblix.dat";

// A record: one length byte, then room for 100 characters of the line.
inline constexpr int kPatternLineCapacity = 100;
inline constexpr int kPatternRecordBytes = kPatternLineCapacity + 1;

// The plain marker before the corner shapes; the markers before the edge and
// the middle shapes only have to begin with kShapeMarker.
inline constexpr const char* kCornerMarker = "-- SHAPES CORNER";
inline constexpr const char* kShapeMarker = "-- SHAPES";

// Sections of the file, as they count in PatternErrorCode.
inline constexpr int kJosekiSection = 0;
inline constexpr int kCornerSection = 1;
inline constexpr int kEdgeSection = 2;
inline constexpr int kMiddleSection = 3;

// Combines each character of the line with the repeating 10-byte key by
// exclusive-or; the same call scrambles and descrambles.
void DescrambleLine(std::string& line);

// The PatternErrorCode of a failure in record `record` of a section (0 joseki,
// 1 corner, 2 edge, 3 middle): (section + 1) * 5000 + record.
int32_t PatternError(int section, int32_t record);

// Rebuilds JosekiList from the file's joseki lines (records 3 up to the first
// marker). A file that ends early, a damaged record or an unreadable joseki
// line sets PatternErrorCode; what was read until then stays in the list.
void LoadJoseki(Engine& e, const std::string& path);

// Rebuilds CornerShapeList, EdgeShapeList and MiddleShapeList from the three
// shape sections. A format error of a shape line sets PatternErrorCode and
// loading goes on; a file that ends before the middle section or a damaged
// record sets it and stops, keeping what was read.
void LoadShapes(Engine& e, const std::string& path);

// Which message the loading leaves for the user.
enum class PatternLoadResult { kLoaded, kFileNotFound, kStartUpError };

// Initialises the engine (InitEngine), empties the four lists and, when the
// data file is found (FindDataFile with dataDir), loads the joseki and, if
// they loaded without error, the shapes.
PatternLoadResult LoadPatterns(Engine& e, const std::string& dataDir);

// The message box text for a result (empty for kLoaded) and its caption.
const char* PatternLoadMessage(PatternLoadResult result, Language lang);
const char* PatternLoadCaption(Language lang);

// Names the place of a non-zero PatternErrorCode: the record number, a blank
// and the section's old file name ("12 HOEKVORM.DAT"). The load message does
// not include it; it is there for diagnostics.
std::string PatternErrorPlace(int32_t code);

}  // namespace pebblix
