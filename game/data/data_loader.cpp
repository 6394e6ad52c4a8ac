/*
 * Each dictionary accessor goes through HolderOf to a runtime service that caches one table. The
 * first Para call there runs DataLoader::Load, which fetches the resource's bytes and decodes
 * them. A failed load is remembered too, so a missing or damaged file costs one attempt per run
 * and callers see an empty dictionary. Forget clears that memory, and the next access loads again.
 */
#include "game/data/data_loader.h"

#include "engine/assets/resources.h"
#include "engine/base/one_line.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "game/data/brenvo_data_serializer.h"

namespace game {
namespace {

// One holder per dictionary and run: the loaded table lives as long as the runtime, so a new
// run (Runtime::Reset) reads the tables afresh.
template <class Table>
struct Holder : engine::Service {
  explicit Holder(engine::Runtime& /*runtime*/) {}
  bool attempted = false;
  std::optional<Table> table;
  TableDict<typename Table::Record> empty;

  void Forget() {
    attempted = false;
    table.reset();
  }
  const TableDict<typename Table::Record>& Para() {
    if (!attempted) {
      // Set before the load, so a failure is not retried on every access.
      attempted = true;
      table = DataLoader::Load<Table>();
    }
    // A reference into `table` dies with Forget; `empty` stays as long as the holder.
    return table ? table->Para : empty;
  }
};

template <class Table>
Holder<Table>& HolderOf() {
  return engine::Runtime::Instance().GetService<Holder<Table>>();
}

}  // namespace

template <class T>
std::optional<T> DataLoader::Load() {
  const std::string name = T::kName;
  auto bytes = engine::Resources::LoadBytes("Data/" + name);
  if (!bytes) return std::nullopt;
  BrenvoDataSerializer serializer;
  auto result = serializer.DeserializeRoot<T>(*bytes);
  if (!result.ok()) {
    engine::Debug::LogError("can not Deserialize file " + name + " " + engine::OneLine(result.error()));
    return std::nullopt;
  }
  return std::move(result).value();
}

// The body of Load is visible only in this source file, so a further table type needs its own line
// here to link.
template std::optional<GAME_CONSTANT> DataLoader::Load<GAME_CONSTANT>();
template std::optional<ITEMS> DataLoader::Load<ITEMS>();
template std::optional<ITEMS_TYPE> DataLoader::Load<ITEMS_TYPE>();
template std::optional<LEVEL> DataLoader::Load<LEVEL>();

const TableDict<ITEMS_DATA>& DICT_ITEMS::Para() {
  return HolderOf<ITEMS>().Para();
}
bool DICT_ITEMS::Loaded() {
  // Para runs first: `table` is unset until a load has been attempted.
  HolderOf<ITEMS>().Para();
  return HolderOf<ITEMS>().table.has_value();
}

const TableDict<LEVEL_DATA>& DICT_LEVEL::Para() {
  return HolderOf<LEVEL>().Para();
}
bool DICT_LEVEL::Loaded() {
  HolderOf<LEVEL>().Para();
  return HolderOf<LEVEL>().table.has_value();
}

const TableDict<GAME_CONSTANT_DATA>& DICT_GAME_CONSTANT::Para() {
  return HolderOf<GAME_CONSTANT>().Para();
}
std::int32_t DICT_GAME_CONSTANT::IntValue(std::int32_t id, std::int32_t fallback) {
  const auto* entry = Para().Find(id);  // a map value may be present but empty
  // An entry whose INT_VALUE is 0 gives 0, not the fallback.
  return entry && *entry ? (*entry)->INT_VALUE : fallback;
}

void ForgetLoadedTables() {
  HolderOf<ITEMS>().Forget();
  HolderOf<LEVEL>().Forget();
  HolderOf<GAME_CONSTANT>().Forget();
}

}  // namespace game
