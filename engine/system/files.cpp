/*
 * Carries out file work through POSIX calls and std::filesystem, turning errno into text or an
 * empty result for the caller. Paths are screened before any system call sees them. Whole-file
 * writes fill a temporary file beside the target and rename it into place, while FileWriter
 * renames its empty file first and streams into it afterwards. Calls that change a file finish by
 * telling the one process-wide listener, and only after the change has succeeded.
 */
#include "engine/system/files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A view can hold a NUL, but c_str() callers stop at the first one, so a name of "a", NUL, "b"
// would reach the system as plain "a".
bool UsablePath(std::string_view path) {
  return !path.empty() && path.find('\0') == std::string_view::npos;
}

// Going through char8_t makes the path constructor read the bytes as UTF-8 on every platform,
// instead of in the native narrow encoding. FromPath is the inverse.
fs::path ToPath(std::string_view path) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
}

std::string FromPath(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

std::string ErrnoText(int code) {
  return std::error_code(code, std::generic_category()).message();
}

// Writes every byte, retrying short writes and interruptions.
bool WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// A new, empty, exclusively created file beside `target` (mkstemp never follows a link);
// -1 with errno set when none can be made. `temp` receives its name.
int MakeTemporaryBeside(const std::string& target, std::string& temp) {
  const fs::path path = ToPath(target);
  // The name must end in six X's, which mkstemp overwrites in place, so `temp` holds the real name
  // afterwards. For "saves/a.json" the pattern is "saves/.a.json.tmp-XXXXXX". Sharing the target's
  // folder keeps the later rename within one file system, where it can replace the target in one
  // step.
  temp = FromPath(path.parent_path() / ("." + FromPath(path.filename()) + ".tmp-XXXXXX"));
  return ::mkstemp(temp.data());
}

// Built on first use, so it is ready whatever the order of static initialisation. No lock guards
// it, so the listener must be set before other threads change files.
std::function<void(std::string_view)>& ChangeListener() {
  static std::function<void(std::string_view)> listener;
  return listener;
}

// Tells the listener that a file in the folder of `path` changed.
void TellChanged(std::string_view path) {
  if (const auto& listener = ChangeListener()) {
    // The listener gets a view into this local string, valid only during the call; it must copy
    // what it wants to keep. A bare name such as "a.json" has an empty folder part and is reported
    // as ".".
    const std::string folder = Files::FolderOf(path);
    listener(folder.empty() ? std::string_view(".") : std::string_view(folder));
  }
}

FileKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Folder;
  // Reached only with a mode from lstat; stat would already have followed the link.
  if (S_ISLNK(mode)) return FileKind::Symlink;
  return FileKind::Other;
}

}  // namespace

FileKind Files::KindOf(std::string_view path) {
  if (!UsablePath(path)) return FileKind::None;
  struct stat info {};
  // Any lstat failure gives None, a folder that may not be searched as well as a missing name.
  if (::lstat(std::string(path).c_str(), &info) != 0) return FileKind::None;
  return KindOfMode(info.st_mode);
}

bool Files::IsRegularFile(std::string_view path) {
  if (!UsablePath(path)) return false;
  std::error_code ec;
  return fs::is_regular_file(ToPath(path), ec);
}

std::optional<std::int64_t> Files::Size(std::string_view path) {
  if (!IsRegularFile(path)) return std::nullopt;
  // The file can vanish between the check and this query, so the second call needs its own error
  // test.
  std::error_code ec;
  const auto size = fs::file_size(ToPath(path), ec);
  if (ec) return std::nullopt;
  return static_cast<std::int64_t>(size);
}

Result<std::string> Files::Read(std::string_view path) {
  if (!UsablePath(path)) return Fail("not a file name");
  struct stat info {};
  if (::stat(std::string(path).c_str(), &info) != 0) return Fail(ErrnoText(errno));
  // Checked before opening because fopen on a pipe would block until some writer appears.
  if (!S_ISREG(info.st_mode)) return Fail("not a regular file");
  std::FILE* file = std::fopen(std::string(path).c_str(), "rb");
  if (!file) return Fail(ErrnoText(errno));
  // Read to the end rather than trusting the size: some regular files (under /proc) report none.
  std::string bytes;
  char chunk[8192];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  // errno is saved here because fclose may overwrite it.
  const int readError = std::ferror(file) != 0 ? errno : 0;
  std::fclose(file);
  if (readError != 0) return Fail(ErrnoText(readError));
  return bytes;
}

BoundedRead Files::ReadAtMost(std::string_view path, std::int64_t maxBytes) {
  BoundedRead result;
  if (!UsablePath(path)) return result;
  std::error_code ec;
  // The error code is dropped on purpose: a missing path counts as no folder here, and fopen then
  // fails on it.
  if (fs::is_directory(ToPath(path), ec)) return result;
  std::FILE* file = std::fopen(std::string(path).c_str(), "rb");
  if (!file) return result;
  std::string bytes;
  char chunk[8192];
  std::size_t got = 0;
  // The limit is tested before each fread, so even an endless device is read at most one chunk
  // past it. With maxBytes 10000, the first full chunk (8192) passes and a second full one (16384)
  // sets tooLarge. Exactly maxBytes is still accepted.
  while (!result.tooLarge && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.append(chunk, got);
    result.tooLarge = static_cast<std::int64_t>(bytes.size()) > maxBytes;
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  // A read error leaves both members at their defaults, so partial contents are never handed out.
  if (!failed && !result.tooLarge) result.bytes = std::move(bytes);
  return result;
}

Result<std::optional<std::string>> Files::ReadIfPresent(std::string_view path,
                                                        std::int64_t maxBytes) {
  if (!UsablePath(path)) return Fail("not a file name");
  struct stat info {};
  if (::stat(std::string(path).c_str(), &info) != 0) {
    // Only ENOENT counts as absent. Other failures, such as a plain file standing where a parent
    // folder is needed, stay errors.
    if (errno == ENOENT) return std::optional<std::string>();
    return Fail("cannot inspect: " + ErrnoText(errno));
  }
  if (!S_ISREG(info.st_mode)) return Fail("not a regular file");
  // Refuses by the reported size before any memory is spent. The check after Read also covers
  // files that report a size of zero but have contents.
  if (info.st_size > maxBytes) return Fail("too large (" + std::to_string(info.st_size) + " bytes)");
  Result<std::string> bytes = Read(path);
  if (!bytes) return Fail("cannot read: " + bytes.error());
  if (static_cast<std::int64_t>(bytes->size()) > maxBytes)  // it grew while being read
    return Fail("too large (" + std::to_string(bytes->size()) + " bytes)");
  return std::optional<std::string>(std::move(bytes).value());
}

Result<std::vector<FolderEntry>> Files::List(std::string_view folder) {
  if (!UsablePath(folder)) return Fail("not a folder name");
  const std::string base(folder);
  DIR* dir = ::opendir(base.c_str());
  if (!dir) return Fail(ErrnoText(errno));
  std::vector<FolderEntry> entries;
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back({std::string(name), KindOf(Join(base, name))});
  }
  const int error = errno;
  ::closedir(dir);
  if (error != 0) return Fail(ErrnoText(error));
  // readdir promises no order. The comparison is by bytes, so "B" comes before "a".
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return entries;
}

bool Files::Remove(std::string_view path) {
  // KindOf does not follow links, so folders, symlinks and devices are turned away before unlink.
  if (KindOf(path) != FileKind::Regular) return false;
  if (::unlink(std::string(path).c_str()) != 0) return false;
  TellChanged(path);
  return true;
}

bool Files::CreateFolders(std::string_view path) {
  if (!UsablePath(path)) return false;
  std::error_code ec;
  fs::create_directories(ToPath(path), ec);
  // create_directories returns false for a folder that was already there, so the answer comes from
  // looking again.
  return fs::is_directory(ToPath(path), ec);
}

std::string Files::Join(std::string_view folder, std::string_view name) {
  // The path operator adds a separator only where one is needed: "a" and "a/" both join with "b"
  // to "a/b". An absolute `name` replaces `folder` altogether.
  return FromPath(ToPath(folder) / ToPath(name));
}

std::string Files::FolderOf(std::string_view path) {
  // Works on the text alone, without touching the disk: "saves/a.json" gives "saves".
  return FromPath(ToPath(path).parent_path());
}

Status Files::WriteAtomically(std::string_view path, std::string_view bytes) {
  if (!UsablePath(path)) return Fail("not a file name");
  const std::string target(path);
  const std::string folder = FolderOf(target);
  if (!folder.empty() && !CreateFolders(folder)) return Fail("cannot create the folder " + folder);
  std::string temp;
  int fd = MakeTemporaryBeside(target, temp);
  if (fd < 0) return Fail("cannot create a temporary file: " + ErrnoText(errno));
  // Holds the first failure. Later steps run only while it is empty, except close, which must run
  // regardless to release the descriptor.
  std::string fault;
  if (!WriteAll(fd, bytes)) fault = "cannot write: " + ErrnoText(errno);
  // Must come before the rename; otherwise a crash could leave the new name on disk without its
  // contents.
  if (fault.empty() && ::fsync(fd) != 0) fault = "cannot flush to disk: " + ErrnoText(errno);
  if (::close(fd) != 0 && fault.empty()) fault = "cannot close: " + ErrnoText(errno);
  if (fault.empty() && ::rename(temp.c_str(), target.c_str()) != 0)
    fault = "cannot replace the file: " + ErrnoText(errno);
  if (!fault.empty()) {
    ::unlink(temp.c_str());
    return Fail(std::move(fault));
  }
  // The rename is an entry in the folder, so the folder needs its own fsync to make it durable.
  SyncFolder(folder.empty() ? "." : folder);
  TellChanged(target);
  return Ok();
}

Status Files::Append(std::string_view path, std::string_view bytes) {
  if (!UsablePath(path)) return Fail("not a file name");
  // O_APPEND places each write at the current end of the file, even when another process has
  // appended meanwhile. O_NOFOLLOW guards the last part of the path only.
  int fd = ::open(std::string(path).c_str(),
                  O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(errno == ELOOP ? "it is a symlink" : "cannot open: " + ErrnoText(errno));
  std::string fault;
  struct stat info {};
  // Asks the open descriptor rather than the path, so the file checked is the file written.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) fault = "not a regular file";
  if (fault.empty() && !WriteAll(fd, bytes)) fault = "cannot write: " + ErrnoText(errno);
  if (::close(fd) != 0 && fault.empty()) fault = "cannot close: " + ErrnoText(errno);
  if (!fault.empty()) return Fail(std::move(fault));
  TellChanged(path);
  return Ok();
}

bool Files::Rename(std::string_view from, std::string_view to) {
  if (!UsablePath(from) || !UsablePath(to)) return false;
  if (::rename(std::string(from).c_str(), std::string(to).c_str()) != 0) return false;
  TellChanged(to);
  // A move within one folder is told once; from "a/x" to "b/x" it is told for "b", then for "a".
  if (FolderOf(from) != FolderOf(to)) TellChanged(from);
  return true;
}

Result<bool> Files::MoveWithoutReplacing(std::string_view from, std::string_view to) {
  if (!UsablePath(from) || !UsablePath(to)) return Fail("not a file name");
  const std::string source(from), target(to);
  // link gives the file a second name and fails if the target exists, in one indivisible step.
  // Dropping the old name then completes the move.
  if (::link(source.c_str(), target.c_str()) == 0) {
    ::unlink(source.c_str());
  } else if (errno == EEXIST) {
    return false;
  } else if (KindOf(target) != FileKind::None) {
    return false;  // no hard links here: the look stands in for link's refusal
  } else if (::rename(source.c_str(), target.c_str()) != 0) {
    // errno comes from rename here; link's own error is not reported, since the look in between
    // may have overwritten it.
    return Fail(ErrnoText(errno));
  }
  TellChanged(target);
  if (FolderOf(from) != FolderOf(to)) TellChanged(from);
  return true;
}

std::optional<std::int64_t> Files::SizeNoFollow(std::string_view path) {
  if (!UsablePath(path)) return std::nullopt;
  struct stat info {};
  if (::lstat(std::string(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return std::nullopt;
  return static_cast<std::int64_t>(info.st_size);
}

void Files::SetChangeListener(std::function<void(std::string_view folder)> listener) {
  // An empty function turns reporting off, because TellChanged tests it before calling.
  ChangeListener() = std::move(listener);
}

void Files::SyncFolder(std::string_view folder) {
  if (!UsablePath(folder)) return;
  int fd = ::open(std::string(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

Result<std::unique_ptr<FileWriter>> FileWriter::Open(std::string_view path) {
  if (!UsablePath(path)) return Fail("not a file name");
  const std::string target(path);
  std::string temp;
  int fd = MakeTemporaryBeside(target, temp);
  if (fd < 0) return Fail(ErrnoText(errno));
  // mkstemp makes the file readable by its owner only, so the mode is widened before the file
  // appears under its final name.
  if (::fchmod(fd, 0644) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return Fail(ErrnoText(error));
  }
  std::FILE* file = ::fdopen(fd, "wb");
  // The temporary name is already gone after the rename, so only the descriptor is left to
  // release.
  if (!file) {
    const int error = errno;
    ::close(fd);
    return Fail(ErrnoText(error));
  }
  TellChanged(target);
  // The constructor is private, which rules out make_unique. The stream owns the descriptor from
  // fdopen on, and the writer owns the stream.
  return std::unique_ptr<FileWriter>(new FileWriter(file));
}

FileWriter::~FileWriter() {
  Close();
}

void FileWriter::Write(std::string_view bytes) {
  if (!file_) return;
  std::fwrite(bytes.data(), 1, bytes.size(), file_);
  // Hands the bytes to the system, so they survive a crash of the process; unlike fsync, it does
  // not force them to disk.
  std::fflush(file_);
}

void FileWriter::Close() {
  if (!file_) return;
  std::fclose(file_);
  // The null marks the writer closed, so the destructor can call Close again without a second
  // fclose.
  file_ = nullptr;
}

}  // namespace engine
