#pragma once
// What the invariants need beyond the state line, read from the game's own objects without
// changing them: each machine's counters beside the goods its lists hold, and which goods are
// in some carrier's hands, the gold and where the player, the workers and the bundles are.
// Cheap enough for every frame: it goes through the level's registry, never a scene search.
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace app::autoplay {

enum class MachineKind { Parts, Package, Truck };

struct MachineFacts {
  std::string name;
  MachineKind kind = MachineKind::Parts;
  int inputCount = 0, outputCount = 0;  // the machine's counters
  int inputGoods = 0, outputGoods = 0;  // live goods on its lists (present or in flight)
  int maxInput = 0;
  bool inputClaimed = false, outputClaimed = false;  // by a worker
  long long made = 0, taken = 0;          // the machine's own account since the level started
  std::vector<std::uint64_t> stackedIds;  // the goods on both lists
};

struct CarrierFacts {
  std::string name;
  std::uint64_t id = 0;  // the carrier's object, so workers of one name are told apart
  bool worker = false;
  glm::vec3 position{0.0f};
  int capacity = 0;
  int parts = 0, boxes = 0;  // goods in hand by kind
  long long givenUp = 0;     // parts given up to make room for boxes
  // A worker's claim: the machine it takes from or puts into (empty without one).
  std::string takeFrom, putInto;
  std::vector<std::uint64_t> carriedIds;
};

struct WorldFacts {
  bool inLevel = false;  // a level's registry exists
  std::uint64_t frame = 0;
  long long gold = 0;
  long long cashed = 0;  // bundles cashed in this level
  std::vector<MachineFacts> machines;
  std::vector<glm::vec3> money;        // bundles thrown by the trucks, wherever they are
  std::vector<CarrierFacts> carriers;  // the player first, then the hired workers
  std::size_t liveObjects = 0;
};

// Reads the facts of the level being played (empty outside a level). O(machines + goods).
WorldFacts ReadWorldFacts();

}  // namespace app::autoplay
