// `idle-factory nav bake SCENE...`: builds each scene's navigation mesh and writes it beside the
// scene (what the level generators call after writing a scene).
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/commands.h"
#include "engine/base/one_line.h"
#include "engine/log/log.h"
#include "engine/nav/nav_mesh_bake.h"
#include "tools/nav/nav_bake_tool.h"

namespace app {
namespace {

void RunBake(const std::vector<std::string>& scenes, CommandResult& result) {
  engine::LogStream::SetConsoleEnabled(false);
  for (const std::string& scene : scenes) {
    const std::string error = tools::BakeNavMesh(scene);
    if (!error.empty()) {
      std::cerr << "nav bake: " << engine::OneLine(error) << "\n";
      result.exitCode = 2;
      return;
    }
    std::cout << "wrote " << engine::NavMeshBake::FileFor(scene) << "\n";
  }
  result.exitCode = 0;
}

}  // namespace

void AddNavCommands(CLI::App& root, CommandResult& result) {
  auto scenes = std::make_shared<std::vector<std::string>>();
  auto* nav = root.add_subcommand("nav", "Navigation meshes kept beside the scenes");
  nav->require_subcommand(1);
  auto* bake = nav->add_subcommand("bake", "Build each scene's navigation mesh into SCENE.nav");
  bake->add_option("SCENE", *scenes, "Scene files")->required();
  bake->callback([scenes, &result] { RunBake(*scenes, result); });
}

}  // namespace app
