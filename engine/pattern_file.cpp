#include "engine/pattern_file.h"

#include <array>
#include <cstring>
#include <fstream>
#include <string_view>

#include "engine/data_files.h"
#include "engine/entry_points.h"
#include "engine/pattern_key.h"

namespace pebblix {

namespace {

constexpr Text kFileNotFoundText = {"Data file \"PEBBLIX.DAT\" not found!",
                                    "Databestand \"PEBBLIX.DAT\" niet gevonden!"};
constexpr Text kStartUpErrorText = {"Start-up error", "Fout bij opstarten"};
constexpr Text kErrorCaption = {"Error!", "Fout!"};

// The old names of the sections, by PatternErrorCode div 5000.
constexpr std::array<const char*, 5> kSectionFileNames = {
    "OPENING.DAT", "JOSEKI.DAT", "HOEKVORM.DAT", "RANDVORM.DAT", "MIDVORM.DAT"};

// Corner area extents for the width and height digits 1 ... 4.
constexpr std::array<uint8_t, 5> kCornerAreaSizes = {0, 6, 9, 12, 15};

constexpr int kMaxJosekiMoves = 30;

// Reads the file record by record and counts the records it tried to read,
// so that a failure can name its record.
class RecordReader {
 public:
  enum Status { kOk, kEnd, kDamaged };

  explicit RecordReader(const std::string& path) : in_(path, std::ios::binary) {}

  bool IsOpen() const { return in_.is_open(); }

  // The next record's line. kEnd when the file has no more bytes, kDamaged
  // for a record cut short or with a length byte over 100.
  Status Read(std::string& line) {
    ++number_;
    std::array<char, kPatternRecordBytes> buffer{};
    in_.read(buffer.data(), kPatternRecordBytes);
    const std::streamsize got = in_.gcount();
    if (got == 0) return kEnd;
    if (got < kPatternRecordBytes) return kDamaged;
    const auto length = static_cast<uint8_t>(buffer[0]);
    if (length > kPatternLineCapacity) return kDamaged;
    line.assign(buffer.data() + 1, length);
    return kOk;
  }

  // True when the record read last was the file's last one.
  bool AtEnd() { return in_.peek() == std::ifstream::traits_type::eof(); }

  // The number of the record read last (or of the one that failed), from 1.
  int32_t Number() const { return number_; }

 private:
  std::ifstream in_;
  int32_t number_ = 0;
};

bool StartsWith(std::string_view line, std::string_view prefix) {
  return line.substr(0, prefix.size()) == prefix;
}

// Marker lines are stored plain; every other line is scrambled.
void DescrambleUnlessMarker(std::string& line) {
  if (!StartsWith(line, "--")) DescrambleLine(line);
}

// The number in `text` as the run-time library's integer parse reads it:
// blanks before the digits, then digits to the end. False when there are no
// digits, something else follows, or the number exceeds `limit`.
bool ParseNumber(std::string_view text, int32_t limit, int32_t& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return false;
  int32_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
    if (v > limit) return false;
  }
  value = v;
  return true;
}

// Parses one descrambled joseki line; false when its SWE digits cannot be read
// or name no area.
bool ParseJosekiLine(std::string_view line, int32_t number, JosekiRecord& record) {
  int32_t swe = 0;
  if (!ParseNumber(line.substr(0, 3), 999, swe)) return false;
  const int width = (swe / 10) % 10;
  const int height = swe % 10;
  if (width < 1 || width > 4 || height < 1 || height > 4) return false;
  record = JosekiRecord{};
  record.Side = static_cast<uint8_t>(swe / 100);
  record.AreaWidth = kCornerAreaSizes[width];
  record.AreaHeight = kCornerAreaSizes[height];
  record.JosekiNumber = number;
  const std::string_view moves = line.size() > 4 ? line.substr(4) : std::string_view();
  // A lone character at the end forms no move and is ignored.
  for (size_t i = 0; i + 1 < moves.size(); i += 2) {
    char code = ' ';
    if (moves[i] != '-' || moves[i + 1] != '-') {
      const int c = static_cast<unsigned char>(moves[i]) - 64;
      const int r = static_cast<unsigned char>(moves[i + 1]) - 64;
      // The code is a byte; letters outside the areas wrap as the byte does.
      code = static_cast<char>(static_cast<uint8_t>(15 * (r - 1) + c + 32));
    }
    if (static_cast<int>(record.Moves.size()) < kMaxJosekiMoves) record.Moves.push_back(code);
  }
  return true;
}

// Where the pattern character at row i, column j lands in an orientation:
// each window offset is one of i, j, 4 - i, 4 - j.
enum Source : uint8_t { kI, kJ, kRevI, kRevJ };
struct Orientation {
  Source x;
  Source y;
};

constexpr int Offset(Source s, int i, int j) {
  switch (s) {
    case kI:
      return i;
    case kJ:
      return j;
    case kRevI:
      return 4 - i;
    case kRevJ:
      return 4 - j;
  }
  return 0;
}

// [record][orientation k - 1]: the first record is the drawing, the second its
// reflection in the diagonal.
constexpr Orientation kCornerOrientations[2][4] = {
    {{kJ, kI}, {kRevJ, kI}, {kRevJ, kRevI}, {kJ, kRevI}},
    {{kI, kJ}, {kRevI, kJ}, {kRevI, kRevJ}, {kI, kRevJ}},
};
constexpr Orientation kEdgeOrientations[2][4] = {
    {{kRevI, kJ}, {kRevJ, kRevI}, {kI, kRevJ}, {kJ, kI}},
    {{kI, kJ}, {kRevJ, kI}, {kRevI, kRevJ}, {kJ, kRevI}},
};
// Middle records 1 ... 8; Variants 4 uses the first four.
constexpr Orientation kMiddleOrientations[8] = {
    {kJ, kI},    {kRevJ, kRevI}, {kI, kRevJ}, {kRevI, kRevJ},
    {kJ, kRevI}, {kRevJ, kI},    {kI, kJ},    {kRevI, kJ},
};

// The drawing (row by row) placed in the window as the orientation says.
ShapeCells Orient(const ShapeCells& drawing, Orientation o) {
  ShapeCells cells{};
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      cells[Offset(o.x, i, j) * 5 + Offset(o.y, i, j)] = drawing[i * 5 + j];
    }
  }
  return cells;
}

bool IsPatternCharacter(char c) {
  return c != '\0' && std::strchr("H-.XOxoWYNP", c) != nullptr;
}

bool IsLibertyCharacter(char c) {
  return c == 'W' || c == 'Y' || c == 'N' || c == 'P';
}

// Parses one descrambled shape line of a section and appends its records;
// false on a format error. A line whose number cannot be read, or whose
// Variants is not 4 or 8, gives no records.
bool AddShape(Engine& e, int section, std::string_view line, int32_t shapeNumber) {
  int32_t n = 0;
  if (!ParseNumber(line.substr(0, 5), 65535, n)) return false;
  const auto value = static_cast<uint8_t>(n / 1000);
  const int variants = (n / 100) % 10;
  const auto minLiberties = static_cast<uint8_t>((n / 10) % 10);
  const auto libertyLimit = static_cast<uint8_t>(n % 10);

  bool sound = true;
  const std::string_view pattern = line.size() > 5 ? line.substr(5) : std::string_view();
  ShapeCells drawing{};
  int hCount = 0;
  bool libertyCharacter = false;
  for (int p = 0; p < 25; ++p) {
    // A line cut short leaves blanks, which are no pattern characters.
    const char c = p < static_cast<int>(pattern.size()) ? pattern[p] : ' ';
    drawing[p] = c;
    if (!IsPatternCharacter(c)) sound = false;
    if (c == 'H') ++hCount;
    if (IsLibertyCharacter(c)) libertyCharacter = true;
  }
  if (hCount != 1 || libertyCharacter != (libertyLimit > 0)) sound = false;
  if (variants != 4 && variants != 8) return false;

  if (section == kMiddleSection) {
    for (int r = 0; r < variants; ++r) {
      MiddleShapeRecord record;
      record.Cells = Orient(drawing, kMiddleOrientations[r]);
      record.Value = value;
      record.MinLiberties = minLiberties;
      record.LibertyLimit = libertyLimit;
      record.ShapeNumber = shapeNumber;
      e.patterns.MiddleShapeList.push_back(record);
    }
    return sound;
  }
  const auto& table = section == kCornerSection ? kCornerOrientations : kEdgeOrientations;
  auto& list = section == kCornerSection ? e.patterns.CornerShapeList : e.patterns.EdgeShapeList;
  for (int r = 0; r < variants / 4; ++r) {
    CornerShapeRecord record;
    for (int k = 0; k < 4; ++k) record.Cells[k] = Orient(drawing, table[r][k]);
    record.Value = value;
    record.MinLiberties = minLiberties;
    record.LibertyLimit = libertyLimit;
    record.ShapeNumber = shapeNumber;
    list.push_back(record);
  }
  return sound;
}

}  // namespace

void DescrambleLine(std::string& line) {
  for (size_t c = 0; c < line.size(); ++c) {
    line[c] = static_cast<char>(static_cast<uint8_t>(line[c]) ^ kPatternKey[c % 10]);
  }
}

int32_t PatternError(int section, int32_t record) {
  return (section + 1) * 5000 + record;
}

void LoadJoseki(Engine& e, const std::string& path) {
  auto& list = e.patterns.JosekiList;
  list.clear();
  RecordReader file(path);
  std::string line;
  if (!file.IsOpen()) {
    e.PatternErrorCode = PatternError(kJosekiSection, 1);
    return;
  }
  // Records 1 and 2 are not interpreted; the joseki lines start at record 3.
  for (int i = 0; i < 3; ++i) {
    if (file.Read(line) != RecordReader::kOk) {
      e.PatternErrorCode = PatternError(kJosekiSection, file.Number());
      return;
    }
  }
  DescrambleUnlessMarker(line);
  int32_t josekiNumber = 0;
  // A marker ends the joseki lines, even in record 3 (no joseki at all).
  while (!StartsWith(line, "--")) {
    ++josekiNumber;
    JosekiRecord record;
    if (ParseJosekiLine(line, josekiNumber, record)) {
      list.push_back(record);
    } else {
      e.PatternErrorCode = PatternError(kJosekiSection, file.Number());
    }
    if (file.Read(line) != RecordReader::kOk) {
      e.PatternErrorCode = PatternError(kJosekiSection, file.Number());
      return;
    }
    // A joseki line in the file's last record is not taken: the shape
    // sections must follow.
    if (file.AtEnd() || StartsWith(line, "--")) return;
    DescrambleLine(line);
  }
}

void LoadShapes(Engine& e, const std::string& path) {
  auto& p = e.patterns;
  p.CornerShapeList.clear();
  p.EdgeShapeList.clear();
  p.MiddleShapeList.clear();
  RecordReader file(path);
  std::string line;
  if (!file.IsOpen()) {
    e.PatternErrorCode = PatternError(kJosekiSection, 1);
    return;
  }
  do {
    if (file.Read(line) != RecordReader::kOk) {
      e.PatternErrorCode = PatternError(kJosekiSection, file.Number());
      return;
    }
  } while (!StartsWith(line, kCornerMarker));

  for (int section = kCornerSection; section <= kMiddleSection; ++section) {
    int32_t shapeNumber = 0;
    const RecordReader::Status first = file.Read(line);
    // Only the middle section may be cut off by the end of the file; an
    // empty middle section at the very end is complete too.
    if (first == RecordReader::kEnd && section == kMiddleSection) return;
    if (first != RecordReader::kOk) {
      e.PatternErrorCode = PatternError(section, file.Number());
      return;
    }
    DescrambleUnlessMarker(line);
    while (!StartsWith(line, kShapeMarker)) {
      ++shapeNumber;
      if (!AddShape(e, section, line, shapeNumber)) {
        e.PatternErrorCode = PatternError(section, file.Number());
      }
      if (file.AtEnd()) {
        if (section != kMiddleSection) {
          e.PatternErrorCode = PatternError(section, file.Number() + 1);
        }
        return;
      }
      if (file.Read(line) != RecordReader::kOk) {
        e.PatternErrorCode = PatternError(section, file.Number());
        return;
      }
      DescrambleUnlessMarker(line);
    }
  }
}

PatternLoadResult LoadPatterns(Engine& e, const std::string& dataDir) {
  InitEngine(e);
  e.patterns = PatternLists{};
  const std::string path = FindDataFile(kPatternFileName, dataDir);
  if (path.empty()) return PatternLoadResult::kFileNotFound;
  LoadJoseki(e, path);
  if (e.PatternErrorCode == 0) LoadShapes(e, path);
  return e.PatternErrorCode == 0 ? PatternLoadResult::kLoaded : PatternLoadResult::kStartUpError;
}

const char* PatternLoadMessage(PatternLoadResult result, Language lang) {
  switch (result) {
    case PatternLoadResult::kFileNotFound:
      return Pick(kFileNotFoundText, lang);
    case PatternLoadResult::kStartUpError:
      return Pick(kStartUpErrorText, lang);
    case PatternLoadResult::kLoaded:
      break;
  }
  return "";
}

const char* PatternLoadCaption(Language lang) {
  return Pick(kErrorCaption, lang);
}

std::string PatternErrorPlace(int32_t code) {
  const int32_t section = code / 5000;
  if (code <= 0 || section >= static_cast<int32_t>(kSectionFileNames.size())) {
    return std::to_string(code);
  }
  return std::to_string(code % 5000) + " " + kSectionFileNames[section];
}

}  // namespace pebblix
