#include "engine/assets/save_package.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/assets/resources.h"
#include "engine/assets/save_cipher.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/system/files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) {
  return path.string();
}

std::string ErrnoMessage(int code) {
  return std::error_code(code, std::generic_category()).message();
}

// Makes a rename durable; a failure here cannot undo the move, so it is not reported.
void SyncFolder(const fs::path& folder) {
  Files::SyncFolder(folder.string());
}

enum class ReadOutcome { Read, Missing, Failed };

ReadOutcome ReadWhole(const fs::path& file, std::string& out, std::string& fault) {
  std::error_code ec;
  auto status = fs::status(file, ec);
  if (status.type() == fs::file_type::not_found) return ReadOutcome::Missing;
  if (ec) {
    fault = "cannot inspect: " + ec.message();
    return ReadOutcome::Failed;
  }
  if (!fs::is_regular_file(status)) {
    fault = "not a regular file";
    return ReadOutcome::Failed;
  }
  auto size = fs::file_size(file, ec);
  if (!ec && size > SavePackage::kMaxFileBytes) {
    fault = "too large (" + std::to_string(size) + " bytes)";
    return ReadOutcome::Failed;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    fault = "cannot open: " + ErrnoMessage(errno);
    return ReadOutcome::Failed;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    fault = "cannot read";
    return ReadOutcome::Failed;
  }
  return ReadOutcome::Read;
}

bool IsPlainFileName(std::string_view identifier) {
  if (identifier.empty() || identifier == "." || identifier == "..") return false;
  return identifier.find_first_of("/\\") == std::string_view::npos &&
         identifier.find('\0') == std::string_view::npos;
}

// The run's save settings: a service, so a new runtime starts from the defaults.
struct RunSaveSettings : Service {
  explicit RunSaveSettings(Runtime&) {}
  SaveSettings settings;
};

std::function<void(const fs::path&)>& WriteListener() {
  static std::function<void(const fs::path&)> listener;
  return listener;
}

void NotifyWritten(const fs::path& file) {
  if (const auto& listener = WriteListener()) listener(file.parent_path());
}

}  // namespace

SaveSettings& SavePackage::Settings() {
  return Runtime::Instance().GetService<RunSaveSettings>().settings;
}

fs::path SavePackage::Folder(SaveLocation location) {
  return location == SaveLocation::DataPath ? Assets::Root() : Application::persistentDataPath();
}

std::optional<fs::path> SavePackage::PathOf(std::string_view identifier,
                                            const SaveSettings& settings) {
  if (!IsPlainFileName(identifier)) return std::nullopt;
  return Folder(settings.location) / fs::path(std::string(identifier));
}

std::string SavePackage::FileFault(std::string_view identifier, const SaveSettings& settings,
                                   std::string_view fault) {
  auto path = PathOf(identifier, settings);
  std::string where = path ? Quoted(*path) : "save \"" + std::string(identifier) + "\"";
  return where + ": " + std::string(fault);
}

void SavePackage::ReportError(const std::string& message) {
  Debug::LogError("Save package: " + message);
}

Result<std::string> SavePackage::Encode(const nlohmann::ordered_json& tree,
                                        const SaveSettings& settings) {
  std::string text = SaveJson::Serialize(tree);
  if (!settings.encode) return text;
  return SaveCipher::Seal(text, settings.password);
}

Result<nlohmann::ordered_json> SavePackage::Decode(std::string_view stored,
                                                   const SaveSettings& settings) {
  if (!settings.encode) return SaveJson::Parse(stored);
  Result<std::string> text = SaveCipher::Open(stored, settings.password);
  if (!text) return Fail(text.error());
  return SaveJson::Parse(*text);
}

void SavePackage::SetWriteListener(std::function<void(const std::filesystem::path&)> listener) {
  WriteListener() = std::move(listener);
}

Status SavePackage::SaveJsonTree(std::string_view identifier, const nlohmann::ordered_json& tree,
                                 const SaveSettings& settings) {
  Status written = Fail("not a valid save identifier");
  auto path = PathOf(identifier, settings);
  if (path) {
    Result<std::string> stored = Encode(tree, settings);
    written = stored ? Files::WriteAtomically(path->string(), *stored) : Fail(stored.error());
  }
  if (written) {
    NotifyWritten(*path);
    return written;
  }
  std::string line = FileFault(identifier, settings, written.error());
  if (settings.logErrors) ReportError(line);
  return Fail(std::move(line));
}

SaveLoad<nlohmann::ordered_json> SavePackage::LoadJsonTree(std::string_view identifier,
                                                           const SaveSettings& settings) {
  Result<nlohmann::ordered_json> tree = Fail("not a valid save identifier");
  std::string fault;
  std::string stored;
  auto path = PathOf(identifier, settings);
  if (path) {
    switch (ReadWhole(*path, stored, fault)) {
      case ReadOutcome::Missing:
        return std::optional<nlohmann::ordered_json>();
      case ReadOutcome::Failed:
        tree = Fail(std::move(fault));
        break;
      case ReadOutcome::Read:
        tree = Decode(stored, settings);
        break;
    }
  }
  if (tree) return std::optional<nlohmann::ordered_json>(std::move(tree).value());
  std::string line = FileFault(identifier, settings, tree.error());
  if (settings.logErrors) ReportError(line);
  return Fail(std::move(line));
}

namespace {

// The most names SetAside tries before giving up (a folder full of kept copies is a fault of its
// own, and must not make the scan endless).
constexpr int kMaxKeptCopies = 1000;

// Moves `from` to `to` unless `to` exists. Hard links refuse an existing name atomically; where
// the file system has none, a check before the rename stands in.
bool MoveWithoutReplacing(const fs::path& from, const fs::path& to, int& error) {
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  error = errno;
  if (error == EEXIST) return false;
  std::error_code ec;
  if (fs::symlink_status(to, ec).type() != fs::file_type::not_found) {
    error = EEXIST;
    return false;
  }
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  error = errno;
  return false;
}

}  // namespace

Result<std::string> SavePackage::SetAside(std::string_view identifier, std::string_view suffix,
                                          const SaveSettings& settings) {
  std::string keptAs;
  const std::string base = std::string(identifier) + std::string(suffix);
  auto from = PathOf(identifier, settings);
  auto to = PathOf(base, settings);
  std::string fault;
  std::error_code ec;
  if (!from || !to || suffix.empty()) {
    fault = "not a valid save identifier";
  } else if (fs::symlink_status(*from, ec).type() == fs::file_type::not_found) {
    return std::string();
  } else {
    int error = EEXIST;
    for (int n = 1; n <= kMaxKeptCopies && error == EEXIST; ++n) {
      std::string name = n == 1 ? base : base + "." + std::to_string(n);
      if (MoveWithoutReplacing(*from, from->parent_path() / name, error)) {
        keptAs = name;
        break;
      }
    }
    if (keptAs.empty()) {
      fault = "cannot move aside to " + Quoted(*to) + ": " + ErrnoMessage(error);
    } else {
      SyncFolder(from->parent_path());
      NotifyWritten(*from);
    }
  }
  if (fault.empty()) return keptAs;
  std::string line = FileFault(identifier, settings, fault);
  if (settings.logErrors) ReportError(line);
  return Fail(std::move(line));
}

int SavePackage::RemoveStaleTemporaries(std::string_view identifier, const SaveSettings& settings) {
  auto target = PathOf(identifier, settings);
  if (!target) return 0;
  // The names mkstemp makes in WriteAtomically: the prefix and six characters.
  const std::string prefix = "." + std::string(identifier) + ".tmp-";
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(target->parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != prefix.size() + 6 || name.rfind(prefix, 0) != 0) continue;
    std::error_code fileError;
    if (!entry.is_regular_file(fileError) || entry.is_symlink(fileError)) continue;
    if (fs::remove(entry.path(), fileError)) ++removed;
  }
  return removed;
}

std::uint64_t SavePackage::KeyDerivationCount() {
  return SaveCipher::DerivationCount();
}

void SavePackage::ResetKeyCacheForTests() {
  SaveCipher::ResetCache();
}

}  // namespace engine
