// Every saved input of the fuzz targets, fed to the same entries without
// libFuzzer: the inputs that once crashed or broke a check (regressions/)
// and the seed files (corpus/).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_entries.h"

namespace pebblix::fuzz {
namespace {

namespace fs = std::filesystem;

using Entry = std::string (*)(std::string_view);

struct Target {
  const char* name;
  Entry entry;
};

// Test listings name a target by its folder.
void PrintTo(const Target& t, std::ostream* os) {
  *os << t.name;
}

const Target kTargets[] = {
    {"gam", GameFileInput},
    {"sgf", SgfInput},
    {"patterns", PatternFileInput},
    {"gtp", GtpInput},
};

// The files of folder/target, sorted by name; none when the folder is missing.
std::vector<fs::path> InputFiles(const std::string& folder, const std::string& target) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry :
       fs::directory_iterator(fs::path(PEBBLIX_FUZZ_DIR) / folder / target, ec)) {
    if (entry.is_regular_file() && entry.path().filename().string().front() != '.') {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FuzzInputsTest : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzInputsTest, SavedInputsPassTheChecks) {
  const Target& t = GetParam();
  for (const char* folder : {"regressions", "corpus"}) {
    for (const fs::path& file : InputFiles(folder, t.name)) {
      SCOPED_TRACE(file.string());
      EXPECT_EQ(t.entry(ReadAll(file)), "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputsTest, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

// The corpus of every target has seeds, so that a fuzz run starts from real files.
TEST(FuzzCorpusTest, EveryTargetHasSeeds) {
  for (const Target& t : kTargets) EXPECT_FALSE(InputFiles("corpus", t.name).empty()) << t.name;
}

}  // namespace
}  // namespace pebblix::fuzz
