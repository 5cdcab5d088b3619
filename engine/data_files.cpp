#include "engine/data_files.h"

#include <filesystem>
#include <system_error>

namespace pebblix {

namespace {

namespace fs = std::filesystem;

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// The folder of the running program, empty when it cannot be told.
fs::path ProgramDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path();
}

}  // namespace

std::string FindDataFile(const std::string& name, const std::string& configuredDir) {
  if (!configuredDir.empty()) {
    // operator/ puts in the separator only where the directory lacks one.
    const fs::path p = fs::path(configuredDir) / name;
    return IsFile(p) ? p.string() : std::string();
  }
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  if (!ec && IsFile(cwd / name)) return (cwd / name).string();
  const fs::path dir = ProgramDir();
  if (dir.empty()) return {};
  const fs::path installed = (dir / ".." / "share" / "pebblix" / name).lexically_normal();
  if (IsFile(installed)) return installed.string();
  if (IsFile(dir / name)) return (dir / name).string();
  return {};
}

}  // namespace pebblix
