// Reads the shipped design tables once in a fresh process and prints how long that took: the
// first touch of the reader's code, data and lazily bound library calls, as the game meets
// them at start-up. Our reader, or protoc's generated parser (game/data/tables.proto) of the
// same bytes, chosen by the first argument. The files are in memory before the clock starts.
//   build/bin/tables_fresh ours|protoc [DATA_DIR]
// prints one line "MODE NS_TAKEN RECORDS". bench/tables_fresh.sh runs both in turns on one
// core and reports medians and instruction counts (callgrind, collecting inside Read* only).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "game/data/brenvo_data_serializer.h"
#include "tables.pb.h"

namespace tables_fresh {

// A table file's name and bytes.
struct TableFile {
  std::string name;
  std::string bytes;
};

std::span<const std::uint8_t> View(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// One table with our reader; the record count, or -1 when the read failed.
template <class Table>
long OursOne(const std::string& bytes) {
  auto table = game::ReadTableBytes<Table>(View(bytes));
  return table.ok() ? static_cast<long>(table.value->Para.size()) : -1;
}

template <class Message>
long ProtocOne(const std::string& bytes) {
  Message table;
  if (!table.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return -1;
  return table.para_size();
}

// Reads every file once with our reader; the records read in all, or -1 on a failed read.
__attribute__((noinline)) long ReadWithOurs(const std::vector<TableFile>& files) {
  long records = 0;
  for (const TableFile& file : files) {
    long n = -1;
    if (file.name == "GAME_CONSTANT") n = OursOne<game::GAME_CONSTANT>(file.bytes);
    if (file.name == "ITEMS") n = OursOne<game::ITEMS>(file.bytes);
    if (file.name == "ITEMS_TYPE") n = OursOne<game::ITEMS_TYPE>(file.bytes);
    if (file.name == "LEVEL") n = OursOne<game::LEVEL>(file.bytes);
    if (n < 0) return -1;
    records += n;
  }
  return records;
}

// The same with protoc's generated parser.
__attribute__((noinline)) long ReadWithProtoc(const std::vector<TableFile>& files) {
  long records = 0;
  for (const TableFile& file : files) {
    long n = -1;
    if (file.name == "GAME_CONSTANT") n = ProtocOne<::GAME_CONSTANT>(file.bytes);
    if (file.name == "ITEMS") n = ProtocOne<::ITEMS>(file.bytes);
    if (file.name == "ITEMS_TYPE") n = ProtocOne<::ITEMS_TYPE>(file.bytes);
    if (file.name == "LEVEL") n = ProtocOne<::LEVEL>(file.bytes);
    if (n < 0) return -1;
    records += n;
  }
  return records;
}

// The table files of `dir` in a fixed order, read into memory.
std::vector<TableFile> LoadFiles(const std::filesystem::path& dir) {
  std::vector<TableFile> files;
  for (const char* name : {"GAME_CONSTANT", "ITEMS", "ITEMS_TYPE", "LEVEL"}) {
    std::ifstream in(dir / name, std::ios::binary);
    if (!in) continue;
    files.push_back({name, std::string(std::istreambuf_iterator<char>(in), {})});
  }
  return files;
}

}  // namespace tables_fresh

int main(int argc, char** argv) {
  using namespace tables_fresh;
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode != "ours" && mode != "protoc") {
    std::fprintf(stderr, "usage: tables_fresh ours|protoc [DATA_DIR]\n");
    return 2;
  }
  const std::filesystem::path dir =
      argc > 2 ? std::filesystem::path(argv[2])
               : std::filesystem::path(IF_SOURCE_DIR) / "assets/Resources/Data";
  const std::vector<TableFile> files = LoadFiles(dir);
  if (files.empty()) {
    std::fprintf(stderr, "tables_fresh: no table files in %s\n", dir.c_str());
    return 2;
  }
  using Clock = std::chrono::steady_clock;
  (void)Clock::now();  // the clock's own first call is not the reader's
  const Clock::time_point start = Clock::now();
  const long records = mode == "ours" ? ReadWithOurs(files) : ReadWithProtoc(files);
  const Clock::time_point end = Clock::now();
  if (records < 0) {
    std::fprintf(stderr, "tables_fresh: %s could not read the tables in %s\n", mode.c_str(),
                 dir.c_str());
    return 1;
  }
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count();
  std::printf("%s %lld %ld\n", mode.c_str(), static_cast<long long>(ns), records);
  return 0;
}
