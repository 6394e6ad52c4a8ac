/*
 * Turns table sources into binary table files and binary tables into JSON text. The table class is
 * picked at run time by WithTable, which passes a type tag to a generic lambda. BuildDir takes the
 * longest path: it lists the sources, maps each file stem to a type, builds every table in memory
 * through BuildBytes and hands the whole set to WriteFileSet. DumpFile wraps DumpBytes for a
 * single file.
 */
#include "tools/tables/table_tool.h"

#include <algorithm>
#include <system_error>
#include <type_traits>

#include "engine/assets/scene_loader.h"
#include "engine/base/one_line.h"
#include "engine/system/files.h"
#include "tools/tables/json_duplicate_keys.h"
#include "tools/tables/staged_output.h"
#include "tools/tables/table_json.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// TableTypeFromName searches this list, so a new TableType needs an entry here as well as a case
// in WithTable.
constexpr TableType kTypes[] = {TableType::GAME_CONSTANT, TableType::ITEMS, TableType::ITEMS_TYPE,
                                TableType::LEVEL};

// Calls fn with a std::type_identity of the table class of `type`.
template <class Fn>
auto WithTable(TableType type, Fn&& fn) {
  // The auto return type forces `fn` to return the same type for every table. LEVEL leaves the
  // switch for the final return, so each path through the function returns a value.
  switch (type) {
    case TableType::GAME_CONSTANT:
      return fn(std::type_identity<game::GAME_CONSTANT>{});
    case TableType::ITEMS:
      return fn(std::type_identity<game::ITEMS>{});
    case TableType::ITEMS_TYPE:
      return fn(std::type_identity<game::ITEMS_TYPE>{});
    case TableType::LEVEL:
      break;
  }
  return fn(std::type_identity<game::LEVEL>{});
}

// A regular file's bytes, at most the input limit; `why` says what failed otherwise.
std::optional<std::string> ReadFile(const fs::path& file, std::string* why = nullptr) {
  std::error_code ec;
  engine::BoundedRead read;
  // Only a regular file, or a symlink leading to one, is opened; for a folder or a device `read`
  // keeps its initial state.
  if (fs::is_regular_file(file, ec)) read = engine::Files::ReadAtMost(file.string(),
                                                                       engine::kMaxInputFileBytes);
  // `why` is filled in on success too, so callers must test the returned optional before using the
  // text. The shift turns bytes into units of 1048576: 16777216 >> 20 is 16.
  if (why)
    *why = read.tooLarge ? "larger than " + std::to_string(engine::kMaxInputFileBytes >> 20) + " MB"
                         : "cannot read the file";
  return read.bytes;
}

// A refused build: one line, with any control characters from names written out.
engine::Result<std::vector<fs::path>> Refused(const std::string& line) {
  return engine::Fail(engine::OneLine(line));
}

// The checks that need the whole level table: the chain and the scenes must exist.
std::string CheckLevels(const game::LEVEL& table) {
  // Entries without a record are counted as well, so the index matches the position in the source:
  // after a null entry at 0, the next record is Para[1].
  std::size_t i = 0;
  for (const auto& [key, record] : table.Para) {
    const std::string place = "Para[" + std::to_string(i++) + "].value.";
    if (!record) continue;
    // A NEXT_ID of 0 is not looked up, so a level may have no successor.
    if (record->NEXT_ID != 0 && !table.Para.Contains(record->NEXT_ID))
      return place + "NEXT_ID: names no level (" + std::to_string(record->NEXT_ID) + ")";
    const std::string scene = record->SCENE.value_or("");
    if (!engine::SceneLoader::IsShippedSceneName(scene))
      return place + "SCENE: \"" + scene + "\" is not the name of a scene in " +
             engine::SceneLoader::SceneDirectory().string();
  }
  return {};
}

template <class Table>
std::string CheckWholeTable(const Table& table) {
  // `if constexpr` is required because CheckLevels accepts only game::LEVEL; with a plain `if` the
  // other tables would not compile.
  if constexpr (std::is_same_v<Table, game::LEVEL>) return CheckLevels(table);
  return {};
}

}  // namespace

std::optional<TableType> TableTypeFromName(std::string_view name) {
  for (TableType t : kTypes)
    if (name == ToString(t)) return t;
  return std::nullopt;
}

const char* ToString(TableType type) {
  // The tag `t` serves only for its type. kName is the one source of the names, since
  // TableTypeFromName compares against this result.
  return WithTable(type, [](auto t) { return decltype(t)::type::kName; });
}

engine::Result<std::string> TableTool::DumpBytes(std::span<const std::uint8_t> bytes,
                                                   TableType type) {
  return WithTable(type, [&](auto t) -> engine::Result<std::string> {
    using Table = typename decltype(t)::type;
    auto table = game::ReadTableBytes<Table>(bytes);
    if (!table.ok()) return engine::Fail(table.error());
    // Texts are not checked for UTF-8 when read; replace bad bytes rather than fail the dump.
    return TableJson::ToJson(*table).dump(2, ' ', false,
                                          nlohmann::ordered_json::error_handler_t::replace);
  });
}

engine::Result<std::string> TableTool::DumpFile(const fs::path& file, TableType type) {
  auto data = ReadFile(file);
  if (!data) return engine::Fail(engine::OneLine(file.string() + ": cannot read the file"));
  // The span only views the bytes held by `data`, which therefore has to stay alive through the
  // DumpBytes call.
  auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(data->data()), data->size());
  auto dump = DumpBytes(bytes, type);
  if (!dump.ok())
    return engine::Fail(engine::OneLine(file.string() + ": not a valid " + ToString(type) +
                                          " table: " + dump.error()));
  return dump;
}

engine::Result<std::string> TableTool::BuildBytes(std::string_view json, TableType type) {
  // The JSON library reports syntax errors by exception; keep it inside this function.
  nlohmann::ordered_json parsed;
  try {
    parsed = nlohmann::ordered_json::parse(json);
  } catch (const nlohmann::json::exception& e) {
    return engine::Fail(e.what());
  }
  // This runs after the parse because the scan expects valid JSON, and on the source text because
  // the parsed tree no longer shows the repeated name.
  if (auto duplicate = FindDuplicateKey(json))
    return engine::Fail("line " + std::to_string(duplicate->line) + ": the member \"" +
                              duplicate->name + "\" appears twice in one object");
  return WithTable(type, [&](auto t) -> engine::Result<std::string> {
    using Table = typename decltype(t)::type;
    auto table = TableJson::FromJson<Table>(parsed);
    if (!table.ok()) return engine::Fail(table.error());
    // Comes after the whole table is read, because a NEXT_ID may name a level that stands later in
    // the file.
    if (auto fault = CheckWholeTable(*table); !fault.empty()) return engine::Fail(fault);
    return game::WriteTableBytes(*table);
  });
}

engine::Result<std::vector<fs::path>> TableTool::BuildDir(const fs::path& sources,
                                                            const fs::path& out) {
  std::error_code ec;
  if (!fs::is_directory(sources, ec))
    return Refused(sources.string() + ": not a folder of table sources");
  std::vector<fs::path> files;
  // If the folder cannot be opened, `ec` is set and the iterator equals the end, so the loop body
  // does not run and the test after it reports the cause.
  for (const auto& item : fs::directory_iterator(sources, ec))
    if (item.path().extension() == ".json") files.push_back(item.path());
  if (ec) return Refused(sources.string() + ": cannot list: " + ec.message());
  if (files.empty()) return Refused(sources.string() + ": no *.json table sources");
  // Directory order is unspecified; sorting makes the first error reported and the order of the
  // returned list repeatable.
  std::sort(files.begin(), files.end());

  // Everything is built in memory first: one bad source must not leave a mixed set behind.
  std::vector<StagedFile> built;
  for (const auto& file : files) {
    const auto type = TableTypeFromName(file.stem().string());
    if (!type)
      return Refused(file.string() + ": not a table name (GAME_CONSTANT, ITEMS, ITEMS_TYPE, LEVEL)");
    std::string why;
    auto text = ReadFile(file, &why);
    if (!text) return Refused(file.string() + ": " + why);
    auto bytes = BuildBytes(*text, *type);
    if (!bytes.ok()) return Refused(file.string() + ": " + bytes.error());
    // The stem is both the table name and the output name, so ITEMS.json is written as ITEMS,
    // without an extension.
    built.push_back({file.stem().string(), std::move(*bytes)});
  }
  if (auto fault = WriteFileSet(out, built); !fault.empty()) return Refused(fault);
  std::vector<fs::path> written;
  for (const auto& table : built) written.push_back(out / table.name);
  return written;
}

}  // namespace tools
