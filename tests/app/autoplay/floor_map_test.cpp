// The bot's walk on the floor: round solids, round boxes it must keep off while another way
// exists, and through them when none does.
#include "app/autoplay/floor_map.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace app::autoplay {
namespace {

constexpr float kStep = 0.2f;  // metres a simulated frame walks toward the steering point

struct Walk {
  bool arrived = false;
  bool enteredSolid = false;
  bool enteredKeepOff = false;
};

// Follows the map's steering from `from` to `goal` as the player would. O(steps * cells).
Walk Follow(FloorMap& map, const FloorLayout& layout, glm::vec3 from, glm::vec3 goal,
            const std::vector<Box2>& keepOff) {
  Walk walk;
  glm::vec3 at = from;
  for (int i = 0; i < 600 && !walk.arrived; ++i) {
    const glm::vec3 to = map.Steer(at, goal, keepOff);
    glm::vec3 d = to - at;
    d.y = 0.0f;
    if (glm::length(d) > kStep) d = glm::normalize(d) * kStep;
    at += d;
    for (const Box2& s : layout.solids) walk.enteredSolid |= s.Contains({at.x, at.z});
    for (const Box2& k : keepOff) walk.enteredKeepOff |= k.Contains({at.x, at.z});
    walk.arrived = glm::length(glm::vec2(goal.x - at.x, goal.z - at.z)) < 0.3f;
  }
  return walk;
}

FloorLayout Room() {
  FloorLayout layout;
  layout.floor = {{-10.0f, -10.0f}, {10.0f, 10.0f}};
  layout.valid = true;
  return layout;
}

TEST(FloorMapTest, WalksRoundASolidStandingInTheWay) {
  FloorLayout layout = Room();
  layout.solids.push_back({{-1.5f, -4.0f}, {1.5f, 4.0f}});  // a machine body between the two
  FloorMap map;
  map.Build(layout, 0.55f);
  const Walk walk = Follow(map, layout, {-6, 0, 0}, {6, 0, 0}, {});
  EXPECT_TRUE(walk.arrived);
  EXPECT_FALSE(walk.enteredSolid);
}

TEST(FloorMapTest, KeepsOffABoxWhileAnotherWayExistsAndCrossesItWhenNoneDoes) {
  struct Case {
    const char* name;
    Box2 keepOff;
    bool expectEntered;
  };
  const Case cases[] = {
      {"a stack on the straight line", {{-1.0f, -1.0f}, {1.0f, 1.0f}}, false},
      {"a band across the whole floor", {{-1.0f, -10.0f}, {1.0f, 10.0f}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FloorLayout layout = Room();
    FloorMap map;
    map.Build(layout, 0.55f);
    const Walk walk = Follow(map, layout, {-6, 0, 0}, {6, 0, 0}, {c.keepOff});
    EXPECT_TRUE(walk.arrived);
    EXPECT_EQ(walk.enteredKeepOff, c.expectEntered);
  }
}

TEST(FloorMapTest, ReachesAGoalBesideASolid) {
  FloorLayout layout = Room();
  layout.solids.push_back({{-1.2f, -1.2f}, {1.2f, 1.2f}});
  FloorMap map;
  map.Build(layout, 0.55f);
  // An area touching the body: its cell is within the clearance but must still be reached.
  const Walk walk = Follow(map, layout, {-6, 0, -6}, {1.6f, 0, 0}, {});
  EXPECT_TRUE(walk.arrived);
  EXPECT_FALSE(walk.enteredSolid);
}

}  // namespace
}  // namespace app::autoplay
