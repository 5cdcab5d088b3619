// Writing a file whole or not at all, for the programs that keep a game in
// a file (pebblix-gtp's printsgf and review, pebblix-review's -o).
// Standard library and POSIX only.
#pragma once

#include <string>

namespace pebblix {

// Writes `text` to a temporary file beside `path` and renames it over
// `path` once it is complete, so that `path` is either as it was or the
// whole new text (a full disk or a kill leaves the old file whole). False,
// and no temporary file left, when anything fails.
bool WriteFileReplacing(const std::string& path, const std::string& text);

// Whether WriteFileReplacing can put a file at `path`: its folder is a
// folder we may write in and the path itself names no folder. Checked
// before a long piece of work whose only result is the file.
bool CanWriteAt(const std::string& path);

}  // namespace pebblix
