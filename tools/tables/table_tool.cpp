/*
 * Turns JSON sources into binary table files and back, choosing the table class at run time from a
 * TableType. WithTable makes that choice, and the lambdas passed to it run the typed reader,
 * writer and JSON conversion. BuildDir goes through three stages: list and sort the sources, build
 * every table in memory with BuildBytes, then write each result through WriteAtomically. Failures
 * come back as error texts, and the file functions put the path in front.
 */
#include "tools/tables/table_tool.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <type_traits>

#include "tools/tables/json_duplicate_keys.h"
#include "tools/tables/table_json.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// TableTypeFromName searches this list, so a table type missing from it cannot be found by name.
constexpr TableType kTypes[] = {TableType::GAME_CONSTANT, TableType::ITEMS, TableType::ITEMS_TYPE,
                                TableType::LEVEL};

// Calls fn with a std::type_identity of the table class of `type`.
template <class Fn>
auto WithTable(TableType type, Fn&& fn) {
  // The argument passed to fn carries only a type. All branches must return the same type, because
  // the return type is deduced. LEVEL leaves the switch for the last return, so every path returns
  // a value.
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

// Returns nothing on failure, so an unreadable file differs from an empty one, which gives an
// empty string. The regular-file test comes first because some platforms let a folder be opened as
// a stream.
std::optional<std::string> ReadFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return data;
}

// Writes beside the target and renames over it, so a reader never sees half a table and a
// failed write leaves the old file as it was.
std::string WriteAtomically(const fs::path& file, const std::string& bytes) {
  // LEVEL is first written as LEVEL.building in the same folder, which keeps the rename within one
  // file system.
  fs::path temp = file;
  temp += ".building";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk may show only now. The check after it therefore
    // covers opening, writing and closing, and the file is closed before it is renamed or removed.
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(temp, ignored);
      return file.string() + ": cannot write";
    }
  }
  std::error_code ec;
  fs::rename(temp, file, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return file.string() + ": cannot replace: " + ec.message();
  }
  return {};
}

// A finished table waiting in memory until all sources have been built.
struct BuiltTable {
  fs::path target;
  std::string bytes;
};

}  // namespace

std::optional<TableType> TableTypeFromName(std::string_view name) {
  for (TableType t : kTypes)
    if (name == ToString(t)) return t;
  return std::nullopt;
}

// The name comes from the table class itself, so lookups, messages and the class share one
// spelling.
const char* ToString(TableType type) {
  return WithTable(type, [](auto t) { return decltype(t)::type::kName; });
}

game::DataResult<std::string> TableTool::DumpBytes(std::span<const std::uint8_t> bytes,
                                                   TableType type) {
  return WithTable(type, [&](auto t) -> game::DataResult<std::string> {
    using Table = typename decltype(t)::type;
    auto table = game::ReadTableBytes<Table>(bytes);
    if (!table.ok()) return {std::nullopt, table.error};
    // Texts are not checked for UTF-8 when read; replace bad bytes rather than fail the dump.
    return {TableJson::ToJson(*table.value)
                .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
            {}};
  });
}

game::DataResult<std::string> TableTool::DumpFile(const fs::path& file, TableType type) {
  auto data = ReadFile(file);
  if (!data) return {std::nullopt, file.string() + ": cannot read the file"};
  // Views the bytes held by data, which lives until the function returns.
  auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(data->data()), data->size());
  auto dump = DumpBytes(bytes, type);
  if (!dump.ok())
    return {std::nullopt,
            file.string() + ": not a valid " + ToString(type) + " table: " + dump.error};
  return dump;
}

game::DataResult<std::string> TableTool::BuildBytes(std::string_view json, TableType type) {
  // The JSON library reports syntax errors by exception; keep it inside this function.
  nlohmann::ordered_json parsed;
  try {
    parsed = nlohmann::ordered_json::parse(json);
  } catch (const nlohmann::json::exception& e) {
    return {std::nullopt, e.what()};
  }
  // Runs after the parse because the search expects text the parser has accepted. It needs the raw
  // text, since parsed no longer shows that a name was used twice.
  if (auto duplicate = FindDuplicateKey(json))
    return {std::nullopt, "line " + std::to_string(duplicate->line) + ": the member \"" +
                              duplicate->name + "\" appears twice in one object"};
  return WithTable(type, [&](auto t) -> game::DataResult<std::string> {
    using Table = typename decltype(t)::type;
    auto table = TableJson::FromJson<Table>(parsed);
    if (!table.ok()) return {std::nullopt, table.error};
    return {game::WriteTableBytes(*table.value), {}};
  });
}

game::DataResult<std::vector<fs::path>> TableTool::BuildDir(const fs::path& sources,
                                                            const fs::path& out) {
  std::error_code ec;
  if (!fs::is_directory(sources, ec))
    return {std::nullopt, sources.string() + ": not a folder of table sources"};
  std::vector<fs::path> files;
  // If the folder cannot be opened, the iterator equals the end, the loop body does not run and ec
  // is reported below.
  for (const auto& item : fs::directory_iterator(sources, ec))
    if (item.path().extension() == ".json") files.push_back(item.path());
  if (ec) return {std::nullopt, sources.string() + ": cannot list: " + ec.message()};
  if (files.empty()) return {std::nullopt, sources.string() + ": no *.json table sources"};
  // Directory order is unspecified. Sorting fixes which bad source is reported first and the order
  // of the returned paths.
  std::sort(files.begin(), files.end());

  // Everything is built in memory first: one bad source must not leave a mixed set behind.
  std::vector<BuiltTable> built;
  for (const auto& file : files) {
    const auto type = TableTypeFromName(file.stem().string());
    if (!type)
      return {std::nullopt,
              file.string() + ": not a table name (GAME_CONSTANT, ITEMS, ITEMS_TYPE, LEVEL)"};
    auto text = ReadFile(file);
    if (!text) return {std::nullopt, file.string() + ": cannot read the file"};
    auto bytes = BuildBytes(*text, *type);
    if (!bytes.ok()) return {std::nullopt, file.string() + ": " + bytes.error};
    // The target is the source name without its extension: LEVEL.json gives out/LEVEL.
    built.push_back({out / file.stem(), std::move(*bytes.value)});
  }

  // An existing folder is no error here, so the test that follows decides: it passes whether the
  // folder was just made or already there.
  fs::create_directories(out, ec);
  if (!fs::is_directory(out, ec))
    return {std::nullopt, out.string() + ": cannot create the folder"};
  std::vector<fs::path> written;
  for (const auto& table : built) {
    // Each file is replaced on its own; a failed write ends the loop, and tables written before it
    // keep their new content.
    if (auto error = WriteAtomically(table.target, table.bytes); !error.empty())
      return {std::nullopt, error};
    written.push_back(table.target);
  }
  return {std::move(written), {}};
}

}  // namespace tools
