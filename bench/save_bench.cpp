// Save round trips with the key already derived: what a pause or a level pass costs.
//   build/bin/save_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/assets/resources.h"
#include "engine/assets/save_cipher.h"
#include "engine/assets/save_package.h"
#include "game/save/game_consts.h"
#include "game/save/obj_player.h"

namespace {

namespace fs = std::filesystem;

// A record the size of a real one: a few items and a few dozen levels.
game::ObjPlayer TypicalPlayer() {
  game::ObjPlayer player;
  player.saveTimeStamp = "1766491200000";
  player.bag.items.emplace_back(game::GameConsts::Coin, 123456);
  player.bag.items.emplace_back(game::GameConsts::Diamond, 42);
  for (int i = 0; i < 40; ++i) {
    // Level ids run on from LevelFirst without gaps. Levels 0 to 9 are passed and 10 to 39 locked,
    // and currentLevelID below points at index 10, the first one not passed.
    auto& level = player.levels.levels.emplace_back(game::GameConsts::LevelFirst + i);
    level.levelState = i < 10 ? game::LevelState::Passed : game::LevelState::Lock;
  }
  player.levels.currentLevelID = game::GameConsts::LevelFirst + 10;
  return player;
}

// Sends saves to a temporary folder for as long as the object lives and deletes that folder with
// its contents at the end. It must be created before the first Save. The process id in the name
// keeps two runs at the same time apart.
class TempDataFolder {
 public:
  TempDataFolder()
      : path_(fs::temp_directory_path() / ("if_save_bench_" + std::to_string(::getpid()))) {
    engine::Application::SetPersistentDataPath(path_);
  }
  ~TempDataFolder() { fs::remove_all(path_); }

 private:
  fs::path path_;
};

// Turns off error logging only. The benchmarks still learn of a failure from the returned results.
engine::SaveSettings QuietSettings() {
  engine::SaveSettings settings;
  settings.logErrors = false;
  return settings;
}

void BM_SaveRoundTrip(benchmark::State& state) {
  TempDataFolder folder;
  auto settings = QuietSettings();
  game::ObjPlayer player = TypicalPlayer();
  (void)engine::SavePackage::Save("SaveData_1", player, settings);  // derives the key once
  for (auto _ : state) {
    auto written = engine::SavePackage::Save("SaveData_1", player, settings);
    auto loaded = engine::SavePackage::Load<game::ObjPlayer>("SaveData_1", settings);
    if (!written || !loaded || !loaded->has_value()) state.SkipWithError("round trip failed");
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(BM_SaveRoundTrip)->Unit(benchmark::kMillisecond);

void BM_EncodeDecodeOnly(benchmark::State& state) {
  auto settings = QuietSettings();
  auto tree = engine::ToSaveJson(TypicalPlayer());
  (void)engine::SavePackage::Encode(tree, settings);
  for (auto _ : state) {
    auto stored = engine::SavePackage::Encode(tree, settings);
    auto back = engine::SavePackage::Decode(*stored, settings);
    auto player = engine::FromSaveJson<game::ObjPlayer>(*back);
    benchmark::DoNotOptimize(player);
  }
}
BENCHMARK(BM_EncodeDecodeOnly)->Unit(benchmark::kMicrosecond);

// The one slow step of a run, paid at the first load or save: at the cost new saves carry.
void BM_KeyDerivation(benchmark::State& state) {
  for (auto _ : state) {
    engine::SaveCipher::ResetCache();
    benchmark::DoNotOptimize(
        engine::SaveCipher::Seal("{}", engine::SaveSettings::kDefaultPassword));
  }
}
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same for a save sealed before the costs were stored (a copy the program wrote then), at
// the interactive cost it was made with: what the first start after the update pays once.
void BM_KeyDerivationOldSave(benchmark::State& state) {
  std::ifstream in(IF_SOURCE_DIR "/tests/engine/assets/fixtures/SaveData_1_IFS1", std::ios::binary);
  const std::string stored{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  for (auto _ : state) {
    engine::SaveCipher::ResetCache();
    const auto opened = engine::SaveCipher::Open(stored, engine::SaveSettings::kDefaultPassword);
    if (!opened) state.SkipWithError(opened.error().c_str());
  }
}
BENCHMARK(BM_KeyDerivationOldSave)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
