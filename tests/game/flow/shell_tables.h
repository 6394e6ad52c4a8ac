#pragma once
// Design tables and an empty save folder for the tests of the game shell: three levels chained
// 3010101 -> 3010102 -> 3010103 (scenes L1, L2, L3; INDEX 1..3) and the two currencies, written
// into a scratch resources folder for the life of the object.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/graphics/sprite_atlas.h"
#include "game/data/brenvo_data_serializer.h"
#include "game/data/data_loader.h"
#include "game/save/game_saver.h"
#include "support/scratch_folder.h"

namespace shell_test {

class ShellTables {
 public:
  explicit ShellTables(std::int32_t coins = 0) {
    game::ITEMS items;
    AddItem(items, 2010101, coins, "icon_coin");
    AddItem(items, 2010102, 0, "icon_diamond");
    game::LEVEL levels;
    AddLevel(levels, 3010101, 3010102, 1, "L1", "First");
    AddLevel(levels, 3010102, 3010103, 2, "L2", "Second");
    AddLevel(levels, 3010103, 0, 3, "L3", "Third");
    // The shipped sprite atlases, so item icons resolve.
    std::filesystem::create_directories(scratch_.path() / "resources");
    std::filesystem::copy(IF_SOURCE_DIR "/assets/Resources/Sprites",
                          scratch_.path() / "resources/Sprites",
                          std::filesystem::copy_options::recursive);
    engine::SpriteAtlas::ClearCache();
    // The shipped sounds, so the UI scene's music and the game's effects are found.
    std::filesystem::create_directory_symlink(IF_SOURCE_DIR "/assets/Resources/Sounds",
                                              scratch_.path() / "resources/Sounds");
    WriteScenes();
    Write("ITEMS", game::WriteTableBytes(items));
    Write("LEVEL", game::WriteTableBytes(levels));
    Forget();
  }
  ~ShellTables() {
    Forget();
    engine::SpriteAtlas::ClearCache();
  }
  ShellTables(const ShellTables&) = delete;
  ShellTables& operator=(const ShellTables&) = delete;

  std::filesystem::path DataFolder() const { return scratch_.path() / "data"; }
  // Where the scenes of the levels (L1.json...) and the shell scenes lie.
  std::filesystem::path ScenesFolder() const { return scratch_.path() / "assets/scenes"; }

 private:
  static void Forget() { BV::ResetSingletons(); }
  static void AddItem(game::ITEMS& table, std::int32_t id, std::int32_t count, const char* icon) {
    game::ITEMS_DATA record;
    record.ID = id;
    record.INIT_COUNT = count;
    record.ATLAS = "ItemIcons";
    record.ICON = icon;
    table.Para.Add(id, record);
  }
  static void AddLevel(game::LEVEL& table, std::int32_t id, std::int32_t next, std::int32_t index,
                       const char* scene, const char* name) {
    game::LEVEL_DATA record;
    record.ID = id;
    record.NEXT_ID = next;
    record.INDEX = index;
    record.SCENE = scene;
    record.NAME = name;
    table.Para.Add(id, record);
  }
  // The shipped shell scenes and an empty scene for each level of the table above.
  void WriteScenes() const {
    const std::filesystem::path scenes = scratch_.path() / "assets/scenes";
    std::filesystem::create_directories(scenes);
    for (const char* shipped : {"StartGame", "GameLoading", "GameUI"})
      std::filesystem::copy_file(
          std::filesystem::path(IF_SOURCE_DIR "/assets/scenes") / (std::string(shipped) + ".json"),
          scenes / (std::string(shipped) + ".json"));
    for (const char* level : {"L1", "L2", "L3"})
      std::ofstream(scenes / (std::string(level) + ".json")) << R"({"objects": []})";
  }
  void Write(const char* name, const std::string& bytes) const {
    const std::filesystem::path file = scratch_.path() / "resources/Data" / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }

  testing_support::ScratchFolder scratch_{"if_shell"};
  testing_support::ScopedDataFolder dataFolder_{scratch_.path() / "data"};
  testing_support::ScopedAssetsRoot assets_{scratch_.path() / "assets"};
  testing_support::ScopedResourcesRoot resources_{scratch_.path() / "resources"};
};

}  // namespace shell_test
