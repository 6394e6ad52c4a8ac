#pragma once
// The file system as game code may use it: whole files, sizes, removal, and a line writer.
// Paths are UTF-8 text; an empty path or one holding a NUL byte names no file. Every call is
// blocking I/O on the calling thread and reports failure in its result, never by throwing.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace engine {

// The most bytes an input file given from outside (a pointer script, a scene, a table source)
// may hold; a larger one is refused rather than read whole into memory.
constexpr std::int64_t kMaxInputFileBytes = std::int64_t{64} << 20;

// What ReadAtMost read: the bytes, or nothing with `tooLarge` telling a file over the limit from
// one that cannot be read.
struct BoundedRead {
  std::optional<std::string> bytes;
  bool tooLarge = false;
};

class Files {
 public:
  // True when `path` names an existing regular file. One stat.
  static bool IsRegularFile(std::string_view path);
  // The size in bytes of a regular file; nothing when there is none. One stat.
  static std::optional<std::int64_t> Size(std::string_view path);
  // The whole contents of a regular file, or why it cannot be read (the system's text, such as
  // "No such file or directory"). O(file size).
  static Result<std::string> Read(std::string_view path);
  // The contents of any readable file that is not a folder (devices and pipes too), read to its
  // end unless it passes `maxBytes`. O(min(size, maxBytes)).
  static BoundedRead ReadAtMost(std::string_view path, std::int64_t maxBytes);
  // Removes a regular file; false when there is none or it cannot be removed. One unlink.
  static bool Remove(std::string_view path);
  // Makes the folder and its missing parents; true when it exists afterwards.
  static bool CreateFolders(std::string_view path);
  // `folder` and `name` joined by one separator.
  static std::string Join(std::string_view folder, std::string_view name);
  // The folder part of `path` (empty when it has none).
  static std::string FolderOf(std::string_view path);

  // Replaces `path` with `bytes` as a whole: a temporary file beside it is written, synced and
  // renamed over it, so readers see the old contents or the new, never half. A symlink at `path`
  // is replaced itself, never followed. Makes the folder when missing. On failure the error says
  // what failed (without the path); the temporary file is removed on every failure. O(bytes)
  // plus two fsyncs.
  static Status WriteAtomically(std::string_view path, std::string_view bytes);
  // Appends `bytes` to the regular file at `path`, made when missing; refuses a symlink there
  // rather than writing through it. On failure the error says what failed (without the path).
  // O(bytes).
  static Status Append(std::string_view path, std::string_view bytes);
  // Renames `from` to `to`, replacing `to`; neither is followed when it is a symlink. One rename.
  static bool Rename(std::string_view from, std::string_view to);
  // The size of the regular file at `path`, not following a symlink (a symlink has none).
  static std::optional<std::int64_t> SizeNoFollow(std::string_view path);
  // Fsyncs the folder, making a rename in it durable; failures are ignored. One open and fsync.
  static void SyncFolder(std::string_view folder);
};

// A file opened for writing, empty when opened; every write goes straight to the file.
class FileWriter {
 public:
  // Starts `path` afresh: a new empty file is made beside it and renamed over it, so a symlink
  // or hard link planted there is replaced, never written through. On failure the error says
  // why (the system's text). Its folder must exist. A few system calls.
  static Result<std::unique_ptr<FileWriter>> Open(std::string_view path);
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Writes the bytes and flushes them to the operating system. O(bytes).
  void Write(std::string_view bytes);
  // Flushes and closes; later writes do nothing.
  void Close();
  bool isOpen() const { return file_ != nullptr; }

 private:
  explicit FileWriter(std::FILE* file) : file_(file) {}
  std::FILE* file_;
};

}  // namespace engine
