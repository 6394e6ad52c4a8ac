/*
 * Replaces a set of files in a folder and rolls back when a move fails. WriteFileSet makes the
 * folder, checks the targets, then drives one Staging object in a fixed order: Make, Write for
 * each file, MoveIn. Staged files and links to the old ones share a temporary subfolder, which the
 * Staging destructor removes on success and failure alike. Errors travel as strings, empty meaning
 * success.
 */
#include "tools/tables/staged_output.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/system/files.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int code) {
  return std::error_code(code, std::generic_category()).message();
}

// What lies at `path` without following a link: 0 for nothing, else the st_mode type bits.
mode_t TypeAt(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & S_IFMT;
}

// A target must be missing, a regular file or a symlink (which is replaced, not followed).
std::string CheckTargets(const fs::path& out, const std::vector<StagedFile>& files) {
  for (const auto& file : files) {
    const mode_t type = TypeAt(out / file.name);
    if (type != 0 && type != S_IFREG && type != S_IFLNK)
      return (out / file.name).string() + ": cannot replace: not a regular file";
  }
  return {};
}

class Staging {
 public:
  explicit Staging(const fs::path& out) : out_(out) {}
  ~Staging() {
    std::error_code ignored;
    // folder_ stays empty until mkdtemp succeeds, so a failed Make leaves nothing to remove. The
    // error_code overload keeps a filesystem error from being thrown out of the destructor.
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }

  std::string Make() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and the
    // final name is known only after the call.
    std::string name = (out_ / ".tables-staging-XXXXXX").string();
    if (!::mkdtemp(name.data()))
      return out_.string() + ": cannot make a staging folder: " + ErrnoText(errno);
    folder_ = name;
    if (::mkdir((folder_ / "old").c_str(), 0700) != 0)
      return folder_.string() + ": cannot make a folder: " + ErrnoText(errno);
    return {};
  }

  std::string Write(const StagedFile& file) {
    const engine::Status written =
        engine::Files::WriteAtomically((folder_ / file.name).string(), file.bytes);
    return written.ok() ? std::string() : (folder_ / file.name).string() + ": " + written.error();
  }

  // Moves the new files in, keeping each old one (a hard link of the name itself) to put back.
  std::string MoveIn(const std::vector<StagedFile>& files) {
    for (std::size_t i = 0; i < files.size(); ++i) {
      const fs::path target = out_ / files[i].name;
      const bool hadOld = TypeAt(target) != 0;
      // The link has to exist before the rename below, which takes the old content's only known
      // name away. On failure target i is still untouched, so only the i targets before it are put
      // back.
      if (hadOld && ::link(target.c_str(), (folder_ / "old" / files[i].name).c_str()) != 0)
        return PutBack(files, i, target.string() + ": cannot keep the old file: " +
                                     ErrnoText(errno));
      hadOld_.push_back(hadOld);
      // The count i + 1 includes the target that failed. If the second of two renames fails (i =
      // 1), PutBack gets 2: the first target is restored, and the second is renamed over by a hard
      // link to the same file, which changes nothing.
      if (::rename((folder_ / files[i].name).c_str(), target.c_str()) != 0)
        return PutBack(files, i + 1, target.string() + ": cannot replace: " + ErrnoText(errno));
    }
    engine::Files::SyncFolder(out_.string());
    return {};
  }

 private:
  // Restores the first `count` targets as they were and returns `fault`.
  std::string PutBack(const std::vector<StagedFile>& files, std::size_t count,
                      const std::string& fault) {
    for (std::size_t i = 0; i < count && i < hadOld_.size(); ++i) {
      const fs::path target = out_ / files[i].name;
      if (hadOld_[i])
        ::rename((folder_ / "old" / files[i].name).c_str(), target.c_str());
      else
        ::unlink(target.c_str());
    }
    return fault;
  }

  fs::path out_;
  fs::path folder_;
  // Runs parallel to the file list: entry i says whether target i existed before its move, and so
  // whether PutBack renames the old file back or unlinks the new one.
  std::vector<bool> hadOld_;
};

}  // namespace

std::string WriteFileSet(const fs::path& out, const std::vector<StagedFile>& files) {
  std::error_code ec;
  fs::create_directories(out, ec);
  // The folder's state decides, not the code from create_directories. is_directory follows links,
  // so an output path that is itself a symlink to a folder is accepted.
  if (TypeAt(out) != S_IFDIR && !fs::is_directory(out, ec))
    return out.string() + ": cannot create the folder";
  if (auto fault = CheckTargets(out, files); !fault.empty()) return fault;
  Staging staging(out);
  if (auto fault = staging.Make(); !fault.empty()) return fault;
  for (const auto& file : files)
    if (auto fault = staging.Write(file); !fault.empty()) return fault;
  return staging.MoveIn(files);
}

}  // namespace tools
