#pragma once
// The save package: stores an object tree under an identifier in the persistent data folder.
//
// The tree is written as JSON (see save_json.h) and, with encoding on, sealed with a key derived
// from the password setting: Argon2id turns password + salt into a key, XChaCha20-Poly1305 seals
// the text under a fresh random nonce, and the file holds
//   "IFS2:" base64(passes[4] | memory KiB[4] | salt[16] | nonce[24] | ciphertext+tag)
// so a damaged, truncated or foreign copy fails authentication instead of loading garbage
// (saves of the older "IFS1:" form, without the costs, still open; see save_cipher.h).
// Deriving costs on purpose, so a key is derived once per (password, salt, costs) and cached
// for the run; saves reuse the salt of the last key derived for the password.
//
// Writes are atomic: a temporary file in the same folder is written, flushed and synced, then
// renamed over the target, so a crash leaves either the old copy or the new one. A copy that
// cannot be read, decoded, authenticated or parsed is a failed result and the file is left as
// it is; a missing file is "no record" (a result holding nothing), which is not an error.
// Every error line names the file. Nothing here throws.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/save_json.h"
#include "engine/base/result.h"

namespace engine {

// Where saves are kept.
enum class SaveLocation : std::int32_t { PersistentDataPath = 0, DataPath = 1 };

struct SaveSettings {
  // The password the stored text is sealed with. A setting, not a secret of the code: the game
  // may replace it, and it is never logged or printed.
  static constexpr const char* kDefaultPassword = "h%j^n&p*r!";

  bool logErrors = true;  // also report faults on the runtime log
  bool encode = true;     // seal the stored text (off: plain JSON on disk)
  std::string password = kDefaultPassword;
  SaveLocation location = SaveLocation::PersistentDataPath;
};

// What a load gives: the record, or nothing when there is no copy; a copy that is there but
// cannot be read fails instead.
template <class T>
using SaveLoad = Result<std::optional<T>>;

class SavePackage {
 public:
  // The current runtime's settings, used by the overloads without explicit settings. They are
  // the run's (the game sets them when its save starts), so a new runtime starts from the
  // defaults. A service look-up; not during Runtime::Reset().
  static SaveSettings& Settings();

  // The folder of a save location (the persistent data folder or the working folder's data).
  static std::filesystem::path Folder(SaveLocation location);
  // The file an identifier is stored in; nothing when the identifier is not a plain file name
  // (empty, ".", "..", or containing a path separator).
  static std::optional<std::filesystem::path> PathOf(std::string_view identifier,
                                                     const SaveSettings& settings);

  // Encodes and writes a tree atomically. Costs one key derivation the first time per run and
  // password, then microseconds plus an fsync. Main thread.
  static Status SaveJsonTree(std::string_view identifier, const nlohmann::ordered_json& tree,
                             const SaveSettings& settings);
  static Status SaveJsonTree(std::string_view identifier, const nlohmann::ordered_json& tree) {
    return SaveJsonTree(identifier, tree, Settings());
  }
  // Reads, decodes and parses a copy. One file read; one key derivation for a salt not seen
  // this run.
  static SaveLoad<nlohmann::ordered_json> LoadJsonTree(std::string_view identifier,
                                                       const SaveSettings& settings);
  static SaveLoad<nlohmann::ordered_json> LoadJsonTree(std::string_view identifier) {
    return LoadJsonTree(identifier, Settings());
  }

  // Saves a record through its WriteSaveFields (see save_json.h).
  template <class T>
  static Status Save(std::string_view identifier, const T& value, const SaveSettings& settings) {
    return SaveJsonTree(identifier, ToSaveJson(value), settings);
  }
  template <class T>
  static Status Save(std::string_view identifier, const T& value) {
    return Save(identifier, value, Settings());
  }
  // Loads a record through its ReadSaveFields; a field fault is an error of the copy.
  template <class T>
  static SaveLoad<T> Load(std::string_view identifier, const SaveSettings& settings) {
    SaveLoad<nlohmann::ordered_json> raw = LoadJsonTree(identifier, settings);
    if (!raw) return engine::Fail(raw.error());
    if (!raw->has_value()) return std::optional<T>();
    Result<T> record = FromSaveJson<T>(**raw);
    if (!record) {
      std::string line = FileFault(identifier, settings, record.error());
      if (settings.logErrors) ReportError(line);
      return engine::Fail(std::move(line));
    }
    return std::optional<T>(std::move(record).value());
  }
  template <class T>
  static SaveLoad<T> Load(std::string_view identifier) {
    return Load<T>(identifier, Settings());
  }

  // Moves a copy aside to `identifier` + `suffix`, or, when that name is taken by a copy kept
  // earlier, to the first free `identifier` + `suffix` + ".2", ".3", ... (never replacing one),
  // so that a copy that could not be read is kept rather than overwritten by the next save.
  // Gives the file name the copy now has, or an empty name and nothing done when there is no
  // such copy. One link and unlink per name tried.
  static Result<std::string> SetAside(std::string_view identifier, std::string_view suffix,
                                      const SaveSettings& settings);

  // Removes the temporary files that interrupted writes of `identifier` left in its folder
  // (".IDENTIFIER.tmp-XXXXXX"); returns how many went. Call only while no write of that copy is
  // under way (before loading it). One folder scan.
  static int RemoveStaleTemporaries(std::string_view identifier, const SaveSettings& settings);

  // The stored text of a tree, without touching any file (benchmarks, fuzzing, tools).
  static Result<std::string> Encode(const nlohmann::ordered_json& tree,
                                    const SaveSettings& settings);
  // The tree in a stored text; fails with the fault when it does not decode or parse.
  static Result<nlohmann::ordered_json> Decode(std::string_view stored,
                                               const SaveSettings& settings);


  // Key derivations done since start (or the last reset): lets tests see the cache work.
  static std::uint64_t KeyDerivationCount();
  // Forgets every cached key and the derivation count (tests).
  static void ResetKeyCacheForTests();

  // Copies larger than this are refused before they are read into memory.
  static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

 private:
  static std::string FileFault(std::string_view identifier, const SaveSettings& settings,
                               std::string_view fault);
  static void ReportError(const std::string& message);
};

}  // namespace engine
