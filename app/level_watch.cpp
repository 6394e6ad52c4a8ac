#include "app/level_watch.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>

#include "app/child_process.h"
#include "engine/assets/resources.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer.h"
#include "engine/log/log.h"
#include "game/data/data_loader.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_reload.h"
#include "game/flow/scene_change_controller.h"
#include "game/framework/game_notice.h"
#include "game/ui/ui_notice.h"
#include "tools/tables/table_tool.h"

namespace app {
namespace fs = std::filesystem;
namespace {

// The notice line's kind for a failed reload: it stands until a reload works again.
constexpr const char* kNoticeKind = "reload";

volatile std::sig_atomic_t g_signalled = 0;

void OnReloadSignal(int) {
  g_signalled = 1;
}

// The level scene running now, by name; empty when none runs.
engine::Scene* RunningLevel() {
  game::GameManager* gm = game::GameManager::Instance();
  engine::Scene* scene = gm ? gm->gameObject()->scene() : nullptr;
  return scene && scene->isLoaded() ? scene : nullptr;
}

// True while the game changes levels: the level comes and goes under the loading screen.
// Looked up rather than asked for: asking would make one in a level opened on its own. O(objects).
bool ChangingLevels() {
  const auto* changer = engine::FindObjectOfType<game::SceneChangeController>();
  return changer && changer->IsChanging();
}

// Level names become file names: letters, digits and underscores only.
bool PlainName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

}  // namespace

LevelWatch::LevelWatch(std::uint64_t pollEvery) : pollEvery_(std::max<std::uint64_t>(pollEvery, 1)) {
  std::signal(SIGUSR1, OnReloadSignal);
  OfferThisProgramToTools();  // the generator bakes the level's navigation mesh with it
  reloadListener_ = engine::Pointer::Current().reloadRequested.AddListener([this] { RequestReload(); });
  const fs::path root = engine::Assets::Root();
  tablesDir_ = root / "tables";
  generator_ = (root / ".." / "tools" / "scenes" / "make_levels.py").lexically_normal();
}

LevelWatch::~LevelWatch() {
  engine::Pointer::Current().reloadRequested.RemoveListener(static_cast<std::uint32_t>(reloadListener_));
  std::signal(SIGUSR1, SIG_DFL);
}

void LevelWatch::BetweenFrames(std::uint64_t frame) {
  if (g_signalled) {
    g_signalled = 0;
    requested_ = true;
  }
  engine::Scene* level = RunningLevel();
  if (!level || !PlainName(level->name())) return;
  if (level->name() != level_) {
    // A new level (or the first): its files as they are now are the starting point.
    Watch(level->name(), level->path().empty() ? engine::Assets::Root() / "scenes" / (level->name() + ".json")
                                               : fs::path(level->path()));
  }
  if (!requested_ && frame % pollEvery_ != 0) return;
  if (ChangingLevels()) return;  // a request waits for the next level
  const bool forced = std::exchange(requested_, false);
  const Changes changes = Compare(StampsNow());
  if (forced || changes.data || changes.scene || changes.tables) Act(changes, forced);
}

void LevelWatch::Watch(const std::string& level, const fs::path& sceneFile) {
  level_ = level;
  dataFile_ = engine::Assets::Root() / "levels" / (level + ".json");
  sceneFile_ = sceneFile;
  stamps_ = StampsNow();
}

std::vector<LevelWatch::Stamp> LevelWatch::StampsNow() const {
  std::vector<fs::path> files{dataFile_, sceneFile_};
  std::error_code ec;
  std::vector<fs::path> tables;
  for (const auto& entry : fs::directory_iterator(tablesDir_, ec))
    if (entry.path().extension() == ".json") tables.push_back(entry.path());
  std::sort(tables.begin(), tables.end());
  files.insert(files.end(), tables.begin(), tables.end());
  std::vector<Stamp> stamps;
  for (const fs::path& file : files) {
    Stamp s;
    s.file = file;
    s.exists = fs::is_regular_file(file, ec);
    if (s.exists) {
      s.time = fs::last_write_time(file, ec);
      s.size = fs::file_size(file, ec);
    }
    stamps.push_back(s);
  }
  return stamps;
}

LevelWatch::Changes LevelWatch::Compare(const std::vector<Stamp>& now) const {
  Changes c;
  c.data = !(now[0] == stamps_[0]);
  c.scene = !(now[1] == stamps_[1]);
  // Table sources added or removed count as a change too.
  c.tables = !std::equal(now.begin() + 2, now.end(), stamps_.begin() + 2, stamps_.end(),
                         [](const Stamp& a, const Stamp& b) { return a.file == b.file && a == b; });
  return c;
}

void LevelWatch::Act(Changes changes, bool forced) {
  const bool ok = (!changes.tables || RebuildTables()) &&
                  (!(changes.data || forced) || Regenerate());
  if (ok) {
    const std::string error = game::ReloadLevelInPlace();
    if (error.empty()) {
      ClearReport();
      engine::Debug::Log("reloaded " + level_ + " from its files");
    } else {
      Report(error);
    }
  }
  // What is on disk now is the new starting point, also after a failure: the next edit of the
  // file is the next try.
  stamps_ = StampsNow();
}

bool LevelWatch::RebuildTables() {
  auto written = tools::TableTool::BuildDir(tablesDir_, engine::Resources::Root() / "Data");
  if (!written.ok()) {
    Report(written.error());
    return false;
  }
  game::ForgetLoadedTables();
  return true;
}

bool LevelWatch::Regenerate() {
  std::error_code ec;
  if (!fs::is_regular_file(dataFile_, ec)) return true;  // a level without data: its scene is the source
  if (!fs::is_regular_file(generator_, ec)) {
    Report(dataFile_.string() + ": cannot regenerate the scene, no generator at " + generator_.string());
    return false;
  }
  const fs::path errors = fs::temp_directory_path(ec) / ("idle-factory-reload-" + std::to_string(getpid()));
  const int code = RunProcess({"python3", generator_.string(), "--levels", dataFile_.parent_path().string(),
                               "--out", sceneFile_.parent_path().string(), level_},
                              {}, errors);
  const std::string line = FirstLineOf(errors);
  fs::remove(errors, ec);
  if (code == 0) return true;
  if (code < 0) {
    Report("cannot run python3 for " + generator_.string());
  } else {
    Report(line.empty() ? generator_.filename().string() + " failed with exit code " + std::to_string(code)
                        : line);
  }
  return false;
}

void LevelWatch::Report(const std::string& line) {
  engine::Debug::LogError(line);
  game::UINotice::Create();  // a level opened on its own has no notice line yet
  BV::GameNotice::Show(kNoticeKind, line);
}

void LevelWatch::ClearReport() {
  BV::GameNotice::Hide(kNoticeKind);
}

}  // namespace app
