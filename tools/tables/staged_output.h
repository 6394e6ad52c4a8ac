#pragma once
// Writing a set of files into a folder as a whole: every file is written into a fresh staging
// folder inside the output folder, then moved in; when one cannot be moved in, the ones already
// moved are put back, so the folder holds the old set or the new one, never a mix. Nothing in
// the output folder is followed when it is a symlink: names there are only renamed over.
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct StagedFile {
  std::string name;  // a plain file name inside the output folder
  std::string bytes;
};

// Writes `files` into `out` (made when missing) as described above. Returns what failed, empty
// on success. O(total bytes) plus a few system calls a file.
std::string WriteFileSet(const std::filesystem::path& out, const std::vector<StagedFile>& files);

}  // namespace tools
