// The command sequences Kigo sends, recorded from real Kigo sessions with
// pebblix-gtp as its engine (tests/gtp/kigo/*.txt), replayed with every
// answer checked byte for byte: a handicap game with take backs and passes
// to Finish Game and Save, Load of that game, and a game of the computer
// against itself. Regenerate the answers on purpose with
// PEBBLIX_UPDATE_GOLDEN=1 (the commands stay as Kigo sent them).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "gtp/gtp_engine.h"

namespace pebblix {
namespace {

const std::filesystem::path kKigoDir = std::filesystem::path(PEBBLIX_GTP_TEST_DIR) / "kigo";

struct Exchange {
  std::string command;
  std::string answer;  // without the empty line that ends it
};

struct Recording {
  std::vector<std::string> header;
  std::vector<Exchange> exchanges;
};

Recording ReadRecording(const std::filesystem::path& file) {
  Recording r;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("# ", 0) == 0 || line == "#") {
      r.header.push_back(line);
    } else if (line.rfind("> ", 0) == 0) {
      r.exchanges.push_back({line.substr(2), ""});
    } else if (line.rfind("< ", 0) == 0 && !r.exchanges.empty()) {
      std::string& answer = r.exchanges.back().answer;
      answer += (answer.empty() ? "" : "\n") + line.substr(2);
    }
  }
  return r;
}

void WriteRecording(const std::filesystem::path& file, const Recording& r) {
  std::ofstream out(file, std::ios::trunc);
  for (const auto& line : r.header) out << line << '\n';
  for (const auto& [command, answer] : r.exchanges) {
    out << "> " << command << '\n';
    std::istringstream lines(answer);
    for (std::string line; std::getline(lines, line);) out << "< " << line << '\n';
  }
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class KigoReplay : public ::testing::TestWithParam<const char*> {};

TEST_P(KigoReplay, EveryAnswerIsAsRecorded) {
  const std::filesystem::path file = kKigoDir / (std::string(GetParam()) + ".txt");
  Recording recording = ReadRecording(file);
  ASSERT_FALSE(recording.exchanges.empty()) << file;
  // The saved game Kigo loads, in a folder of this test's own.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("pebblix_kigo_replay_" + std::to_string(::getpid())) / GetParam();
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(kKigoDir / "handicap_game.sgf", dir / "handicap_game.sgf",
                             std::filesystem::copy_options::overwrite_existing);

  GtpOptions options;
  options.fixedSeed = true;
  options.seed = 7;
  GtpEngine gtp(options);
  const bool update = std::getenv("PEBBLIX_UPDATE_GOLDEN") != nullptr;
  int failures = 0;
  for (Exchange& x : recording.exchanges) {
    const std::string command = Replace(x.command, "@DIR@", dir.string());
    const std::string response = gtp.HandleLine(command);
    ASSERT_GE(response.size(), 2u) << command;
    const std::string answer = response.substr(0, response.size() - 2);
    EXPECT_EQ(response.substr(response.size() - 2), "\n\n") << command;
    if (update) {
      x.answer = answer;
    } else if (answer != x.answer && ++failures <= 5) {
      ADD_FAILURE() << GetParam() << ": \"" << command << "\" answered\n"
                    << answer << "\ninstead of\n"
                    << x.answer;
    }
    // Kigo's Finish Game shows estimate_score; final_score must agree.
    if (command == "estimate_score") {
      const std::string score = gtp.HandleLine("final_score");
      const std::string headline = score.substr(2, score.size() - 4);
      EXPECT_NE(headline, "0");
      EXPECT_EQ(answer.substr(2, headline.size() + 1), headline + " ") << answer;
    }
    if (gtp.QuitRequested()) break;
  }
  if (update) WriteRecording(file, recording);
  EXPECT_EQ(failures, 0) << failures << " answers differ in " << file;
  // Kigo's Save wrote the game it loads in load_game: the same file but the date.
  if (std::string(GetParam()) == "handicap_game") {
    const std::regex date("DT\\[[^\\]]*\\]");
    EXPECT_EQ(std::regex_replace(ReadText(dir / "handicap_game.sgf"), date, "DT[]"),
              std::regex_replace(ReadText(kKigoDir / "handicap_game.sgf"), date, "DT[]"));
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, KigoReplay,
                         ::testing::Values("handicap_game", "load_game", "computer_game"));

}  // namespace
}  // namespace pebblix
