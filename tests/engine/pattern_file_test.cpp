// The pattern data file: scrambling, the joseki and shape readers with their
// orientations and error codes, damaged files, reloading, the file lookup and
// the pattern compiler end to end.
#include "engine/pattern_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data_files.h"
#include "engine/pattern_key.h"

namespace pebblix {
namespace {

namespace fs = std::filesystem;

// A fresh folder for one test, removed afterwards.
class TempDir {
 public:
  // The process id keeps test processes that run side by side apart, and the counter keeps the
  // folders of one process apart.
  TempDir() {
    static int counter = 0;
    path_ = fs::temp_directory_path() /
            ("pebblix-patterns-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    // A folder left by an earlier process with the same id would bring stale files into the test,
    // so it is cleared before the folder is made.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    // The overload with an error code reports a failed removal through ec. An exception leaving a
    // destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  // The folder with a trailing slash, so that a file name can be appended directly.
  std::string dir() const { return path_.string() + "/"; }

 private:
  fs::path path_;
};

// Reads in binary, so length bytes and scrambled characters arrive unchanged. A file that cannot
// be opened gives an empty string and no error, so callers that depend on the content must check
// for that.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces an existing file. The temporary stream is closed at the end of the statement, so the
// text is written out before a loader or the compiler opens the file.
void WriteText(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// The bytes of a data file: markers ("--") plain, every other line scrambled.
std::string DataBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  // A copy on purpose: DescrambleLine works in place, and the caller's lines must stay readable.
  for (std::string line : lines) {
    // Scrambling is its own inverse, so the reader's function also serves for writing. The two
    // leading records are scrambled here as well, while the compiler writes them plain. The tests
    // expect both kinds of file to load.
    if (line.compare(0, 2, "--") != 0) DescrambleLine(line);
    // Records have a fixed size: one length byte, the text from byte 1 on, zeros up to the end.
    // "VERSION 1" gives a first byte of 9. A line may have at most kPatternRecordBytes - 1
    // characters, because the copy below does not look at the end of the record.
    std::string record(kPatternRecordBytes, '\0');
    record[0] = static_cast<char>(line.size());
    line.copy(record.data() + 1, line.size());
    bytes += record;
  }
  return bytes;
}

// Drawings, row by row.
const std::string kThreeThree =
    "-----"
    "-----"
    "--H--"
    "-----"
    "-----";
// Row i, column j is character 5 * i + j, so H is character 5 and W character 6. The W demands a
// liberty limit above 0: the drawing is valid behind 12821, but behind 08410 it is a format error.
const std::string kHaneAtW =
    ".X..."
    "HW-.."
    ".O..."
    "....."
    ".....";
// Holds no W, Y, N or P, so it belongs with liberty limit 0, as in 08410.
const std::string kDescend =
    ".X..."
    ".O..."
    ".H..."
    "....."
    ".....";

// A complete file. Records: 1, 2 leading; 3, 4 joseki; 5 corner marker;
// 6, 7 corner; 8 edge marker; 9 edge; 10 middle marker; 11, 12 middle.
std::vector<std::string> StandardLines() {
  // Record n is element n - 1, which is how the tests replace single records. The five digits
  // before a drawing are value (two digits), variants, least liberties and liberty limit: 12821 is
  // value 12, variants 8, 2 liberties, limit 1.
  return {"PEBBLIX PATTERN DATA", "VERSION 1",        "312 AACC--BB",     "223 CDEC",
          "-- SHAPES CORNER",     "08410" + kDescend, "12821" + kHaneAtW, "-- SHAPES EDGE",
          "08410" + kDescend,     "-- SHAPES MIDDLE", "12821" + kHaneAtW, "08410" + kDescend};
}

// Writes the file into dir and loads it as the program does.
PatternLoadResult LoadLines(Engine& e, const TempDir& dir, const std::string& bytes) {
  // Overwrites the file of an earlier call. The engine is not replaced, so calling twice with the
  // same one tests a reload.
  WriteText(dir.path() / kPatternFileName, bytes);
  return LoadPatterns(e, dir.dir());
}

std::vector<int> Codes(const std::string& moves) {
  std::vector<int> codes;
  // Move codes go up to 255. Where char is signed, a code above 127 would turn negative without
  // the cast.
  for (char c : moves) codes.push_back(static_cast<uint8_t>(c));
  return codes;
}

// The window offsets of the drawing's cell at row i, column j, transcribed
// from the orientation table of the file format: corners and edges by record
// (0 the drawing, 1 its reflection) and orientation k = 1 ... 4, middle
// records by number 1 ... 8.
struct Offsets {
  int x;
  int y;
};
// Record 0 maps column to x and row to y, then mirrors for the corner: k = 2 in x, k = 3 in both,
// k = 4 in y. Record 1 does the same with i and j swapped, a reflection in the diagonal. The H of
// kHaneAtW (row 1, column 0) lands on x 4, y 1 for record 0, k = 2, and on x 1, y 0 for record 1,
// k = 1.
Offsets CornerOffsets(int record, int k, int i, int j) {
  // The answer for a k outside 1 ... 4. It is no cell of the window, so Expected must not be given
  // such a k; the callers loop from 1 to 4.
  static const Offsets kNone{-1, -1};
  if (record == 0) {
    switch (k) {
      case 1:
        return {j, i};
      case 2:
        return {4 - j, i};
      case 3:
        return {4 - j, 4 - i};
      case 4:
        return {j, 4 - i};
    }
  } else {
    switch (k) {
      case 1:
        return {i, j};
      case 2:
        return {4 - i, j};
      case 3:
        return {4 - i, 4 - j};
      case 4:
        return {i, 4 - j};
    }
  }
  return kNone;
}
// The drawing's left column (j = 0) lies on the edge: y = 0 for k = 1, x = 4 for k = 2, y = 4 for
// k = 3 and x = 0 for k = 4. Record 1 has 4 - i in place of i, which reflects the drawing along
// the edge.
Offsets EdgeOffsets(int record, int k, int i, int j) {
  static const Offsets kNone{-1, -1};
  if (record == 0) {
    switch (k) {
      case 1:
        return {4 - i, j};
      case 2:
        return {4 - j, 4 - i};
      case 3:
        return {i, 4 - j};
      case 4:
        return {j, i};
    }
  } else {
    switch (k) {
      case 1:
        return {i, j};
      case 2:
        return {4 - j, i};
      case 3:
        return {4 - i, 4 - j};
      case 4:
        return {j, 4 - i};
    }
  }
  return kNone;
}
// Records 5 to 8 are the first four with 4 - j in place of j: 1 becomes 6, 2 becomes 5, 3 becomes
// 7 and 4 becomes 8. A drawing that is its own left-right mirror image therefore gets nothing new
// from the second four.
Offsets MiddleOffsets(int record, int i, int j) {
  switch (record) {
    case 1:
      return {j, i};
    case 2:
      return {4 - j, 4 - i};
    case 3:
      return {i, 4 - j};
    case 4:
      return {4 - i, 4 - j};
    case 5:
      return {j, 4 - i};
    case 6:
      return {4 - j, i};
    case 7:
      return {i, j};
    case 8:
      return {4 - i, j};
  }
  return {-1, -1};
}

// Builds the window from the drawing by asking `offsets` where each drawn cell goes. The
// orientations are one-to-one, so the 25 writes fill the 25 cells.
template <typename F>
ShapeCells Expected(const std::string& drawing, F offsets) {
  ShapeCells cells{};
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      const Offsets o = offsets(i, j);
      // The two sides use different orders: the window runs column by column (x * 5 + y), the
      // drawing row by row (i * 5 + j). With x = j and y = i, the H of kHaneAtW moves from
      // character 5 to cell 1.
      cells[o.x * 5 + o.y] = drawing[i * 5 + j];
    }
  }
  return cells;
}

// The window as rows (y) of columns (x), to compare with a diagram.
std::string WindowText(const ShapeCells& cells) {
  std::string text;
  for (int y = 0; y < 5; ++y) {
    // The inner loop runs over x, which turns the column order of the cells into readable rows.
    for (int x = 0; x < 5; ++x) text += cells[x * 5 + y];
    text += '\n';
  }
  return text;
}

// Keeps the cells in their stored order. As a string, a mismatch prints as characters in the
// failure message.
std::string AsText(const ShapeCells& cells) {
  return std::string(cells.begin(), cells.end());
}

// Expects the corner or edge records of one drawing, starting at list[first].
void ExpectTwoSided(const std::vector<CornerShapeRecord>& list, size_t first, int records,
                    const std::string& drawing, bool edge) {
  // A failed ASSERT leaves this helper but not the test that called it. Callers that go on to
  // index the list need their own bounds check.
  ASSERT_GE(list.size(), first + records);
  for (int r = 0; r < records; ++r) {
    for (int k = 1; k <= 4; ++k) {
      const ShapeCells want = Expected(drawing, [&](int i, int j) {
        return edge ? EdgeOffsets(r, k, i, j) : CornerOffsets(r, k, i, j);
      });
      // The table counts orientations from 1, the Cells array from 0.
      EXPECT_EQ(AsText(list[first + r].Cells[k - 1]), AsText(want))
          << (edge ? "edge" : "corner") << " record " << r << " orientation " << k;
    }
  }
}

void ExpectMiddle(const std::vector<MiddleShapeRecord>& list, size_t first, int records,
                  const std::string& drawing) {
  ASSERT_GE(list.size(), first + records);
  // A middle record holds a single orientation, where a corner or edge record holds four. So r is
  // the orientation number itself, and r - 1 the place in the list.
  for (int r = 1; r <= records; ++r) {
    const ShapeCells want = Expected(drawing, [&](int i, int j) { return MiddleOffsets(r, i, j); });
    EXPECT_EQ(AsText(list[first + r - 1].Cells), AsText(want)) << "middle record " << r;
  }
}

TEST(PatternFileTest, KeyRepeatsEveryTenCharactersAndUndoesItself) {
  // Zero bytes come out as the key itself. The 25 characters cover two full periods of ten and
  // half of a third.
  std::string zeros(25, '\0');
  DescrambleLine(zeros);
  for (int c = 1; c <= 25; ++c) {
    EXPECT_EQ(static_cast<uint8_t>(zeros[c - 1]), kPatternKey[(c - 1) % 10]) << "character " << c;
  }
  const std::string text = "312 AACC--BB and the rest";
  std::string line = text;
  DescrambleLine(line);
  // Markers are recognised by their leading "--", so a scrambled line must not begin that way.
  EXPECT_NE(line.substr(0, 2), "--");
  DescrambleLine(line);
  EXPECT_EQ(line, text);
}

TEST(PatternFileTest, JosekiLinesGiveSideAreaAndMoveCodes) {
  Engine e;
  TempDir dir;
  ASSERT_EQ(LoadLines(e, dir, DataBytes(StandardLines())), PatternLoadResult::kLoaded);
  const auto& list = e.patterns.JosekiList;
  ASSERT_EQ(list.size(), 2u);
  // The three digits are side, width class and height class. Class 1 stands for 6 lines, 2 for 9
  // and 3 for 12, so "312" is side 3 with an area of 6 by 9.
  EXPECT_EQ(list[0].Side, 3);
  EXPECT_EQ(list[0].AreaWidth, 6);
  EXPECT_EQ(list[0].AreaHeight, 9);
  // A move is column letter, then row letter, with code 15 * (row - 1) + column + 32. AA gives 33,
  // CC 15 * 2 + 3 + 32 = 65 and BB 49; "--" is a move elsewhere with code 32.
  EXPECT_EQ(Codes(list[0].Moves), (std::vector<int>{33, 65, 32, 49}));
  EXPECT_EQ(list[0].JosekiNumber, 1);
  // "223 CDEC": CD is column 3, row 4; EC column 5, row 3.
  EXPECT_EQ(list[1].Side, 2);
  EXPECT_EQ(list[1].AreaWidth, 9);
  EXPECT_EQ(list[1].AreaHeight, 12);
  EXPECT_EQ(Codes(list[1].Moves), (std::vector<int>{15 * 3 + 3 + 32, 15 * 2 + 5 + 32}));
  EXPECT_EQ(list[1].JosekiNumber, 2);
}

TEST(PatternFileTest, JosekiMovesStopAtThirtyAndBadAreaDigitsAreErrors) {
  std::vector<std::string> lines = StandardLines();
  std::string longLine = "311 ";
  // Two moves more than a record keeps. The surplus is dropped without an error, since the code
  // checked below belongs to the next line.
  for (int m = 0; m < 32; ++m) longLine += "AB";
  lines[2] = longLine;
  lines[3] = "305 AA";  // width class 0 names no area
  Engine e;
  TempDir dir;
  EXPECT_EQ(LoadLines(e, dir, DataBytes(lines)), PatternLoadResult::kStartUpError);
  // 5000 marks the joseki section and 4 is the number of the record at fault.
  EXPECT_EQ(e.PatternErrorCode, 5004);
  ASSERT_EQ(e.patterns.JosekiList.size(), 1u);
  // AB is column 1, row 2, so each of the 30 characters is code 48.
  EXPECT_EQ(e.patterns.JosekiList[0].Moves, std::string(30, static_cast<char>(15 + 1 + 32)));
  // The joseki error keeps the shapes from loading.
  EXPECT_TRUE(e.patterns.CornerShapeList.empty());
}

TEST(PatternFileTest, ShapeNumbersGiveValueVariantsAndLibertyDigits) {
  Engine e;
  TempDir dir;
  ASSERT_EQ(LoadLines(e, dir, DataBytes(StandardLines())), PatternLoadResult::kLoaded);
  EXPECT_EQ(e.PatternErrorCode, 0);
  const PatternLists& p = e.patterns;
  // 08410: one corner or edge record, four middle records; 12821: two and eight.
  ASSERT_EQ(p.CornerShapeList.size(), 3u);
  ASSERT_EQ(p.EdgeShapeList.size(), 1u);
  ASSERT_EQ(p.MiddleShapeList.size(), 12u);
  // The four numbers that corner, edge and middle records have in common, so that one comparison
  // serves the different record types.
  struct Digits {
    int value, minLiberties, libertyLimit, shapeNumber;
  };
  const auto digits = [](const auto& r) {
    return Digits{r.Value, r.MinLiberties, r.LibertyLimit, r.ShapeNumber};
  };
  const auto expect = [](Digits got, Digits want, const std::string& where) {
    EXPECT_EQ(got.value, want.value) << where;
    EXPECT_EQ(got.minLiberties, want.minLiberties) << where;
    EXPECT_EQ(got.libertyLimit, want.libertyLimit) << where;
    EXPECT_EQ(got.shapeNumber, want.shapeNumber) << where;
  };
  const Digits d08410{8, 1, 0, 1};
  const Digits d12821{12, 2, 1, 2};
  expect(digits(p.CornerShapeList[0]), d08410, "corner 0");
  expect(digits(p.CornerShapeList[1]), d12821, "corner 1");
  expect(digits(p.CornerShapeList[2]), d12821, "corner 2");
  expect(digits(p.EdgeShapeList[0]), d08410, "edge 0");
  // Shape numbers start again at 1 in each section, and the records of one shape share its number.
  // The middle section begins with 12821, so its eight records carry 1 and the four of 08410 carry
  // 2; in the corner section the order is the reverse.
  for (int r = 0; r < 8; ++r) expect(digits(p.MiddleShapeList[r]), {12, 2, 1, 1}, "middle");
  for (int r = 8; r < 12; ++r) expect(digits(p.MiddleShapeList[r]), {8, 1, 0, 2}, "middle");
}

TEST(PatternFileTest, OrientationsFollowTheTable) {
  Engine e;
  TempDir dir;
  ASSERT_EQ(LoadLines(e, dir, DataBytes(StandardLines())), PatternLoadResult::kLoaded);
  const PatternLists& p = e.patterns;
  // The two numbers are the first list position and the record count. Corner record 0 belongs to
  // kDescend, and records 1 and 2 to kHaneAtW.
  ExpectTwoSided(p.CornerShapeList, 0, 1, kDescend, false);
  ExpectTwoSided(p.CornerShapeList, 1, 2, kHaneAtW, false);
  ExpectTwoSided(p.EdgeShapeList, 0, 1, kDescend, true);
  ExpectMiddle(p.MiddleShapeList, 0, 8, kHaneAtW);
  ExpectMiddle(p.MiddleShapeList, 8, 4, kDescend);

  // Orientation 2 of a corner record is the drawing for the top-right corner.
  EXPECT_EQ(WindowText(p.CornerShapeList[1].Cells[1]),
            "...X.\n"
            "..-WH\n"
            "...O.\n"
            ".....\n"
            ".....\n");
  // Edge orientation k lays the drawing's left column along edge k, so the
  // "X" of kDescend (row 0, column 1) lies on the second line of that edge.
  for (int k = 0; k < 4; ++k) {
    const ShapeCells& cells = p.EdgeShapeList[0].Cells[k];
    // Written as x * 5 + y and worked out by hand, which checks EdgeOffsets as well: the X goes to
    // (4, 1), (3, 4), (0, 3) and (1, 0) for edges 1 to 4.
    const int second[4] = {4 * 5 + 1, 3 * 5 + 4, 0 * 5 + 3, 1 * 5 + 0};
    EXPECT_EQ(cells[second[k]], 'X') << "edge " << k + 1;
  }
}

TEST(PatternFileTest, FormatErrorsOfShapeLinesGiveTheirCode) {
  struct Case {
    const char* what;
    int record;  // 6, 7 corner, 9 edge, 11, 12 middle
    std::string line;
    // The section's base plus the record number, with base 10000 for corner, 15000 for edge and
    // 20000 for middle. A bad edge shape in record 9 gives 15009.
    int32_t code;
    // A fault in the drawing or in the liberty limit is reported, but the shape's records stay in
    // the list. A bad variants digit or a bad number leaves them out. In both cases the shapes
    // after it are still read, unlike after a joseki error.
    size_t corner, edge, middle;  // the records loaded
  };
  const std::string twoH =
      "H----"
      "-----"
      "--H--"
      "-----"
      "-----";
  const Case cases[] = {
      {"two H in a corner shape", 6, "08410" + twoH, 10006, 3, 1, 12},
      {"W with liberty limit 0", 9, "08410" + kHaneAtW, 15009, 3, 1, 12},
      {"liberty limit without W Y N P", 11, "12821" + kThreeThree, 20011, 3, 1, 12},
      {"a character outside the table", 7, "12821" + std::string("Z") + kHaneAtW.substr(1), 10007,
       3, 1, 12},
      {"a line cut short", 7, "12821.X...HW", 10007, 3, 1, 12},
      {"Variants 3 gives no records", 7, "12321" + kHaneAtW, 10007, 1, 1, 12},
      {"Variants 6 gives no middle records", 11, "12621" + kHaneAtW, 20011, 3, 1, 4},
      {"a number that does not parse", 6, "8 410" + kDescend, 10006, 2, 1, 12},
      {"a number over 65535", 12, "70410" + kDescend, 20012, 3, 1, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = StandardLines();
    // Records count from 1 and the vector from 0.
    lines[c.record - 1] = c.line;
    Engine e;
    TempDir dir;
    EXPECT_EQ(LoadLines(e, dir, DataBytes(lines)), PatternLoadResult::kStartUpError);
    EXPECT_EQ(e.PatternErrorCode, c.code);
    EXPECT_EQ(e.patterns.CornerShapeList.size(), c.corner);
    EXPECT_EQ(e.patterns.EdgeShapeList.size(), c.edge);
    EXPECT_EQ(e.patterns.MiddleShapeList.size(), c.middle);
  }
  // A shape without records still counts: the next shape keeps its number.
  std::vector<std::string> lines = StandardLines();
  // Record 11 is the first middle shape; it yields no records but uses up number 1.
  lines[10] = "12321" + kHaneAtW;
  Engine e;
  TempDir dir;
  LoadLines(e, dir, DataBytes(lines));
  ASSERT_EQ(e.patterns.MiddleShapeList.size(), 4u);
  EXPECT_EQ(e.patterns.MiddleShapeList[0].ShapeNumber, 2);
  // The later error overwrites the earlier one.
  lines = StandardLines();
  // Two H in record 6 raise 10006, and reading goes on. The W with limit 0 in record 12 then
  // raises 20012, the code that remains.
  lines[5] = "08410" + twoH;
  lines[11] = "08410" + kHaneAtW;
  LoadLines(e, dir, DataBytes(lines));
  EXPECT_EQ(e.PatternErrorCode, 20012);
}

TEST(PatternFileTest, DamagedFilesStopLoadingAndKeepWhatWasRead) {
  const std::string full = DataBytes(StandardLines());
  // The first n whole records. When the end of the file is the error, the code names the record
  // that could not be read: three records give 5004.
  const auto records = [&](int n) { return full.substr(0, n * kPatternRecordBytes); };
  // Changes the length byte alone and leaves the text as it is, so the length is the one thing
  // wrong with the record.
  const auto withLength = [&](int record, int length) {
    std::string bytes = full;
    bytes[(record - 1) * kPatternRecordBytes] = static_cast<char>(length);
    return bytes;
  };
  struct Case {
    const char* what;
    std::string bytes;
    // The base is that of the section being read when loading stopped; 0 means no error. Lists
    // filled before that point keep their records, which the four counts below check.
    int32_t code;
    size_t joseki, corner, edge, middle;
  };
  const Case cases[] = {
      {"an empty file", "", 5001, 0, 0, 0, 0},
      {"two records only", records(2), 5003, 0, 0, 0, 0},
      {"ends after the first joseki", records(3), 5004, 1, 0, 0, 0},
      // A joseki line in the last record is not taken.
      {"ends inside the joseki", records(4), 5005, 1, 0, 0, 0},
      {"ends with the corner marker", records(5), 10006, 2, 0, 0, 0},
      {"ends inside the corner shapes", records(6), 10007, 2, 1, 0, 0},
      {"ends inside the edge shapes", records(9), 15010, 2, 3, 1, 0},
      {"a record cut short", full.substr(0, full.size() - 50), 20012, 2, 3, 1, 8},
      {"length byte 101 in a joseki line", withLength(4, 101), 5004, 1, 0, 0, 0},
      {"length byte 255 in a corner line", withLength(7, 255), 10007, 2, 1, 0, 0},
      {"length byte 200 in the middle marker", withLength(10, 200), 15010, 2, 3, 1, 0},
      // An empty middle section at the end of the file is complete.
      {"ends with the middle marker", records(10), 0, 2, 3, 1, 0},
      {"the whole file", full, 0, 2, 3, 1, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine e;
    TempDir dir;
    const PatternLoadResult result = LoadLines(e, dir, c.bytes);
    // The result follows from the code: 0 goes with kLoaded, anything else with kStartUpError.
    EXPECT_EQ(result, c.code == 0 ? PatternLoadResult::kLoaded : PatternLoadResult::kStartUpError);
    EXPECT_EQ(e.PatternErrorCode, c.code);
    EXPECT_EQ(e.patterns.JosekiList.size(), c.joseki);
    EXPECT_EQ(e.patterns.CornerShapeList.size(), c.corner);
    EXPECT_EQ(e.patterns.EdgeShapeList.size(), c.edge);
    EXPECT_EQ(e.patterns.MiddleShapeList.size(), c.middle);
  }
}

TEST(PatternFileTest, NoJosekiAndNoShapesReadAsEmptyLists) {
  Engine e;
  TempDir dir;
  // The corner marker directly after the two leading records ends the joseki at once, and each
  // later marker closes an empty section.
  const std::vector<std::string> lines = {"PEBBLIX PATTERN DATA", "VERSION 1", "-- SHAPES CORNER",
                                          "-- SHAPES EDGE", "-- SHAPES MIDDLE"};
  EXPECT_EQ(LoadLines(e, dir, DataBytes(lines)), PatternLoadResult::kLoaded);
  EXPECT_TRUE(e.patterns.JosekiList.empty());
  EXPECT_TRUE(e.patterns.CornerShapeList.empty());
  EXPECT_TRUE(e.patterns.EdgeShapeList.empty());
  EXPECT_TRUE(e.patterns.MiddleShapeList.empty());
}

TEST(PatternFileTest, LoadingAgainRebuildsTheLists) {
  Engine e;
  TempDir dir;
  const std::string full = DataBytes(StandardLines());
  ASSERT_EQ(LoadLines(e, dir, full), PatternLoadResult::kLoaded);
  // A copy, because the next load rebuilds the lists in the engine. Equal sizes show that the
  // second load did not append to the first.
  const PatternLists first = e.patterns;
  // A value that a fresh engine does not have, so that the reset becomes visible.
  e.GamesSinceStart = 7;
  ASSERT_EQ(LoadPatterns(e, dir.dir()), PatternLoadResult::kLoaded);
  EXPECT_EQ(e.GamesSinceStart, 0);  // the engine is initialised first
  EXPECT_EQ(e.patterns.JosekiList.size(), first.JosekiList.size());
  EXPECT_EQ(e.patterns.CornerShapeList.size(), first.CornerShapeList.size());
  EXPECT_EQ(e.patterns.EdgeShapeList.size(), first.EdgeShapeList.size());
  EXPECT_EQ(e.patterns.MiddleShapeList.size(), first.MiddleShapeList.size());

  // An error of an earlier load does not stay behind.
  ASSERT_EQ(LoadLines(e, dir, full.substr(0, 6 * kPatternRecordBytes)),
            PatternLoadResult::kStartUpError);
  EXPECT_EQ(LoadLines(e, dir, full), PatternLoadResult::kLoaded);
  EXPECT_EQ(e.PatternErrorCode, 0);

  // Without the file the lists are empty.
  fs::remove(dir.path() / kPatternFileName);
  // A missing file is told by the result alone; the error code stays 0 because no record was at
  // fault.
  EXPECT_EQ(LoadPatterns(e, dir.dir()), PatternLoadResult::kFileNotFound);
  EXPECT_TRUE(e.patterns.JosekiList.empty());
  EXPECT_TRUE(e.patterns.CornerShapeList.empty());
  EXPECT_TRUE(e.patterns.MiddleShapeList.empty());
  EXPECT_EQ(e.PatternErrorCode, 0);
}

TEST(PatternFileTest, MessagesInBothLanguages) {
  using R = PatternLoadResult;
  EXPECT_STREQ(PatternLoadMessage(R::kFileNotFound, Language::English),
               "Data file \"PEBBLIX.DAT\" not found!");
  EXPECT_STREQ(PatternLoadMessage(R::kFileNotFound, Language::Dutch),
               "Databestand \"PEBBLIX.DAT\" niet gevonden!");
  EXPECT_STREQ(PatternLoadMessage(R::kStartUpError, Language::English), "Start-up error");
  EXPECT_STREQ(PatternLoadMessage(R::kStartUpError, Language::Dutch), "Fout bij opstarten");
  EXPECT_STREQ(PatternLoadMessage(R::kLoaded, Language::English), "");
  EXPECT_STREQ(PatternLoadCaption(Language::English), "Error!");
  EXPECT_STREQ(PatternLoadCaption(Language::Dutch), "Fout!");

  // The code is taken apart again into record number and section: 15010 is 15000 + 10, so record
  // 10 of the edge shapes.
  EXPECT_EQ(PatternErrorPlace(5004), "4 JOSEKI.DAT");
  EXPECT_EQ(PatternErrorPlace(10007), "7 HOEKVORM.DAT");
  EXPECT_EQ(PatternErrorPlace(15010), "10 RANDVORM.DAT");
  EXPECT_EQ(PatternErrorPlace(20012), "12 MIDVORM.DAT");
}

TEST(PatternFileTest, DataFilesAreFoundInTheirPlaces) {
  TempDir dir;
  WriteText(dir.path() / "probe.dat", "x");
  const std::string inDir = (dir.path() / "probe.dat").string();
  EXPECT_EQ(FindDataFile("probe.dat", dir.path().string()), inDir);  // no trailing separator
  EXPECT_EQ(FindDataFile("probe.dat", dir.dir()), dir.dir() + "probe.dat");
  EXPECT_EQ(FindDataFile("missing.dat", dir.dir()), "");

  // Unconfigured: the current directory first, the program's folder last.
  const fs::path program = fs::read_symlink("/proc/self/exe");
  const std::string name = program.filename().string();
  // The current directory belongs to the whole process, so it is kept here and put back at the end
  // for the tests that follow.
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  EXPECT_EQ(FindDataFile("probe.dat", ""), inDir);
  // The temporary folder has no file of this name yet, so the search goes on to the program's own
  // folder.
  EXPECT_EQ(FindDataFile(name, ""), program.string());
  // With the same name in both places, the current directory has to win.
  WriteText(dir.path() / name, "x");
  EXPECT_EQ(FindDataFile(name, ""), (dir.path() / name).string());
  EXPECT_EQ(FindDataFile("missing.dat", ""), "");
  // Must come before dir is destroyed, or the process would stand in a deleted folder.
  fs::current_path(before);
}

// Runs the compiler on four sources; its exit status, and what it wrote on
// standard error in `errors`.
int RunCompiler(const std::vector<fs::path>& sources, const fs::path& output, std::string& errors) {
  // Lies beside the output, so the output's folder must exist before the call.
  const fs::path errorFile = output.parent_path() / "errors.txt";
  // Single quotes let paths contain blanks. A path may not itself contain a single quote.
  std::string command = std::string("'") + PEBBLIX_PATTERN_COMPILER + "'";
  for (const fs::path& s : sources) command += " '" + s.string() + "'";
  command += " '" + output.string() + "' >/dev/null 2>'" + errorFile.string() + "'";
  const int status = std::system(command.c_str());
  errors = ReadText(errorFile);
  // std::system returns a wait status, not the exit status. If the shell did not end normally or
  // could not be started the answer is -1, which matches neither the 0 nor the 1 that the tests
  // expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Found through the path of this source file, so the source tree must still be in place when the
// tests run.
const fs::path kTestSources = fs::path(__FILE__).parent_path() / "data";
// In the order of the compiler's arguments. The rejection test uses the index to replace one of
// them.
const char* const kSourceNames[4] = {"joseki.txt", "corner_shapes.txt", "edge_shapes.txt",
                                     "middle_shapes.txt"};

std::vector<fs::path> TestSources() {
  std::vector<fs::path> sources;
  for (const char* name : kSourceNames) sources.push_back(kTestSources / name);
  return sources;
}

// The test sources read back in the simplest way: non-comment lines of
// joseki.txt, and for the shape files the header digits and five rows.
struct SourceShape {
  int value, variants, minLiberties, libertyLimit;
  std::string drawing;
};
std::vector<std::string> SourceLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::istringstream in(ReadText(file));
  std::string line;
  while (std::getline(in, line)) {
    // Blank lines separate shapes for the reader's eye only, so they are dropped together with the
    // comments.
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return lines;
}
std::vector<SourceShape> SourceShapes(const fs::path& file) {
  std::vector<SourceShape> shapes;
  const std::vector<std::string> lines = SourceLines(file);
  // A shape takes six lines, the header and five rows. The condition ends the loop before an
  // incomplete last group.
  for (size_t l = 0; l + 5 < lines.size(); l += 6) {
    std::istringstream header(lines[l]);
    std::string word;
    SourceShape s{};
    // In "shape 10 4 0 0 | ok" the word takes "shape", the numbers follow, and the text from the
    // bar on is not read.
    header >> word >> s.value >> s.variants >> s.minLiberties >> s.libertyLimit;
    for (int r = 1; r <= 5; ++r) {
      std::istringstream row(lines[l + r]);
      // Takes the first word of the row, so anything written after the five cells is left out.
      row >> word;
      s.drawing += word;
    }
    shapes.push_back(s);
  }
  return shapes;
}

TEST(PatternFileTest, CompiledSourcesReadBackRecordForRecord) {
  TempDir dir;
  std::string errors;
  ASSERT_EQ(RunCompiler(TestSources(), dir.path() / kPatternFileName, errors), 0) << errors;
  EXPECT_EQ(errors, "");
  Engine e;
  ASSERT_EQ(LoadPatterns(e, dir.dir()), PatternLoadResult::kLoaded);
  const PatternLists& p = e.patterns;

  // The leading records and the markers are plain text.
  const std::string bytes = ReadText(dir.path() / kPatternFileName);
  // The compiler must write whole records, including the zeros after the last text.
  ASSERT_EQ(bytes.size() % kPatternRecordBytes, 0u);
  // The leading byte is the length: \x14 is 20, the characters of the text, and with the byte
  // itself that makes 21.
  EXPECT_EQ(bytes.substr(0, 21), "\x14PEBBLIX PATTERN DATA");
  EXPECT_EQ(bytes.substr(kPatternRecordBytes, 10), "\x09VERSION 1");
  EXPECT_NE(bytes.find("\x10-- SHAPES CORNER"), std::string::npos);
  EXPECT_NE(bytes.find("\x0e-- SHAPES EDGE"), std::string::npos);
  EXPECT_NE(bytes.find("\x10-- SHAPES MIDDLE"), std::string::npos);

  // Joseki: side, area and one character per move, blanks for "--".
  const std::vector<std::string> joseki = SourceLines(kTestSources / "joseki.txt");
  ASSERT_EQ(p.JosekiList.size(), joseki.size());
  // Lines by class digit; class 0 names no area.
  const int areas[5] = {0, 6, 9, 12, 15};
  for (size_t n = 0; n < joseki.size(); ++n) {
    SCOPED_TRACE(joseki[n]);
    const JosekiRecord& r = p.JosekiList[n];
    EXPECT_EQ(r.Side, joseki[n][0] - '0');
    EXPECT_EQ(r.AreaWidth, areas[joseki[n][1] - '0']);
    EXPECT_EQ(r.AreaHeight, areas[joseki[n][2] - '0']);
    EXPECT_EQ(r.JosekiNumber, static_cast<int>(n + 1));
    // The moves stand between the three digits with their blank and the bar before the name.
    std::istringstream moves(joseki[n].substr(4, joseki[n].find('|') - 4));
    std::vector<int> want;
    std::string pair;
    while (moves >> pair) {
      // The column letter comes first and the row letter second. "CD" gives 15 * 3 + 3 + 32 = 80.
      want.push_back(pair == "--" ? 32 : 15 * (pair[1] - 'A') + (pair[0] - 'A' + 1) + 32);
    }
    EXPECT_EQ(Codes(r.Moves), want);
  }
  // "MO" in the 15-line area is the highest code a move can have.
  EXPECT_EQ(Codes(p.JosekiList[3].Moves)[1], 255);

  // Shapes: every record and every orientation.
  const auto checkTwoSided = [](const std::vector<CornerShapeRecord>& list,
                                const std::vector<SourceShape>& shapes, bool edge) {
    size_t at = 0;
    for (size_t n = 0; n < shapes.size(); ++n) {
      const SourceShape& s = shapes[n];
      // A corner or edge record covers four orientations, so variants 4 make one record and 8 make
      // two.
      const int records = s.variants / 4;
      ExpectTwoSided(list, at, records, s.drawing, edge);
      // The bounds are checked again because a list that is too short ends ExpectTwoSided but not
      // this loop.
      for (int r = 0; r < records && at + r < list.size(); ++r) {
        EXPECT_EQ(list[at + r].Value, s.value);
        EXPECT_EQ(list[at + r].MinLiberties, s.minLiberties);
        EXPECT_EQ(list[at + r].LibertyLimit, s.libertyLimit);
        EXPECT_EQ(list[at + r].ShapeNumber, static_cast<int>(n + 1));
      }
      at += records;
    }
    // Shows that nothing follows the records of the last shape.
    EXPECT_EQ(list.size(), at);
  };
  checkTwoSided(p.CornerShapeList, SourceShapes(kTestSources / "corner_shapes.txt"), false);
  checkTwoSided(p.EdgeShapeList, SourceShapes(kTestSources / "edge_shapes.txt"), true);
  size_t at = 0;
  const std::vector<SourceShape> middle = SourceShapes(kTestSources / "middle_shapes.txt");
  for (size_t n = 0; n < middle.size(); ++n) {
    // Middle records hold one orientation each, so the variants are the record count without
    // dividing.
    ExpectMiddle(p.MiddleShapeList, at, middle[n].variants, middle[n].drawing);
    for (int r = 0; r < middle[n].variants && at + r < p.MiddleShapeList.size(); ++r) {
      EXPECT_EQ(p.MiddleShapeList[at + r].Value, middle[n].value);
      EXPECT_EQ(p.MiddleShapeList[at + r].ShapeNumber, static_cast<int>(n + 1));
    }
    at += middle[n].variants;
  }
  EXPECT_EQ(p.MiddleShapeList.size(), at);
  ASSERT_FALSE(p.MiddleShapeList.empty());
  // 65 is the highest value the number can carry. With 4 variants it begins 65400, within the
  // limit of 65535, while 8 variants would make 65800.
  EXPECT_EQ(p.MiddleShapeList.back().Value, 65);
}

// Where a mirror image takes the drawing's cell at row i, column j.
using Mirror = std::pair<int, int> (*)(int i, int j);
// The replacement of j by 4 - j that turns the first four records of MiddleOffsets into the second
// four.
std::pair<int, int> LeftRight(int i, int j) {
  return {i, 4 - j};
}
// An edge drawing has its left column on the edge, so turning the rows over reflects it along that
// edge.
std::pair<int, int> UpDown(int i, int j) {
  return {4 - i, j};
}
// The swap of i and j that separates record 1 from record 0 in CornerOffsets.
std::pair<int, int> Diagonal(int i, int j) {
  return {j, i};
}

// The drawing (row by row) is its own mirror image.
bool SymmetricUnder(const std::string& drawing, Mirror mirror) {
  // The mirrors are their own inverse, so each pair of cells is compared twice. A cell on the
  // mirror line is compared with itself.
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      const auto [mi, mj] = mirror(i, j);
      if (drawing[i * 5 + j] != drawing[mi * 5 + mj]) return false;
    }
  }
  return true;
}

// The shipped shapes count each look of a drawing once where the variants
// allow it: 4 variants exactly when the drawing is its own mirror image in
// the line the second four reflect in (middle shapes left-right, edge shapes
// along the edge, corner shapes in the diagonal), 8 otherwise. A middle
// drawing that is its own up-down mirror image would match twice with 8; it
// is drawn turned a quarter instead. And no shape has value 0.
TEST(PatternFileTest, ShippedShapesDeclareEachLookOnce) {
  // Three steps up from this file, through engine and tests, to the top folder of the project.
  const fs::path shipped =
      fs::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "patterns";
  const std::pair<const char*, Mirror> sections[] = {{"middle_shapes.txt", LeftRight},
                                                     {"edge_shapes.txt", UpDown},
                                                     {"corner_shapes.txt", Diagonal}};
  for (const auto& [file, mirror] : sections) {
    const std::vector<SourceShape> shapes = SourceShapes(shipped / file);
    // A file that is not found reads as empty text and would give no shapes. Without this check
    // the loop below would then pass without testing anything.
    EXPECT_GT(shapes.size(), 10u) << file;
    for (size_t n = 0; n < shapes.size(); ++n) {
      const SourceShape& s = shapes[n];
      SCOPED_TRACE(std::string(file) + " shape " + std::to_string(n + 1) + " " + s.drawing);
      EXPECT_GT(s.value, 0);
      EXPECT_EQ(s.variants, SymmetricUnder(s.drawing, mirror) ? 4 : 8);
      // With 4 - i in place of i, middle record 1 becomes 5, 2 becomes 6, 3 becomes 4 and 7
      // becomes 8. Such a drawing would give equal pairs, and 3 and 4 even lie both in the first
      // four, so fewer variants would not help. Turned a quarter, it is left-right symmetric and
      // needs 4.
      if (mirror == LeftRight && s.variants == 8) {
        EXPECT_FALSE(SymmetricUnder(s.drawing, UpDown));
      }
    }
  }
}

TEST(PatternFileTest, CompilerRejectsBrokenSourcesWithFileAndLine) {
  struct Case {
    int source;  // index into kSourceNames
    std::string text;
    int line;
    const char* message;
  };
  const std::string ok = "shape 10 4 0 0 | ok\n";
  // Colours alternate and "--" uses up a turn. In the ko case moves 1, 3 and 5 surround BB, and
  // moves 2, 4 and 6 stand around BC. Move 8 enters BB, move 9 at BC captures it and keeps BB as
  // its one liberty, and move 10 would take back at once. In the suicide case the pass gives BA
  // and AB to one side, so AA has no liberty for the other.
  const Case cases[] = {
      {0, "# header\n311 DD CF -- FC\n", 2, "a joseki line ends in \"| <name>\""},
      {0, "311 DD | ok\n\n311 DD GA | too wide\n", 3, "move 2 (GA) lies outside the 6 x 6 area"},
      {0, "311 DD CC DD | again\n", 1, "move 3 (DD) is on an occupied point"},
      {0, "311 BA -- AB AA | into the corner\n", 1, "move 4 (AA) is suicide"},
      {0, "311 BA AC AB CC CB BD -- BB BC BB | ko\n", 1, "move 10 (BB) retakes a ko at once"},
      {0, "411 DD | side 4\n", 1, "the line starts with SWE"},
      {0, "311 -- DD | elsewhere first\n", 1, "the joseki starts with a move elsewhere"},
      {0, "144 DD NO | past the code range\n", 1, "move 2 (NO): row 15 holds columns A ... M"},
      {1, ok + "H----\n-----\n--H--\n-----\n-----\n", 1, "the shape has 2 \"H\" cells"},
      {2, ok + ".X...\nHW-..\n.O...\n.....\n.....\n", 1,
       "a W, Y, N or P cell needs a liberty limit above 0"},
      {2, ok + ".....\n..H..\n.....\n.....\n.....\n", 1, "the shape has no stone cell"},
      {3, "shape 10 5 0 0 | five\n.X...\n.H...\n.....\n.....\n.....\n", 1,
       "expected \"shape <value 1 ... 65>"},
      // A shape of value 0 would name itself as the reason of moves it never valued.
      {3,
       "shape 12 8 2 0 | fine\n.X...\n.H...\n.....\n.....\n.....\n\nshape 0 8 2 0 | "
       "nothing\n.X...\n.H...\n.....\n.....\n.....\n",
       8, "the shape's value is 0"},
      {2, "shape 0 4 2 0 | nothing\n.X...\n.H...\n.....\n.....\n.....\n", 1,
       "the shape's value is 0"},
      {3, "shape 65 8 0 0 | too big\n.X...\n.H...\n.....\n.....\n.....\n", 1,
       "the shape number 65800 exceeds 65535"},
      {3, "shape 10 4 0 0 | four rows\n.X...\n.H...\n.....\n.....\n\n", 6, "expected row 5"},
      {3, "shape 10 4 0 0\n.X...\n.H...\n.....\n.....\n.....\n", 1, "the shape needs a comment"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TempDir dir;
    std::vector<fs::path> sources = TestSources();
    // The other three sources stay the valid test files, so the error can come from the replaced
    // one alone.
    sources[c.source] = dir.path() / kSourceNames[c.source];
    WriteText(sources[c.source], c.text);
    std::string errors;
    const fs::path output = dir.path() / kPatternFileName;
    EXPECT_EQ(RunCompiler(sources, output, errors), 1);
    const std::string where = sources[c.source].string() + ":" + std::to_string(c.line) + ": ";
    // Path, line and message are searched as one piece, so a right message at a wrong line fails
    // too.
    EXPECT_NE(errors.find(where + c.message), std::string::npos) << errors;
    // A rejected source must leave no output, not even a partly written file that a loader could
    // pick up.
    EXPECT_FALSE(fs::exists(output));
  }
}

}  // namespace
}  // namespace pebblix
