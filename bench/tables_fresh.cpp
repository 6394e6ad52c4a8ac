// Reads the shipped design tables once in a fresh process and prints how long that took: the
// first touch of the reader's code, data and lazily bound library calls, as the game meets
// them at start-up. Our reader, or protoc's generated parser (game/data/tables.proto) of the
// same bytes, chosen by the first argument. The files are in memory before the clock starts.
//   build/bin/tables_fresh ours|protoc [DATA_DIR]
// prints one line "MODE NS_TAKEN RECORDS PAGE_FAULTS" (the minor faults taken while reading:
// pages of code and heap touched for the first time). bench/tables_fresh.sh runs both in turns on
// one core and reports medians and instruction counts (callgrind, collecting inside Read* only).
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <tuple>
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

// The tables read, kept until the clock has stopped: the game keeps its tables for the whole
// run, so taking them down is no part of reading them.
template <class Table>
using Ours = std::optional<game::DataResult<Table>>;
using OursKept = std::tuple<Ours<game::GAME_CONSTANT>, Ours<game::ITEMS>, Ours<game::ITEMS_TYPE>,
                            Ours<game::LEVEL>>;
using ProtocKept = std::tuple<std::optional<::GAME_CONSTANT>, std::optional<::ITEMS>,
                              std::optional<::ITEMS_TYPE>, std::optional<::LEVEL>>;

// One table with our reader; the record count, or -1 when the read failed.
template <class Table>
long OursOne(const std::string& bytes, OursKept& kept) {
  auto& table = std::get<Ours<Table>>(kept).emplace(game::ReadTableBytes<Table>(View(bytes)));
  return table.ok() ? static_cast<long>(table.value->Para.size()) : -1;
}

template <class Message>
long ProtocOne(const std::string& bytes, ProtocKept& kept) {
  Message& table = std::get<std::optional<Message>>(kept).emplace();
  if (!table.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return -1;
  return table.para_size();
}

// Reads every file once with our reader; the records read in all, or -1 on a failed read.
__attribute__((noinline)) long ReadWithOurs(const std::vector<TableFile>& files, OursKept& kept) {
  long records = 0;
  for (const TableFile& file : files) {
    long n = -1;
    if (file.name == "GAME_CONSTANT") n = OursOne<game::GAME_CONSTANT>(file.bytes, kept);
    if (file.name == "ITEMS") n = OursOne<game::ITEMS>(file.bytes, kept);
    if (file.name == "ITEMS_TYPE") n = OursOne<game::ITEMS_TYPE>(file.bytes, kept);
    if (file.name == "LEVEL") n = OursOne<game::LEVEL>(file.bytes, kept);
    if (n < 0) return -1;
    records += n;
  }
  return records;
}

// The same with protoc's generated parser.
__attribute__((noinline)) long ReadWithProtoc(const std::vector<TableFile>& files,
                                              ProtocKept& kept) {
  long records = 0;
  for (const TableFile& file : files) {
    long n = -1;
    if (file.name == "GAME_CONSTANT") n = ProtocOne<::GAME_CONSTANT>(file.bytes, kept);
    if (file.name == "ITEMS") n = ProtocOne<::ITEMS>(file.bytes, kept);
    if (file.name == "ITEMS_TYPE") n = ProtocOne<::ITEMS_TYPE>(file.bytes, kept);
    if (file.name == "LEVEL") n = ProtocOne<::LEVEL>(file.bytes, kept);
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

// Minor page faults of this process so far.
long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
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
  const long faultsBefore = MinorFaults();
  const Clock::time_point start = Clock::now();
  OursKept ours;
  ProtocKept protoc;
  const long records = mode == "ours" ? ReadWithOurs(files, ours) : ReadWithProtoc(files, protoc);
  const Clock::time_point end = Clock::now();
  const long faults = MinorFaults() - faultsBefore;
  if (records < 0) {
    std::fprintf(stderr, "tables_fresh: %s could not read the tables in %s\n", mode.c_str(),
                 dir.c_str());
    return 1;
  }
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count();
  std::printf("%s %lld %ld %ld\n", mode.c_str(), static_cast<long long>(ns), records, faults);
  return 0;
}
