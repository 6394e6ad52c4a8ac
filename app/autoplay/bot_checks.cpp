/*
 * Runs the autoplay option checks one after another and returns the first non-zero code, so later
 * checks are skipped once one fails; the level ID is looked up last, in the level table.
 */
#include "app/autoplay/bot_checks.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "app/run_arguments.h"
#include "app/run_options.h"
#include "game/data/data_loader.h"

namespace app::autoplay {
namespace {

int CheckLevel(const std::string& level) {
  if (level.empty()) return 0;
  std::int32_t id = 0;
  auto [end, error] = std::from_chars(level.data(), level.data() + level.size(), id);
  // Parsing stops at the first character that is no digit, so "12x" yields 12 with `end` short of
  // the string's end and is refused.
  const bool number = error == std::errc() && end == level.data() + level.size();
  if (!number || !game::DICT_LEVEL::Para().Contains(id))
    return Fail(2, "--level: no level with the ID \"" + level + "\" in the level table");
  return 0;
}

}  // namespace

int CheckBotOptions(const BotOptions& o) {
  if (int code = CheckAssets(o.assets)) return code;
  if (int code = CheckDataFolder(o.dataDir)) return code;
  if (int code = CheckOutputFile("--report", o.report)) return code;
  if (int code = CheckOutputFile("--plot", o.plot)) return code;
  if (int code = CheckOutputFile("--state", o.state)) return code;
  return CheckLevel(o.level);
}

}  // namespace app::autoplay
