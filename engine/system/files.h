#pragma once
// The one door to files for the engine and the game: reading, writing, listing, moving and
// removing. Paths are UTF-8 text; an empty path or one holding a NUL byte names no file. Every
// call is blocking I/O on the calling thread and reports failure in its result, never by
// throwing. Writes replace or append without following a symlink planted at the target.
//
// Every change the door makes to a file (a write, an append, a move, a removal, a writer
// opened) is told to the change listener once it has succeeded, with the folder it was made
// in: the browser build keeps its data folder in the page's storage through it. A FileWriter's
// streamed writes are not told one by one (the page stores them when it is hidden).
//
// Only this folder includes <fstream> or lists folders (tools/folder_rules.py). The outer edge
// keeps streams of its own where the user names the file: the command line (app/) writes state
// lines and reports wherever --state and its kin point, a pipe or /dev/stdout included, which
// the door's replace-never-follow writes must not do; and the audio device probe points the
// standard error at /dev/null while the sound library opens (engine/audio/openal_output.cpp).
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// What a path names, its last part not followed.
enum class FileKind : std::uint8_t { None, Regular, Folder, Symlink, Other };

// One name in a folder, with what it names (a symlink is not followed).
struct FolderEntry {
  std::string name;
  FileKind kind = FileKind::None;
};

class Files {
 public:
  // What `path` names, not following a symlink there; None when nothing (or no usable path).
  // One lstat.
  static FileKind KindOf(std::string_view path);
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
  // The contents of the regular file at `path`, nothing when there is none, or why it cannot be
  // read: "not a regular file", "too large (N bytes)" past `maxBytes`, or the system's text.
  // O(file size).
  static Result<std::optional<std::string>> ReadIfPresent(std::string_view path,
                                                          std::int64_t maxBytes);
  // The names in `folder` (without "." and ".."), sorted, or why it cannot be listed.
  // O(entries log entries).
  static Result<std::vector<FolderEntry>> List(std::string_view folder);
  // Removes the regular file at `path`; false when there is none (a symlink there is not
  // followed, and not removed) or it cannot be removed. One lstat and one unlink.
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
  // Moves `from` to `to` unless something is named `to` already, which is never replaced: true
  // when moved, false when `to` is taken, or why it failed. A hard link then an unlink, so two
  // movers cannot both take `to`; where the file system has no hard links, a look then a
  // rename.
  static Result<bool> MoveWithoutReplacing(std::string_view from, std::string_view to);
  // The size of the regular file at `path`, not following a symlink (a symlink has none).
  static std::optional<std::int64_t> SizeNoFollow(std::string_view path);
  // Fsyncs the folder, making a rename in it durable; failures are ignored. One open and fsync.
  static void SyncFolder(std::string_view folder);

  // Makes `listener` the one told of every change (see above), with the folder of the file that
  // changed; null: nobody. Set by the program at start-up, before the runtime. It runs inside
  // the call that made the change, on its thread, so it must not change files itself. O(1).
  static void SetChangeListener(std::function<void(std::string_view folder)> listener);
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
