/*
 * Seeds a data folder with a save that begins at a chosen level with a chosen amount of gold. The
 * checks run in order: the gold's range, an existing save, then the level ID, and each refusal
 * returns exit code 2 through Fail. The player record in memory is changed only once the level is
 * found, and Save comes last, after every refusal.
 */
#include "app/autoplay/start_save.h"

#include <limits>

#include "app/run_options.h"
#include "engine/assets/save_package.h"
#include "game/save/game_consts.h"
#include "game/save/game_saver.h"
#include "game/save/game_saver_constant.h"
#include "game/save/game_saver_storage.h"
#include "game/save/obj_player.h"

namespace app::autoplay {
namespace {

bool HoldsASave() {
  for (const std::string* id :
       {&game::GameSaverConstant::g_identifier, &game::GameSaverConstant::g_identifierBackUp})
    // A copy that is there counts, also one that cannot be read.
    if (const auto loaded = engine::SavePackage::Load<game::ObjPlayer>(*id);
        !loaded || loaded->has_value())
      return true;
  return false;
}

}  // namespace

int WriteStartSave(const StartSave& start, const std::string& dataDir) {
  if (start.gold > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
    return Fail(2, "--start-gold: expected at most 2147483647, got " + std::to_string(start.gold));
  game::GameSaverStorage::Instance().Init();
  if (HoldsASave())
    return Fail(2, (dataDir.empty() ? std::string("the data folder") : dataDir) +
                       ": holds a save already; --start-level and --start-gold need a fresh one");
  game::ObjPlayer& record = game::GameSaver::Instance().Record();
  if (start.level != 0) {
    // Clamped before narrowing, since 4294967297 would otherwise wrap to level 1. The comparison
    // with start.level below then refuses a clamped ID, even if the table had a level 2147483647.
    const auto id = static_cast<std::int32_t>(
        std::min<std::uint64_t>(start.level, std::numeric_limits<std::int32_t>::max()));
    game::ObjLevelRecord* level = record.levels.GetLevel(id);
    if (!level || static_cast<std::uint64_t>(id) != start.level)
      return Fail(2, "--start-level: the level table has no level " + std::to_string(start.level));
    level->levelState = game::LevelState::Unlock;
    record.levels.currentLevelID = id;
  }
  // Set for 0 gold too, so the count is what was asked for. The cast fits because of the range
  // check at the top.
  if (game::ObjItem* coins = record.bag.GetItem(game::GameConsts::Coin))
    coins->count = static_cast<std::int32_t>(start.gold);
  game::GameSaver::Instance().Save();
  return 0;
}

}  // namespace app::autoplay
