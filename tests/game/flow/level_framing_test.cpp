// The camera of every shipped level framing the work on portrait phone screens while a finger
// walks the level's carry loop: the player and the counters of the machine it is at stay on
// screen, clear of the gold counter, no label of that machine is cut by the screen's edge, and
// the view never reaches past the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/input/pointer.h"
#include "engine/input/pointer_script.h"
#include "engine/ui/text.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_setup.h"
#include "game/gameplay/carry/player.h"
#include "game/gameplay/production/producer.h"
#include "support/runtime_fixture.h"

namespace {

struct FramedLevel {
  const char* scene;
  const char* script;
  int frames;  // how long the script walks
};

constexpr FramedLevel kLevels[] = {
    {"Level1", "carry_loop", 60 * 90},
    {"Level2", "level2_chain", 6000},
    {"Level3", "level3_chain", 6300},
};

class LevelFramingTest : public testing_support::RuntimeTest,
                         public ::testing::WithParamInterface<std::tuple<FramedLevel, glm::ivec2>> {
 protected:
  void TearDown() override {
    engine::Screen::SetSize(1080, 1920);
    RuntimeTest::TearDown();
  }
};

// Where a world point shows, as fractions of the screen (0..1 from the bottom left).
glm::vec2 OnScreen(const engine::Camera& cam, glm::vec3 world) {
  glm::vec3 s = cam.WorldToScreenPoint(world);
  return {s.x / static_cast<float>(engine::Screen::width()),
          s.y / static_cast<float>(engine::Screen::height())};
}

// The characters a label shows, without its rich-text tags.
std::size_t VisibleLength(const std::string& text) {
  std::size_t n = 0;
  bool inTag = false;
  for (char ch : text) {
    if (ch == '<') inTag = true;
    if (!inTag && (static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
    if (ch == '>') inTag = false;
  }
  return n;
}

// The left and right screen fractions a world label covers: a line is fontSize / 50 units
// tall and a digit about 0.62 of that wide, laid along the camera's right.
glm::vec2 LabelSpan(const engine::Camera& cam, const engine::Text& label) {
  float line = static_cast<float>(label.fontSize) / 50.0f;
  float half = 0.5f * 0.62f * line * static_cast<float>(VisibleLength(label.text));
  glm::vec3 centre = label.transform()->position();
  glm::vec3 right = cam.transform()->right();
  return {OnScreen(cam, centre - right * half).x, OnScreen(cam, centre + right * half).x};
}

TEST_P(LevelFramingTest, PlayerAndTheMachineItWorksAtStayFramed) {
  const auto& [level, size] = GetParam();
  engine::Screen::SetSize(size.x, size.y);
  game::RegisterGameComponents();
  auto& rt = engine::Runtime::Instance();
  auto loaded =
      rt.scenes().LoadScene(std::string(IF_SOURCE_DIR "/assets/scenes/") + level.scene + ".json");
  ASSERT_TRUE(loaded) << loaded.error;
  auto script = engine::LoadPointerScript(std::string(IF_SOURCE_DIR "/assets/scripts/") +
                                          level.script + ".json");
  ASSERT_TRUE(script) << script.error;
  rt.GetService<engine::Pointer>().PlayScript(std::move(*script.script));
  const engine::GameObject* ground = engine::GameObject::Find("Floor/Model/Ground");
  ASSERT_NE(ground, nullptr);
  glm::vec3 groundCentre = ground->transform()->position();
  const auto* groundMesh = ground->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(groundMesh, nullptr);
  const glm::vec3 groundHalf = groundMesh->size * 0.5f;
  int checked = 0;
  glm::vec3 lastPosition{0.0f};
  int standingSince = 0;
  for (int frame = 0; frame < level.frames; ++frame) {
    rt.Step();
    if (frame < 30 || frame % 15 != 0) continue;
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const engine::Transform* player = game::GameManager::Instance()->GetPlayer()->transform();
    glm::vec2 p = OnScreen(*cam, player->position() + glm::vec3(0, 1, 0));
    EXPECT_TRUE(p.x > 0.06f && p.x < 0.94f && p.y > 0.06f && p.y < 0.85f)
        << "frame " << frame << ": the player shows at " << p.x << ", " << p.y;
    // Every corner of the screen looks down onto the ground, never past it.
    for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
      engine::Ray ray = cam->ScreenPointToRay(corner * glm::vec2(size));
      ASSERT_LT(ray.direction.y, -0.05f) << "frame " << frame << ": the horizon shows";
      glm::vec3 hit = ray.GetPoint((groundCentre.y - ray.origin.y) / ray.direction.y);
      EXPECT_LT(std::abs(hit.x - groundCentre.x), groundHalf.x) << "frame " << frame;
      EXPECT_LT(std::abs(hit.z - groundCentre.z), groundHalf.z) << "frame " << frame;
    }
    // Standing at a machine (and the camera settled), each counter of the machine nearest the
    // player is on screen and below the gold.
    bool standing = glm::distance(player->position(), lastPosition) < 0.01f;
    lastPosition = player->position();
    if (!standing) {
      standingSince = frame;
      continue;
    }
    if (frame - standingSince < 30) continue;
    const game::Producer* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (game::Producer* producer : engine::FindObjectsOfType<game::Producer>()) {
      float d = glm::distance(producer->transform()->position(), player->position());
      if (d < best) best = d, nearest = producer;
    }
    ASSERT_NE(nearest, nullptr);
    // Further off the player is on an unlock pad or between machines, not working at one.
    if (best > 4.5f) continue;
    for (const engine::Text* counter :
         {nearest->inputAreaText.Get(), nearest->outputAreaText.Get()}) {
      if (!counter) continue;
      glm::vec2 c = OnScreen(*cam, counter->transform()->position());
      EXPECT_TRUE(c.x > 0.05f && c.x < 0.95f && c.y > 0.03f && c.y < 0.88f)
          << "frame " << frame << ": " << counter->gameObject()->name() << " of "
          << nearest->gameObject()->name() << " shows at " << c.x << ", " << c.y;
    }
    // No label of that machine (counters, indicators, its upgrade pad's price) is cut at the
    // screen's left or right edge.
    for (engine::Text* label : nearest->gameObject()->GetComponentsInChildren<engine::Text>()) {
      if (label->text.empty() || !label->enabled() || !label->gameObject()->activeInHierarchy())
        continue;
      glm::vec2 span = LabelSpan(*cam, *label);
      float y = OnScreen(*cam, label->transform()->position()).y;
      if (y < 0.0f || y > 1.0f) continue;  // wholly off the top or bottom: not cut
      EXPECT_TRUE(span.x > 0.0f && span.y < 1.0f)
          << "frame " << frame << ": " << label->gameObject()->name() << " \"" << label->text
          << "\" of " << nearest->gameObject()->name() << " spans " << span.x << " .. " << span.y;
    }
    ++checked;
  }
  EXPECT_GT(checked, 60);  // frames standing at a machine
}

INSTANTIATE_TEST_SUITE_P(PortraitScreens, LevelFramingTest,
                         ::testing::Combine(::testing::ValuesIn(kLevels),
                                            ::testing::Values(glm::ivec2(1080, 1920),
                                                              glm::ivec2(540, 960))),
                         [](const auto& info) {
                           const FramedLevel& level = std::get<0>(info.param);
                           const glm::ivec2 size = std::get<1>(info.param);
                           return std::string(level.scene) + "_" + std::to_string(size.x) + "x" +
                                  std::to_string(size.y);
                         });

}  // namespace
