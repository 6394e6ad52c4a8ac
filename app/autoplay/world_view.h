#pragma once
// What the bot sees: the state line of the current frame, parsed into plain values. Built
// from the same JSON the `--state` lines carry, so the bot reads exactly what a recording shows
// and has no handle through which it could change the world.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app::autoplay {

struct MachineView {
  std::string name;
  std::string type;  // "Part", "Package", "Truck"
  std::optional<glm::vec3> inputArea, outputArea;
  int input = 0, output = 0, maxInput = 0, maxOutput = 0, level = 0;
  long long made = 0, taken = 0;  // the machine's own account since the level started
};

struct AreaView {  // an unlock area or a machine upgrade area
  std::string name;
  glm::vec3 position{0.0f};
  long long price = 0, rest = 0;
  bool done = false;
};

struct ButtonView {
  std::string name, label;
  glm::vec2 center{0.0f};
  bool interactable = false;
};

struct OfferView {      // one track of an upgrade station that is not at its last level
  std::string station;  // "HR", "Director"
  std::string button;   // the menu button that buys it: "Hire", "Capacity", "Speed"
  long long price = 0;
};

struct WorldView {
  std::uint64_t frame = 0;
  double time = 0.0;
  long long gold = 0;
  long long cashed = 0;  // money bundles cashed in this level
  bool hasPlayer = false;
  glm::vec3 player{0.0f};
  std::vector<std::string> carrying;
  int capacity = 0;
  std::vector<MachineView> machines;
  std::vector<glm::vec3> money;
  std::vector<glm::vec3> workers;
  std::vector<AreaView> unlocks, upgrades;
  std::vector<AreaView> stations;  // position and name only; `done` means its panel is shown
  std::vector<ButtonView> buttons;
  std::vector<OfferView> offers;  // what the stations sell now, at the prices their pages show
  std::string gameState;          // empty when standalone
  std::string levelId;            // empty outside a level

  // The button called `name` that can be pressed now, or null. O(buttons).
  const ButtonView* Button(const std::string& name) const;
};

// Parses one state line. O(size of the line).
WorldView ParseWorld(const nlohmann::ordered_json& line);
// Adds the stations' offers, read from the stations themselves as their pages would show them
// (a player remembers the prices of the menu). O(objects).
void ReadStationOffers(WorldView& world);

}  // namespace app::autoplay
