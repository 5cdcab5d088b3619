// Running the real pebblix-gtp for the tests: a whole input script through
// the program with its exact output, and the responses split apart.
#pragma once

#include <string>
#include <vector>

namespace pebblix::testing {

struct Transcript {
  std::string output;   // everything the program wrote to standard output
  int exitStatus = -1;  // its exit status, -1 when it did not exit normally
};

// Feeds `input` to the program (started with `arguments`) and waits for its end.
Transcript RunProgram(const std::string& program, const std::string& input,
                      const std::string& arguments = "");

// The responses of a GTP output, each without the empty line that ends it.
std::vector<std::string> SplitResponses(const std::string& output);

}  // namespace pebblix::testing
