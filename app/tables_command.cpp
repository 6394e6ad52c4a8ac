// `idle-factory tables build SRC_DIR OUT_DIR` and `idle-factory tables dump FILE --type T`.
#include <iostream>
#include <memory>
#include <string>

#include "app/commands.h"
#include "engine/base/one_line.h"
#include "tools/tables/table_tool.h"

namespace app {
namespace {

// One instance serves both subcommands: build fills sources and out, dump fills file and type, and
// the pair that belongs to the other stays empty.
struct TablesOptions {
  std::string sources;
  std::string out;
  std::string file;
  std::string type;
};

void RunBuild(const TablesOptions& options, CommandResult& result) {
  auto written = tools::TableTool::BuildDir(options.sources, options.out);
  if (!written.ok()) {
    std::cerr << "tables build: " << engine::OneLine(written.error()) << "\n";
    result.exitCode = 2;
    return;
  }
  // Reached only when the whole build succeeded, so a failed one lists no files on standard
  // output.
  for (const auto& file : *written) std::cout << "wrote " << file.string() << "\n";
  result.exitCode = 0;
}

void RunDump(const TablesOptions& options, CommandResult& result) {
  // The parser already limits --type to its own list of names, but that list is kept apart from
  // this lookup. A name added only there ends here with exit code 2 instead of an empty type being
  // dereferenced below.
  const auto type = tools::TableTypeFromName(options.type);
  if (!type) {
    std::cerr << "tables dump: unknown --type " << engine::OneLine(options.type) << "\n";
    result.exitCode = 2;
    return;
  }
  auto dump = tools::TableTool::DumpFile(options.file, *type);
  if (!dump.ok()) {
    std::cerr << "tables dump: " << engine::OneLine(dump.error()) << "\n";
    result.exitCode = 2;
    return;
  }
  std::cout << *dump << "\n";
  result.exitCode = 0;
}

}  // namespace

void AddTablesCommands(CLI::App& root, CommandResult& result) {
  // CLI11 writes into these strings while parsing, after this function has returned, so they can't
  // be locals. The copies of the pointer held by the callbacks keep them alive; result is captured
  // by reference and must outlive the parse.
  auto options = std::make_shared<TablesOptions>();
  auto* tables = root.add_subcommand("tables", "Build and inspect the design table files");
  tables->require_subcommand(1);

  auto* build = tables->add_subcommand("build", "Build table files from their JSON sources");
  build->add_option("SRC_DIR", options->sources, "Folder of the *.json table sources")->required();
  build->add_option("OUT_DIR", options->out, "Folder the table files are written to")->required();
  build->callback([options, &result] { RunBuild(*options, result); });

  auto* dump = tables->add_subcommand("dump", "Print a table file as JSON");
  dump->add_option("FILE", options->file, "The table file")->required();
  dump->add_option("--type", options->type, "Table type")
      ->required()
      ->check(CLI::IsMember({"ITEMS", "LEVEL", "GAME_CONSTANT", "ITEMS_TYPE"}));
  dump->callback([options, &result] { RunDump(*options, result); });
}

}  // namespace app
