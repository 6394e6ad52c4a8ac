// `idle-factory save dump [--data-dir DIR] [--backup]`: prints the decoded JSON of a save copy.
// Read-only: a copy that cannot be read is reported and left exactly as it is.
#include <iostream>
#include <memory>
#include <string>

#include "app/commands.h"
#include "app/run_arguments.h"
#include "engine/assets/resources.h"
#include "engine/assets/save_package.h"
#include "engine/base/one_line.h"
#include "game/save/game_saver_constant.h"
#include "game/save/obj_player.h"

namespace app {
namespace {

struct SaveOptions {
  std::string dataDir;
  bool backup = false;
};

void RunDump(const SaveOptions& options, CommandResult& result) {
  if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
  engine::SaveSettings settings = engine::SavePackage::Settings();
  settings.logErrors = false;  // the one error line below is the whole report
  const std::string& identifier = options.backup ? game::GameSaverConstant::g_identifierBackUp
                                                 : game::GameSaverConstant::g_identifier;
  const engine::SaveLoad<nlohmann::ordered_json> loaded =
      engine::SavePackage::LoadJsonTree(identifier, settings);
  if (!loaded) {
    std::cerr << "save dump: " << engine::OneLine(loaded.error()) << "\n";
  } else if (!loaded->has_value()) {
    auto path = engine::SavePackage::PathOf(identifier, settings);
    std::cerr << "save dump: " << (path ? path->string() : identifier) << ": no save file\n";
  } else if (const auto record = engine::FromSaveJson<game::ObjPlayer>(**loaded); !record) {
    // A copy the game would refuse is reported as the game would see it, not printed.
    auto path = engine::SavePackage::PathOf(identifier, settings);
    std::cerr << "save dump: " << path->string()
              << ": not a player record: " << engine::OneLine(record.error()) << "\n";
  } else {
    std::cout << (*loaded)->dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << "\n";
    result.exitCode = 0;
    return;
  }
  result.exitCode = 2;
}

}  // namespace

void AddSaveCommands(CLI::App& root, CommandResult& result) {
  auto options = std::make_shared<SaveOptions>();
  auto* save = root.add_subcommand("save", "Inspect the save files");
  save->require_subcommand(1);

  auto* dump = save->add_subcommand("dump", "Print the decoded JSON of the main save copy");
  AddTextOption(dump, "--data-dir", options->dataDir, "The persistent data folder");
  dump->add_flag("--backup", options->backup, "Print the backup copy instead");
  dump->callback([options, &result] { RunDump(*options, result); });
}

}  // namespace app
