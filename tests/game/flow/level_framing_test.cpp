// The camera of every shipped level framing the work on portrait phone screens while a finger
// walks the level's carry loop: the player and the counters of the machine it is at stay on
// screen, clear of the gold counter, no label of that machine is cut by the screen's edge, and
// the view never reaches past the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/draw/draw_list.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/world_label.h"
#include "engine/input/pointer.h"
#include "engine/input/pointer_script.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_manager.h"
#include "game/flow/truck_trip.h"
#include "game/game_setup.h"
#include "game/gameplay/carry/player.h"
#include "game/gameplay/economy/gold_manager.h"
#include "game/gameplay/economy/upgrade_area.h"
#include "game/gameplay/economy/upgrade_station.h"
#include "game/gameplay/economy/upgrade_ui.h"
#include "game/gameplay/production/producer.h"
#include "support/runtime_fixture.h"
#include "tests/game/shipped_scene.h"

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

  // Opens the level on a screen of `size` and, when `script` is given, plays that pointer
  // script (assets/scripts/SCRIPT.json) from the next frame.
  static ::testing::AssertionResult Open(const char* scene, glm::ivec2 size,
                                         const std::string& script = "") {
    engine::Screen::SetSize(size.x, size.y);
    auto loaded = testing_support::LoadShippedScene(scene);
    if (!loaded) return ::testing::AssertionFailure() << loaded.error();
    if (script.empty()) return ::testing::AssertionSuccess();
    auto pointer =
        engine::LoadPointerScript(std::string(IF_SOURCE_DIR "/assets/scripts/") + script + ".json");
    if (!pointer) return ::testing::AssertionFailure() << pointer.error();
    engine::Runtime::Instance().GetService<engine::Pointer>().PlayScript(std::move(*pointer));
    return ::testing::AssertionSuccess();
  }

  // Two seconds of the opened level with nobody touching it: the camera has settled where a new
  // player first sees it. Returns that camera (null without one).
  static const engine::Camera* SettleAtTheStart() {
    for (int frame = 0; frame < 120; ++frame) engine::Runtime::Instance().Step();
    return engine::Camera::main();
  }

  // Opens the level as above with the game's UI scene beside it, as the start-up flow shows them.
  static ::testing::AssertionResult OpenWithUi(const char* scene, glm::ivec2 size) {
    auto opened = Open(scene, size);
    if (!opened) return opened;
    auto ui = testing_support::LoadShippedScene("GameUI", engine::LoadSceneMode::Additive);
    if (!ui) return ::testing::AssertionFailure() << ui.error();
    return ::testing::AssertionSuccess();
  }
};

// Where a world point shows, as fractions of the screen (0..1 from the bottom left).
glm::vec2 OnScreen(const engine::Camera& cam, glm::vec3 world) {
  glm::vec3 s = cam.WorldToScreenPoint(world);
  return {s.x / static_cast<float>(engine::Screen::width()),
          s.y / static_cast<float>(engine::Screen::height())};
}

// The screen rectangle (fractions: x0, y0, x1, y1) a world label's text covers, as LabelSpan
// reckons its width and with its line's height along the camera's up.
glm::vec4 LabelBox(const engine::Camera& cam, const engine::Text& label);

// Whether a world label's text covers a head: a sphere of `radius` at `head`, seen on screen.
bool CoversHead(const engine::Camera& cam, const engine::Text& label, glm::vec3 head,
                float radius) {
  glm::vec4 box = LabelBox(cam, label);
  glm::vec2 c = OnScreen(cam, head);
  glm::vec2 r = OnScreen(cam, head + cam.transform()->up() * radius) - c;
  float reach = glm::length(r);
  return c.x + reach > box.x && c.x - reach < box.z && c.y + reach > box.y && c.y - reach < box.w;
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

glm::vec4 LabelBox(const engine::Camera& cam, const engine::Text& label) {
  glm::vec2 span = LabelSpan(cam, label);
  float half = 0.5f * static_cast<float>(label.fontSize) / 50.0f;
  glm::vec3 centre = label.transform()->position();
  float y0 = OnScreen(cam, centre - cam.transform()->up() * half).y;
  float y1 = OnScreen(cam, centre + cam.transform()->up() * half).y;
  return {span.x, y0, span.y, y1};
}

// A world label as a failure names it: its object, its text and the object it belongs to.
std::string Named(const engine::Text& label) {
  const engine::Transform* owner = label.transform()->parent();
  return label.gameObject()->name() + " \"" + label.text + "\"" +
         (owner ? " of " + owner->gameObject()->name() : std::string());
}

TEST_P(LevelFramingTest, PlayerAndTheMachineItWorksAtStayFramed) {
  const auto& [level, size] = GetParam();
  ASSERT_TRUE(Open(level.scene, size, level.script));
  auto& rt = engine::Runtime::Instance();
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
      // Working at the machine, the player's head stays clear of its counters' digits.
      if (!counter->text.empty()) {
        EXPECT_FALSE(CoversHead(*cam, *counter, player->position() + glm::vec3(0, 1.5f, 0), 0.3f))
            << "frame " << frame << ": " << counter->gameObject()->name() << " \"" << counter->text
            << "\" of " << nearest->gameObject()->name() << " over the player's head";
      }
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

// As a new player first sees the level, standing where it starts with the camera settled, the
// start of the carry loop is on screen: the counters of both parts machines and of the packing
// column inside the screen, none of their labels (their upgrade pads' prices and levels too) cut
// at the left or right edge, and both stations in view.
TEST_P(LevelFramingTest, TheCarryLoopsMachinesAreOnScreenAtTheStart) {
  const auto& [level, size] = GetParam();
  ASSERT_TRUE(Open(level.scene, size));
  const engine::Camera* cam = SettleAtTheStart();
  ASSERT_NE(cam, nullptr);
  for (const char* machine : {"PartsMachine1", "PartsMachine2", "PackageMachine"}) {
    const engine::GameObject* found = engine::GameObject::Find(machine);
    ASSERT_NE(found, nullptr) << machine;
    const auto* producer = found->GetComponent<game::Producer>();
    ASSERT_NE(producer, nullptr) << machine;
    for (const engine::Text* counter :
         {producer->inputAreaText.Get(), producer->outputAreaText.Get()}) {
      if (!counter) continue;
      glm::vec2 c = OnScreen(*cam, counter->transform()->position());
      EXPECT_TRUE(c.x > 0.05f && c.x < 0.95f && c.y > 0.03f && c.y < 0.88f)
          << machine << "/" << counter->gameObject()->name() << " shows at " << c.x << ", " << c.y;
    }
  }
  int checked = 0;
  for (const char* machine : {"PartsMachine1", "PartsMachine2", "PackageMachine"}) {
    const engine::GameObject* found = engine::GameObject::Find(machine);
    for (engine::Text* label : found->GetComponentsInChildren<engine::Text>()) {
      if (label->text.empty() || !label->enabled() || !label->gameObject()->activeInHierarchy())
        continue;
      glm::vec2 span = LabelSpan(*cam, *label);
      EXPECT_TRUE(span.x > 0.0f && span.y < 1.0f)
          << machine << ": " << Named(*label) << " spans " << span.x << " .. " << span.y;
      ++checked;
    }
  }
  EXPECT_GT(checked, 6);
  // The stations where workers are hired and the player is trained: their signs and keepers.
  for (const char* station : {"HR", "Director"}) {
    for (const char* part : {"/Sign", "/Keeper/Model/Head"}) {
      const engine::GameObject* found = engine::GameObject::Find(std::string(station) + part);
      ASSERT_NE(found, nullptr) << station << part;
      glm::vec2 c = OnScreen(*cam, found->transform()->position());
      EXPECT_TRUE(c.x > 0.05f && c.x < 0.95f && c.y > 0.03f && c.y < 0.88f)
          << station << part << " shows at " << c.x << ", " << c.y;
    }
  }
}

// The screen rectangle (fractions: x0, y0, x1, y1) a flat pad on the floor covers: its mesh's
// four corners, seen from the camera.
glm::vec4 PadBox(const engine::Camera& cam, const engine::MeshRenderer& pad) {
  const glm::vec3 centre = pad.transform()->position() + pad.center;
  const glm::vec3 half = pad.size * 0.5f;
  glm::vec4 box(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest());
  for (float sx : {-1.0f, 1.0f}) {
    for (float sz : {-1.0f, 1.0f}) {
      glm::vec2 c = OnScreen(cam, centre + glm::vec3(sx * half.x, 0.0f, sz * half.z));
      box = {std::min(box.x, c.x), std::min(box.y, c.y), std::max(box.z, c.x),
             std::max(box.w, c.y)};
    }
  }
  return box;
}

// As a new player first sees the level, the pads of the carry loop's machines (where goods are
// dropped and picked up) lie wholly on screen with a margin at its left and right edges, so the
// first steps of a walk (the camera trails the player a little) do not push one past the edge:
// a pad cut by the edge reads as a machine that goes on off screen.
TEST_P(LevelFramingTest, TheCarryLoopsPadsAreWhollyOnScreenAtTheStart) {
  const auto& [level, size] = GetParam();
  ASSERT_TRUE(Open(level.scene, size));
  const engine::Camera* cam = SettleAtTheStart();
  ASSERT_NE(cam, nullptr);
  int checked = 0;
  for (const char* machine : {"PartsMachine1", "PartsMachine2", "PackageMachine"}) {
    for (const char* area : {"/InputArea/Pad", "/OutputArea/Pad"}) {
      const engine::GameObject* pad = engine::GameObject::Find(std::string(machine) + area);
      if (!pad) continue;
      const auto* mesh = pad->GetComponent<engine::MeshRenderer>();
      ASSERT_NE(mesh, nullptr) << machine << area;
      const glm::vec4 box = PadBox(*cam, *mesh);
      EXPECT_TRUE(box.x > 0.05f && box.z < 0.95f && box.y > 0.03f && box.w < 0.88f)
          << machine << area << " covers " << box.x << ", " << box.y << " .. " << box.z << ", "
          << box.w;
      ++checked;
    }
  }
  EXPECT_GT(checked, 3);
}

// The stations' signs never sit over their keeper's face, from the level's camera.
TEST_P(LevelFramingTest, StationSignsStayClearOfTheirKeepersFaces) {
  const auto& [level, size] = GetParam();
  ASSERT_TRUE(Open(level.scene, size));
  engine::Runtime::Instance().Step();
  const engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  int checked = 0;
  for (const char* station : {"HR", "Director"}) {
    const engine::GameObject* sign = engine::GameObject::Find(std::string(station) + "/Sign");
    const engine::GameObject* head =
        engine::GameObject::Find(std::string(station) + "/Keeper/Model/Head");
    ASSERT_TRUE(sign && head) << station;
    const auto* text = sign->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(CoversHead(*cam, *text, head->transform()->position(), 0.3f))
        << station << " sign over the keeper's face";
    ++checked;
  }
  EXPECT_EQ(checked, 2);
}

// A resting packer's "Zzz" stands beside its head, never over its face, at the start (every
// packer rests until goods come).
TEST_P(LevelFramingTest, APackersZzzStaysClearOfItsFace) {
  const auto& [level, size] = GetParam();
  ASSERT_TRUE(Open(level.scene, size));
  const engine::Camera* cam = SettleAtTheStart();
  ASSERT_NE(cam, nullptr);
  int checked = 0;
  for (const game::Producer* producer : engine::FindObjectsOfType<game::Producer>()) {
    const std::string name = producer->gameObject()->name();
    const engine::GameObject* zzz = engine::GameObject::Find(name + "/SleepEffect");
    const engine::GameObject* head = engine::GameObject::Find(name + "/Figure/Model/Head");
    if (!zzz || !head || !zzz->activeInHierarchy()) continue;
    const auto* text = zzz->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr) << name;
    EXPECT_FALSE(CoversHead(*cam, *text, head->transform()->position(), 0.3f))
        << name << "'s \"" << text->text << "\" over its packer's face";
    ++checked;
  }
  EXPECT_GT(checked, 0) << "no packer rests at the start";
}

// The screen rectangle (fractions: x0, y0, x1, y1) of a screen widget.
glm::vec4 WidgetBox(const char* name, glm::vec2 screen) {
  const engine::GameObject* widget = engine::GameObject::Find(name);
  if (!widget) return glm::vec4(0.0f);
  const engine::Rect r = widget->GetComponent<engine::RectTransform>()->ScreenRect();
  return {r.x / screen.x, r.y / screen.y, (r.x + r.width) / screen.x, (r.y + r.height) / screen.y};
}

bool Overlap(glm::vec4 a, glm::vec4 b) {
  return a.x < b.z && a.z > b.x && a.y < b.w && a.w > b.y;
}

// The prepare panel's "Start", in the screen's bottom strip, leaves the stations' signs clear
// while the level waits for the tap.
TEST_P(LevelFramingTest, TheStartButtonLeavesTheStationSignsClear) {
  const auto& [level, size] = GetParam();
  ASSERT_TRUE(OpenWithUi(level.scene, size));
  auto& rt = engine::Runtime::Instance();
  rt.Step();
  ASSERT_NE(game::GameController::Instance(), nullptr);
  game::GameController::Instance()->ChangeState(game::EGameState::GamePrepare);
  for (int frame = 0; frame < 60; ++frame) rt.Step();
  const engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  ASSERT_NE(engine::GameObject::Find("StartButton"), nullptr);
  const glm::vec4 button = WidgetBox("StartButton", glm::vec2(size));
  for (const char* station : {"HR", "Director"}) {
    const engine::GameObject* sign = engine::GameObject::Find(std::string(station) + "/Sign");
    ASSERT_NE(sign, nullptr) << station;
    const auto* text = sign->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr) << station;
    const glm::vec4 box = LabelBox(*cam, *text);
    EXPECT_FALSE(Overlap(box, button))
        << station << " sign at " << box.x << ", " << box.y << " .. " << box.z << ", " << box.w
        << " under \"Start\" at " << button.x << ", " << button.y << " .. " << button.z << ", "
        << button.w;
  }
}

// At the start no label drawn in the world (a pad's price, a counter) shows under the gold
// counter or the level's goal bar below it.
TEST_P(LevelFramingTest, NoWorldLabelShowsUnderTheGoldCounter) {
  const auto& [level, size] = GetParam();
  ASSERT_TRUE(OpenWithUi(level.scene, size));
  const engine::Camera* cam = SettleAtTheStart();
  ASSERT_NE(cam, nullptr);
  const glm::vec2 screen(size);
  int checked = 0;
  for (const char* hud : {"Resource", "Goal"}) {
    const glm::vec4 panel = WidgetBox(hud, screen);
    ASSERT_GT(panel.w, panel.y) << hud;
    for (const engine::Text* label : engine::FindObjectsOfType<engine::Text>()) {
      const auto* marker = label->GetComponent<engine::WorldLabel>();
      if (!marker || label->text.empty() || !label->enabled()) continue;
      // Drawn at all: a label whose centre is above the clear strip is not.
      if (OnScreen(*cam, label->transform()->position()).y >= marker->hiddenAbove) continue;
      const glm::vec4 box = LabelBox(*cam, *label);
      EXPECT_FALSE(Overlap(box, panel))
          << label->gameObject()->name() << " \"" << label->text << "\" at " << box.x << ", "
          << box.y << " .. " << box.z << ", " << box.w << " under " << hud;
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

// As a new player first sees the level, no two labels drawn in the world (counters, pad prices,
// levels, station signs) lie over each other on screen, so each reads on its own.
TEST_P(LevelFramingTest, NoTwoWorldLabelsOverlapAtTheStart) {
  const auto& [level, size] = GetParam();
  ASSERT_TRUE(OpenWithUi(level.scene, size));
  const engine::Camera* cam = SettleAtTheStart();
  ASSERT_NE(cam, nullptr);
  std::vector<const engine::Text*> shown;
  for (const engine::Text* label : engine::FindObjectsOfType<engine::Text>()) {
    const auto* marker = label->GetComponent<engine::WorldLabel>();
    if (!marker || label->text.empty() || !label->enabled()) continue;
    const glm::vec2 at = OnScreen(*cam, label->transform()->position());
    if (at.y >= marker->hiddenAbove || at.y < 0.0f || at.x < 0.0f || at.x > 1.0f) continue;
    shown.push_back(label);
  }
  ASSERT_GT(shown.size(), 4u);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const glm::vec4 a = LabelBox(*cam, *shown[i]);
      const glm::vec4 b = LabelBox(*cam, *shown[j]);
      EXPECT_FALSE(Overlap(a, b)) << Named(*shown[i]) << " at " << a.x << ", " << a.y << " .. "
                                  << a.z << ", " << a.w << " over " << Named(*shown[j]) << " at "
                                  << b.x << ", " << b.y << " .. " << b.z << ", " << b.w;
    }
  }
}

// Relative luminance of a colour (sRGB), for the contrast of a text against what is behind it.
float Luminance(const engine::Color& c) {
  auto channel = [](float v) {
    return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

float Contrast(const engine::Color& a, const engine::Color& b) {
  float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Each card of the stations' menus reads at a glance: its title and its price, in either tint
// the station gives it (white when affordable, its not-enough colour otherwise), stand out from
// the card (a contrast of 4.5 or more) and the title is as large as the price.
TEST_P(LevelFramingTest, TheStationMenusCardsAreReadable) {
  const auto& [level, size] = GetParam();
  if (size.x != 1080) GTEST_SKIP() << "the cards' colours do not depend on the screen";
  ASSERT_TRUE(Open(level.scene, size));
  std::vector<engine::Color> priceTints{engine::Color::White()};
  for (const game::UpgradeStation* station : engine::FindObjectsOfType<game::UpgradeStation>(true))
    priceTints.push_back(station->notEnoughMoneyColor);
  ASSERT_GT(priceTints.size(), 1u);
  int checked = 0;
  for (const game::UpgradeUI* card : engine::FindObjectsOfType<game::UpgradeUI>(true)) {
    const auto* face = card->GetComponent<engine::Image>();
    ASSERT_NE(face, nullptr) << card->gameObject()->name();
    const engine::Text* title = nullptr;
    const engine::Text* price = card->tMP_Text.Get();
    for (const engine::Text* text : card->gameObject()->GetComponentsInChildren<engine::Text>(true))
      if (text->gameObject()->name() == "Title") title = text;
    ASSERT_TRUE(title && price) << card->gameObject()->name();
    EXPECT_GE(Contrast(title->color, face->color), 4.5f)
        << card->gameObject()->name() << "/Title \"" << title->text << "\" on its card";
    for (const engine::Color& tint : priceTints) {
      EXPECT_GE(Contrast(tint, face->color), 4.5f)
          << card->gameObject()->name() << "'s price tinted " << tint.r << ", " << tint.g << ", "
          << tint.b << " on its card";
    }
    EXPECT_GE(title->fontSize, price->fontSize) << card->gameObject()->name() << "'s title";
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// While a station's menu is shown the player, standing in the station's zone, shows above the
// menu's panel rather than under it. Level1's chain is the one that walks to a station.
TEST_P(LevelFramingTest, ThePlayerShowsAboveAStationsMenu) {
  const auto& [level, size] = GetParam();
  if (std::string(level.scene) != "Level1") GTEST_SKIP() << "only Level1's chain visits HR";
  ASSERT_TRUE(Open(level.scene, size, "level1_chain"));
  auto& rt = engine::Runtime::Instance();
  const glm::vec2 screen(size);
  int checked = 0;
  for (int frame = 0; frame < 6100; ++frame) {
    rt.Step();
    const engine::GameObject* panel = engine::GameObject::Find("UI/UpgradeMenu/Background");
    if (!panel || !panel->activeInHierarchy()) continue;
    const engine::Rect r = panel->GetComponent<engine::RectTransform>()->ScreenRect();
    const float top = (r.y + r.height) / screen.y;
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const engine::Transform* player = game::GameManager::Instance()->GetPlayer()->transform();
    const float feet = OnScreen(*cam, player->position()).y;
    EXPECT_GT(feet, top) << "frame " << frame << ": the player's feet at " << feet
                         << " under the menu reaching " << top;
    ++checked;
  }
  EXPECT_GT(checked, 0) << "the chain never opens a station's menu";
}

// A machine an unlock switches on never stands on the player: once it is on, the player's
// mover is clear of the machine's solid body.
TEST_P(LevelFramingTest, AnUnlockedMachineNeverStandsOnThePlayer) {
  const auto& [level, size] = GetParam();
  if (size.x != 1080) GTEST_SKIP() << "the floor does not depend on the screen";
  // Each level's chain script: it walks the level as far as its first unlocks.
  std::string chain = std::string(level.scene);
  chain[0] = 'l';
  ASSERT_TRUE(Open(level.scene, size, chain + "_chain"));
  auto& rt = engine::Runtime::Instance();
  std::vector<game::Producer*> hidden;
  for (game::Producer* p : engine::FindObjectsOfType<game::Producer>(true))
    if (!p->gameObject()->activeInHierarchy()) hidden.push_back(p);
  ASSERT_FALSE(hidden.empty());
  int appeared = 0;
  std::vector<bool> seen(hidden.size(), false);
  for (int frame = 0; frame < 6300; ++frame) {
    rt.Step();
    const auto* mover =
        game::GameManager::Instance()->GetPlayer()->GetComponent<engine::CharacterController>();
    ASSERT_NE(mover, nullptr);
    for (std::size_t i = 0; i < hidden.size(); ++i) {
      if (seen[i] || !hidden[i]->gameObject()->activeInHierarchy()) continue;
      seen[i] = true;
      ++appeared;
      for (const engine::BoxCollider* body :
           hidden[i]->gameObject()->GetComponentsInChildren<engine::BoxCollider>()) {
        if (body->isTrigger) continue;
        EXPECT_FALSE(body->bounds().Intersects(mover->bounds()))
            << "frame " << frame << ": " << hidden[i]->gameObject()->name()
            << " switched on over the player";
      }
    }
  }
  EXPECT_GT(appeared, 0) << "the script unlocks nothing";
}

// The screen rectangle (fractions: x0, y0, x1, y1) of a world box's eight corners.
glm::vec4 BoundsBox(const engine::Camera& cam, const engine::Bounds& bounds) {
  glm::vec4 box(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest());
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 at((corner & 1) ? bounds.max().x : bounds.min().x,
                       (corner & 2) ? bounds.max().y : bounds.min().y,
                       (corner & 4) ? bounds.max().z : bounds.min().z);
    const glm::vec2 c = OnScreen(cam, at);
    box = {std::min(box.x, c.x), std::min(box.y, c.y), std::max(box.z, c.x), std::max(box.w, c.y)};
  }
  return box;
}

// The screen rectangle of a label as the draw list hands it to the renderer (facing the camera).
glm::vec4 DrawnLabelBox(const engine::Camera& cam, const engine::LabelItem& label) {
  const float half =
      0.5f * 0.62f * label.lineHeight * static_cast<float>(VisibleLength(label.text));
  const glm::vec3 right = cam.transform()->right() * half;
  const glm::vec3 up = cam.transform()->up() * (0.5f * label.lineHeight);
  const glm::vec2 a = OnScreen(cam, label.position - right - up);
  const glm::vec2 b = OnScreen(cam, label.position + right + up);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The player standing on each pad shown at the start (machine upgrades, unlocks), and just off
// its near edge (where a completed pad pushes it), with no gold to pay: none of the pad's labels
// (prices, levels) is drawn over the player's body at more than a low opacity, so nothing
// hides the player.
TEST_P(LevelFramingTest, NoPadLabelHidesThePlayerStandingOnIt) {
  const auto& [level, size] = GetParam();
  ASSERT_TRUE(Open(level.scene, size));
  auto& rt = engine::Runtime::Instance();
  SettleAtTheStart();
  game::GoldManager* gold = game::GameManager::CurrentGold();
  ASSERT_NE(gold, nullptr);
  gold->SetNowMoney(0);
  std::vector<engine::Ref<game::UpgradeArea>> pads;
  for (game::UpgradeArea* pad : engine::FindObjectsOfType<game::UpgradeArea>())
    pads.emplace_back(pad);
  ASSERT_FALSE(pads.empty());
  engine::Transform* player = game::GameManager::Instance()->GetPlayer()->transform();
  const auto* mover = player->GetComponent<engine::CharacterController>();
  ASSERT_NE(mover, nullptr);
  int checked = 0;
  for (const engine::Ref<game::UpgradeArea>& ref : pads) {
    const game::UpgradeArea* pad = ref.Get();
    ASSERT_NE(pad, nullptr);
    const engine::Bounds area = pad->GetCollider()->bounds();
    const float moverHalf = 0.5f * (mover->bounds().max().z - mover->bounds().min().z);
    for (const float z : {area.center().z, area.min().z - 0.05f - moverHalf}) {
      const std::string name =
          Named(*pad->TMP_Text()) + (z == area.center().z ? " (on it)" : " (in front)");
      player->SetPosition({area.center().x, player->position().y, z});
      for (int frame = 0; frame < 60; ++frame) rt.Step();
      ASSERT_NEAR(player->position().z, z, 0.01f) << name;
      const engine::Camera* cam = engine::Camera::main();
      ASSERT_NE(cam, nullptr);
      const glm::vec4 body = BoundsBox(*cam, mover->bounds());
      const std::vector<engine::Text*> padLabels =
          pad->gameObject()->GetComponentsInChildren<engine::Text>();
      const engine::DrawList drawn = engine::BuildDrawList();
      ASSERT_FALSE(drawn.views.empty());
      for (const engine::LabelItem& item : drawn.views.front().labels) {
        const bool ofThisPad =
            std::any_of(padLabels.begin(), padLabels.end(), [&](const engine::Text* t) {
              return t->text == item.text &&
                     glm::distance(t->transform()->position(), item.position) < 1e-4f;
            });
        if (!ofThisPad || !Overlap(DrawnLabelBox(*cam, item), body)) continue;
        EXPECT_LE(item.color.a, 0.3f) << name << ": \"" << item.text << "\" drawn at opacity "
                                      << item.color.a << " over the player";
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0) << "no pad label ever lies over the player";
}

// Points over a truck model's footprint where its drive object stands: from the back of its
// cargo box to its bumper, across its width.
std::vector<glm::vec3> TruckFootprint(const engine::Transform& drive) {
  std::vector<glm::vec3> points;
  const glm::vec3 ahead = drive.rotation() * glm::vec3(0, 0, -1);
  const glm::vec3 across = drive.rotation() * glm::vec3(1, 0, 0);
  for (int i = 0; i <= 8; ++i)
    for (int j = 0; j <= 4; ++j)
      points.push_back(drive.position() + ahead * (-2.3f + 4.9f * float(i) / 8.0f) +
                       across * (-1.25f + 2.5f * float(j) / 4.0f));
  return points;
}

// Every truck's trip as a player watches it: on its whole way out the model runs through no
// machine, station or prop; where it crosses the side wall the gate's arm stands lifted; at the
// far end the whole truck is beyond the wall, off the floor. Trucks an unlock switches on are
// switched on for it.
TEST_P(LevelFramingTest, EveryTrucksWayOutCrossesNothingAndLeavesThroughItsOpenGate) {
  const auto& [level, size] = GetParam();
  if (size.x != 1080) GTEST_SKIP() << "the floor does not depend on the screen";
  ASSERT_TRUE(Open(level.scene, size));
  auto& rt = engine::Runtime::Instance();
  rt.Step();
  std::vector<game::TruckTrip*> trips = engine::FindObjectsOfType<game::TruckTrip>(true);
  ASSERT_FALSE(trips.empty());
  std::vector<engine::GameObject*> trucks;
  for (game::TruckTrip* trip : trips) {
    engine::GameObject* truck = trip->transform()->root()->gameObject();
    truck->SetActive(true);
    trucks.push_back(truck);
  }
  for (int frame = 0; frame < 90; ++frame) rt.Step();  // risen into place
  std::vector<glm::vec3> props;
  if (const engine::GameObject* all = engine::GameObject::Find("Props"))
    for (std::size_t i = 0; i < all->transform()->childCount(); ++i)
      props.push_back(all->transform()->GetChild(i)->position());
  std::vector<engine::Bounds> walls;
  for (const char* wall : {"Walls/WallEast", "Walls/WallWest"})
    if (const engine::GameObject* found = engine::GameObject::Find(wall))
      walls.push_back(found->GetComponent<engine::BoxCollider>()->bounds());
  ASSERT_EQ(walls.size(), 2u);
  for (std::size_t t = 0; t < trips.size(); ++t) {
    game::TruckTrip* trip = trips[t];
    const std::string name = trucks[t]->name();
    ASSERT_TRUE(trip->door && trip->gate) << name;
    std::vector<engine::Bounds> solids;
    for (const engine::BoxCollider* body : engine::FindObjectsOfType<engine::BoxCollider>()) {
      const engine::GameObject* root = body->transform()->root()->gameObject();
      if (body->isTrigger || root == trucks[t] || root->name() == "Walls" ||
          root->CompareTag("Floor") || root->CompareTag("Player"))
        continue;
      solids.push_back(body->bounds());
    }
    trip->door->SetBool("IsOpen", true);
    rt.Step();
    trip->door->SetBool("IsOpen", false);
    float farthest = 0.0f;
    bool crossed = false;
    for (int frame = 0; frame < 240 && (farthest == 0.0f || trip->wayOut() > 0.0f); ++frame) {
      rt.Step();
      farthest = std::max(farthest, trip->wayOut());
      const bool lifted = (trip->gate->rotation() * glm::vec3(0, 0, 1)).y > 0.7f;
      for (const glm::vec3& p : TruckFootprint(*trip->transform())) {
        const glm::vec3 floorLevel(p.x, 0.5f, p.z);
        for (const engine::Bounds& solid : solids)
          ASSERT_FALSE(solid.Contains(floorLevel))
              << name << " runs through a solid at " << p.x << ", " << p.z << " frame " << frame;
        for (const glm::vec3& prop : props)
          ASSERT_GT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(prop.x, prop.z)), 0.6f)
              << name << " runs through the prop at " << prop.x << ", " << prop.z;
        for (const engine::Bounds& wall : walls) {
          if (p.x < wall.min().x || p.x > wall.max().x || p.z < wall.min().z || p.z > wall.max().z)
            continue;
          crossed = true;
          ASSERT_TRUE(lifted) << name << " crosses the wall at " << p.x << ", " << p.z
                              << " with its gate shut";
        }
      }
      if (trip->wayOut() >= trip->driveDistance - 1e-3f) {
        for (const glm::vec3& p : TruckFootprint(*trip->transform()))
          EXPECT_TRUE(p.x > walls[0].max().x || p.x < walls[1].min().x)
              << name << " ends its way on the floor at " << p.x << ", " << p.z;
      }
    }
    EXPECT_NEAR(farthest, trip->driveDistance, 1e-3f) << name << " never reached its far end";
    EXPECT_TRUE(crossed) << name << " never left the floor";
    EXPECT_FALSE(trip->onTrip()) << name << " is not back";
  }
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
