/*
 * Wraps std::filesystem and C stdio behind calls that take UTF-8 text. The calls that touch the
 * disk first turn away an empty path or one with a NUL; Size, Read and Remove go on to demand a
 * regular file, so a folder is refused. FileWriter owns one stdio handle from Open to Close, and
 * its destructor closes whatever is still open.
 */
#include "engine/system/files.h"

#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// fopen stops at the first NUL, so a path holding one would be cut short and name a different
// file.
bool UsablePath(std::string_view path) {
  return !path.empty() && path.find('\0') == std::string_view::npos;
}

// char8_t text makes the library read the bytes as UTF-8 whatever the platform's narrow encoding
// is.
fs::path ToPath(std::string_view path) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
}

std::string FromPath(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

}  // namespace

bool Files::IsRegularFile(std::string_view path) {
  if (!UsablePath(path)) return false;
  std::error_code ec;
  return fs::is_regular_file(ToPath(path), ec);
}

std::optional<std::int64_t> Files::Size(std::string_view path) {
  if (!IsRegularFile(path)) return std::nullopt;
  std::error_code ec;
  const auto size = fs::file_size(ToPath(path), ec);
  // The file can vanish after the check above; file_size then returns its error value, which the
  // cast would turn into -1.
  if (ec) return std::nullopt;
  return static_cast<std::int64_t>(size);
}

std::optional<std::string> Files::Read(std::string_view path) {
  if (!IsRegularFile(path)) return std::nullopt;
  std::FILE* file = std::fopen(std::string(path).c_str(), "rb");
  if (!file) return std::nullopt;
  // Read to the end rather than trusting the size: some regular files (under /proc) report none.
  std::string bytes;
  char chunk[8192];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  // fread returns 0 both at the end and on an error, so the stream is asked which it was, before
  // fclose ends its life.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

bool Files::Remove(std::string_view path) {
  if (!IsRegularFile(path)) return false;
  std::error_code ec;
  return fs::remove(ToPath(path), ec) && !ec;
}

bool Files::CreateFolders(std::string_view path) {
  if (!UsablePath(path)) return false;
  std::error_code ec;
  fs::create_directories(ToPath(path), ec);
  // create_directories returns false for a folder that was already there, so the answer comes from
  // a fresh look instead.
  return fs::is_directory(ToPath(path), ec);
}

std::string Files::Join(std::string_view folder, std::string_view name) {
  // operator/ adds a separator only where one is missing: "a/" and "b" give "a/b". An absolute
  // `name` replaces `folder`.
  return FromPath(ToPath(folder) / ToPath(name));
}

std::string Files::FolderOf(std::string_view path) {
  return FromPath(ToPath(path).parent_path());
}

std::unique_ptr<FileWriter> FileWriter::Open(std::string_view path) {
  if (!UsablePath(path)) return nullptr;
  std::FILE* file = std::fopen(std::string(path).c_str(), "wb");
  if (!file) return nullptr;
  // The constructor is private, which rules out std::make_unique.
  return std::unique_ptr<FileWriter>(new FileWriter(file));
}

FileWriter::~FileWriter() {
  Close();
}

void FileWriter::Write(std::string_view bytes) {
  if (!file_) return;
  std::fwrite(bytes.data(), 1, bytes.size(), file_);
  std::fflush(file_);
}

void FileWriter::Close() {
  if (!file_) return;
  std::fclose(file_);
  // Null marks the writer as closed, so the destructor's Close after an explicit one does nothing.
  file_ = nullptr;
}

}  // namespace engine
