// The `idle-factory` command: the game in a window, headless runs, and data tools.
#include <cstdio>
#include <exception>

#include "app/commands.h"
#include "engine/base/one_line.h"
#include "engine/nav/build/nav_mesh_builder.h"
#include "engine/nav/navigation_world.h"

int main(int argc, char** argv) {
  // A level whose save opened more of it than its baked mesh knows builds its mesh on the spot.
  engine::NavigationWorld::SetMeshBuilder(&engine::NavMeshBuilder::Build);
  CLI::App root{"idle-factory: a one-finger 3D idle factory game", "idle-factory"};
  root.set_version_flag("--version", std::string("idle-factory ") + IF_VERSION);
  root.require_subcommand(0, 1);
  app::CommandResult result;
  app::AddRunCommands(root, result);
  app::AddTablesCommands(root, result);
  app::AddNavCommands(root, result);
  app::AddSaveCommands(root, result);
  app::AddAutoplayCommand(root, result);
  try {
    root.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return root.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return root.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "idle-factory: %s\n", engine::OneLine(e.what()).c_str());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "idle-factory: failed: %s\n", engine::OneLine(e.what()).c_str());
    return 1;
  }
  if (root.get_subcommands().empty()) {
    // No command: the game itself.
    return app::RunDefault(result);
  }
  return result.exitCode;
}
