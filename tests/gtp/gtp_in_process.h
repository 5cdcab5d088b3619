// The GTP engine driven in the test process: answers without their framing,
// a run of commands that must all succeed, and a scratch folder per test
// process.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gtp/gtp_engine.h"

namespace pebblix::testing {

// The text of a response without "= " and the empty line; "?" answers keep their mark.
inline std::string Answer(GtpEngine& gtp, const std::string& command) {
  const std::string r = gtp.HandleLine(command);
  if (r.size() < 4) return r;
  return r[0] == '?' ? "? " + r.substr(2, r.size() - 4) : r.substr(2, r.size() - 4);
}

// Sends every command; each must succeed.
inline void Play(GtpEngine& gtp, const std::vector<std::string>& commands) {
  for (const auto& c : commands) ASSERT_EQ(gtp.HandleLine(c)[0], '=') << c;
}

// `name` in a scratch folder of this test process (folder `prefix`_PID), so
// that tests run side by side never touch each other's files.
inline std::filesystem::path ScratchFile(const std::string& prefix, const std::string& name) {
  const auto dir =
      std::filesystem::temp_directory_path() / (prefix + "_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir / name;
}

}  // namespace pebblix::testing
