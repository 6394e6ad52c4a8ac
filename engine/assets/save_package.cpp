/*
 * Keeps each JSON tree in a file of its own, named by an identifier that PathOf must accept first.
 * Saving serializes, optionally seals, then writes; loading runs the same steps backwards. Saving,
 * loading and setting aside gather their faults into one message, which FileFault prefixes with
 * the file and which is logged if the settings ask for it. Settings belong to the current runtime,
 * while cached keys sit in SaveCipher and outlast it.
 */
#include "engine/assets/save_package.h"

#include <string>

#include "engine/assets/resources.h"
#include "engine/assets/save_cipher.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/system/files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Adds no quote marks: messages carry the bare path.
std::string Quoted(const fs::path& path) {
  return path.string();
}

// Both slash kinds are refused on every platform, and so is a NUL, where a C file call would end
// the name early. Dots inside a name are fine: "a..b" passes, ".." does not.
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

}  // namespace

SaveSettings& SavePackage::Settings() {
  return Runtime::Instance().GetService<RunSaveSettings>().settings;
}

fs::path SavePackage::Folder(SaveLocation location) {
  // Any value other than DataPath falls back to the persistent folder.
  return location == SaveLocation::DataPath ? Assets::Root() : Application::persistentDataPath();
}

std::optional<fs::path> SavePackage::PathOf(std::string_view identifier,
                                            const SaveSettings& settings) {
  // Must come before the join: appending an absolute path with "/" would discard the folder on the
  // left.
  if (!IsPlainFileName(identifier)) return std::nullopt;
  return Folder(settings.location) / fs::path(std::string(identifier));
}

std::string SavePackage::FileFault(std::string_view identifier, const SaveSettings& settings,
                                   std::string_view fault) {
  auto path = PathOf(identifier, settings);
  // A refused identifier has no path, so the line starts with save "a/b" instead of a file.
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

// The stored text does not choose the route, the encode setting does. A plain copy read with
// encoding on fails as an unknown format, and a sealed one read with it off fails as invalid JSON,
// so load with the setting used to save.
Result<nlohmann::ordered_json> SavePackage::Decode(std::string_view stored,
                                                   const SaveSettings& settings) {
  if (!settings.encode) return SaveJson::Parse(stored);
  Result<std::string> text = SaveCipher::Open(stored, settings.password);
  if (!text) return Fail(text.error());
  return SaveJson::Parse(*text);
}

Status SavePackage::SaveJsonTree(std::string_view identifier, const nlohmann::ordered_json& tree,
                                 const SaveSettings& settings) {
  // Starts out as the failure for a refused identifier, so that case shares the reporting below.
  Status written = Fail("not a valid save identifier");
  auto path = PathOf(identifier, settings);
  if (path) {
    // The full text is built before the disk is touched; a failed seal leaves the old copy alone.
    Result<std::string> stored = Encode(tree, settings);
    written = stored ? Files::WriteAtomically(path->string(), *stored) : Fail(stored.error());
  }
  if (written) return written;
  std::string line = FileFault(identifier, settings, written.error());
  if (settings.logErrors) ReportError(line);
  return Fail(std::move(line));
}

SaveLoad<nlohmann::ordered_json> SavePackage::LoadJsonTree(std::string_view identifier,
                                                           const SaveSettings& settings) {
  Result<nlohmann::ordered_json> tree = Fail("not a valid save identifier");
  if (auto path = PathOf(identifier, settings)) {
    Result<std::optional<std::string>> stored = Files::ReadIfPresent(
        path->string(), static_cast<std::int64_t>(kMaxFileBytes));
    // The read worked but found no file. Returning here skips the report, so a first start logs no
    // error.
    if (stored && !*stored) return std::optional<nlohmann::ordered_json>();
    // The first star unwraps the result, the second the optional inside it.
    tree = stored ? Decode(**stored, settings) : Fail(stored.error());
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

}  // namespace

Result<std::string> SavePackage::SetAside(std::string_view identifier, std::string_view suffix,
                                          const SaveSettings& settings) {
  std::string keptAs;
  const std::string base = std::string(identifier) + std::string(suffix);
  auto from = PathOf(identifier, settings);
  auto to = PathOf(base, settings);
  std::string fault;
  // Checking the combined name also covers a suffix holding a slash. An empty suffix would make
  // the target the source itself.
  if (!from || !to || suffix.empty()) {
    fault = "not a valid save identifier";
  } else if (Files::KindOf(from->string()) == FileKind::None) {
    return std::string();
  } else {
    // Stands only if the loop runs out of names; a real move error replaces it.
    std::string why = "every name is taken";
    for (int n = 1; n <= kMaxKeptCopies && keptAs.empty(); ++n) {
      // For "main" and ".bad" the tries are "main.bad", "main.bad.2" and so on up to
      // "main.bad.1000".
      std::string name = n == 1 ? base : base + "." + std::to_string(n);
      // The move itself tells whether the name was taken (false), so no separate existence test
      // can go stale before it.
      Result<bool> moved = Files::MoveWithoutReplacing(from->string(), (from->parent_path() / name).string());
      if (!moved) {
        why = moved.error();
        break;
      }
      if (*moved) keptAs = name;
    }
    if (keptAs.empty())
      fault = "cannot move aside to " + Quoted(*to) + ": " + why;
    else
      Files::SyncFolder(from->parent_path().string());  // makes the move durable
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
  const std::string folder = target->parent_path().string();
  Result<std::vector<FolderEntry>> entries = Files::List(folder);
  // An unreadable folder gives 0 without a report, the same as finding nothing.
  if (!entries) return 0;
  int removed = 0;
  for (const FolderEntry& entry : *entries) {
    // The exact length keeps longer names out, and rfind from position 0 is a starts-with test.
    // For "main" the prefix ".main.tmp-" has 10 characters, so only 16-character names match.
    if (entry.name.size() != prefix.size() + 6 || entry.name.rfind(prefix, 0) != 0) continue;
    // A folder with a matching name stays, and only removals that succeed are counted.
    if (entry.kind == FileKind::Regular && Files::Remove(Files::Join(folder, entry.name)))
      ++removed;
  }
  return removed;
}

std::uint64_t SavePackage::KeyDerivationCount() {
  return SaveCipher::DerivationCount();
}

void SavePackage::ResetKeyCacheForTests() {
  // With no cached key left, the next sealed save draws a new salt and derives again.
  SaveCipher::ResetCache();
}

}  // namespace engine
