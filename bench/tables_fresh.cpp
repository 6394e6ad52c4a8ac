// Reads design tables once in a fresh process and prints how long that took: the first touch of
// the reader's code, of the memory the tables fill and of lazily bound library calls, as the
// game meets them at start-up. Our reader, or protoc's generated parser (game/data/tables.proto)
// of the same bytes, chosen by the first argument; the shipped tables (or those of DATA_DIR),
// or with --large one generated LEVEL table of about 10 MB (bench/large_level_table.h). The
// bytes are in memory before the clock starts, and the tables read are kept until it has
// stopped (the game keeps its tables for the whole run).
//   build/bin/tables_fresh ours|protoc [DATA_DIR | --large]
// prints one line "MODE NS_TAKEN RECORDS PAGE_FAULTS" (the minor faults taken while reading:
// pages of code and memory touched for the first time). bench/tables_fresh.sh runs both in
// turns on one core and reports medians and instruction counts (callgrind, inside Read* only).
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

#include "bench/large_level_table.h"
#include "game/data/brenvo_data_serializer.h"
#include "tables.pb.h"

namespace tables_fresh {

// The tables read, kept until the clock has stopped.
template <class Table>
using Ours = std::optional<engine::Result<Table>>;
using OursKept = std::tuple<Ours<game::GAME_CONSTANT>, Ours<game::ITEMS>, Ours<game::ITEMS_TYPE>,
                            Ours<game::LEVEL>>;
using ProtocKept = std::tuple<std::optional<::GAME_CONSTANT>, std::optional<::ITEMS>,
                              std::optional<::ITEMS_TYPE>, std::optional<::LEVEL>>;

// One table with our reader; the record count, or -1 when the read failed.
template <class Table>
long OursOne(const std::string& bytes, OursKept& kept) {
  const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size());
  auto& table = std::get<Ours<Table>>(kept).emplace(game::ReadTableBytes<Table>(view));
  return table.ok() ? static_cast<long>(table->Para.size()) : -1;
}

// The same with protoc's generated parser.
template <class Message>
long ProtocOne(const std::string& bytes, ProtocKept& kept) {
  Message& table = std::get<std::optional<Message>>(kept).emplace();
  if (!table.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return -1;
  return table.para_size();
}

// A table file's bytes and the two routines that read them.
struct TableFile {
  std::string bytes;
  long (*ours)(const std::string&, OursKept&);
  long (*protoc)(const std::string&, ProtocKept&);
};

// Reads every file once with the routine `read` names; the records read in all, or -1 on a
// failed read.
template <class Kept>
long ReadAll(const std::vector<TableFile>& files, Kept& kept,
             long (*TableFile::*read)(const std::string&, Kept&)) {
  long records = 0;
  for (const TableFile& file : files) {
    const long n = (file.*read)(file.bytes, kept);
    if (n < 0) return -1;
    records += n;
  }
  return records;
}

// Every file with our reader, then with protoc's generated parser: callgrind collects inside
// these two.
__attribute__((noinline)) long ReadWithOurs(const std::vector<TableFile>& files, OursKept& kept) {
  return ReadAll(files, kept, &TableFile::ours);
}
__attribute__((noinline)) long ReadWithProtoc(const std::vector<TableFile>& files,
                                              ProtocKept& kept) {
  return ReadAll(files, kept, &TableFile::protoc);
}

// The table files of `dir` that are there, in a fixed order, read into memory.
std::vector<TableFile> LoadFiles(const std::filesystem::path& dir) {
  struct Known {
    const char* name;
    long (*ours)(const std::string&, OursKept&);
    long (*protoc)(const std::string&, ProtocKept&);
  };
  const Known known[] = {
      {"GAME_CONSTANT", &OursOne<game::GAME_CONSTANT>, &ProtocOne<::GAME_CONSTANT>},
      {"ITEMS", &OursOne<game::ITEMS>, &ProtocOne<::ITEMS>},
      {"ITEMS_TYPE", &OursOne<game::ITEMS_TYPE>, &ProtocOne<::ITEMS_TYPE>},
      {"LEVEL", &OursOne<game::LEVEL>, &ProtocOne<::LEVEL>}};
  std::vector<TableFile> files;
  for (const Known& table : known) {
    std::ifstream in(dir / table.name, std::ios::binary);
    if (!in) continue;
    files.push_back(
        {std::string(std::istreambuf_iterator<char>(in), {}), table.ours, table.protoc});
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
    std::fprintf(stderr, "usage: tables_fresh ours|protoc [DATA_DIR | --large]\n");
    return 2;
  }
  const std::string where = argc > 2 ? argv[2] : IF_SOURCE_DIR "/assets/Resources/Data";
  const std::vector<TableFile> files =
      where == "--large" ? std::vector<TableFile>{{bench::LargeLevelTableBytes(),
                                                   &OursOne<game::LEVEL>, &ProtocOne<::LEVEL>}}
                         : LoadFiles(where);
  if (files.empty()) {
    std::fprintf(stderr, "tables_fresh: no table files in %s\n", where.c_str());
    return 2;
  }
  using Clock = std::chrono::steady_clock;
  (void)Clock::now();  // the clock's own first call is not the reader's
  OursKept ours;
  ProtocKept protoc;
  const long faultsBefore = MinorFaults();
  const Clock::time_point start = Clock::now();
  const long records = mode == "ours" ? ReadWithOurs(files, ours) : ReadWithProtoc(files, protoc);
  const Clock::time_point end = Clock::now();
  const long faults = MinorFaults() - faultsBefore;
  if (records < 0) {
    std::fprintf(stderr, "tables_fresh: %s could not read the tables in %s\n", mode.c_str(),
                 where.c_str());
    return 1;
  }
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count();
  std::printf("%s %lld %ld %ld\n", mode.c_str(), static_cast<long long>(ns), records, faults);
  return 0;
}
