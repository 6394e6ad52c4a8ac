#pragma once
// Live reload for the designer (`play --watch`, `run --watch`, both also with --dev): watches
// the running level's data file (assets/levels/NAME.json), its scene file and the table sources
// (assets/tables/*.json). On a change it regenerates what depends on it (the scene through
// tools/scenes/make_levels.py, the table files through the table builder) and reloads the level
// in place (game/flow/level_reload.h). A file that fails is shown as one line on screen and in
// the log, and the running level stays. A pointer script's "reload" event or SIGUSR1 asks for a
// reload at once, also without a change.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

class LevelWatch {
 public:
  // Looks at the files every `pollEvery` frames; installs the SIGUSR1 handler and listens to
  // the pointer's "reload" events of the current runtime.
  explicit LevelWatch(std::uint64_t pollEvery = 15);
  ~LevelWatch();
  LevelWatch(const LevelWatch&) = delete;
  LevelWatch& operator=(const LevelWatch&) = delete;

  // Between two frames (never inside one): looks at the files when due or asked, and acts on
  // what changed. O(1) on most frames; O(watched files) when it looks; a regeneration runs the
  // generator (a few hundred milliseconds) and waits for it.
  void BetweenFrames(std::uint64_t frame);
  // Asks for a reload at the next BetweenFrames.
  void RequestReload() { requested_ = true; }

 private:
  struct Stamp {
    std::filesystem::path file;
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;
    bool exists = false;
    bool operator==(const Stamp& other) const {
      return exists == other.exists && time == other.time && size == other.size;
    }
  };
  struct Changes {
    bool data = false;
    bool scene = false;
    bool tables = false;
  };

  void Watch(const std::string& level, const std::filesystem::path& sceneFile);
  std::vector<Stamp> StampsNow() const;
  Changes Compare(const std::vector<Stamp>& now) const;
  void Act(Changes changes, bool forced);
  // Rebuilds the table files from their sources; false (after the report) on a bad source.
  bool RebuildTables();
  // Regenerates the level's scene from its data; false (after the report) on a bad file.
  bool Regenerate();
  void Report(const std::string& line);
  void ClearReport();

  std::uint64_t pollEvery_;
  bool requested_ = false;
  std::string level_;
  std::filesystem::path dataFile_;
  std::filesystem::path sceneFile_;
  std::filesystem::path tablesDir_;
  std::filesystem::path generator_;
  std::vector<Stamp> stamps_;  // data file, scene file, then the table sources
  std::size_t reloadListener_ = 0;
};

}  // namespace app
