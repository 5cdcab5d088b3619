// Where the program's data files are found.
#pragma once

#include <string>

namespace pebblix {

// The path of the data file `name` that exists, or an empty text when none
// does. With a configured directory only that directory is looked at (a
// separator is added when the directory lacks one); otherwise the current
// directory, then share/pebblix/ beside the program's folder, then the
// program's own folder.
std::string FindDataFile(const std::string& name, const std::string& configuredDir);

}  // namespace pebblix
