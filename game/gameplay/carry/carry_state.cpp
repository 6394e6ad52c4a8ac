#include "game/gameplay/carry/carry_state.h"

#include <string>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/carry/collector.h"
#include "game/gameplay/carry/joy_stick.h"
#include "game/gameplay/carry/player.h"
#include "game/gameplay/carry/player_move2.h"
#include "game/gameplay/production/collectable_item.h"

namespace game {
namespace {

// Whether the UI draws `rect`: its object is active under an enabled root canvas.
bool Drawn(const engine::RectTransform* rect) {
  if (!rect || !rect->gameObject()->activeInHierarchy()) return false;
  engine::Canvas* canvas = rect->gameObject()->GetComponentInParent<engine::Canvas>();
  return canvas && canvas->rootCanvas()->isActiveAndEnabled();
}

// The screen pixel at the centre of what the UI draws for `rect` (the rectangle the renderer
// fills), or null when it is not drawn.
nlohmann::ordered_json DrawnCentre(const engine::RectTransform* rect) {
  if (!Drawn(rect)) return nullptr;
  const glm::vec2 c = rect->ScreenRect().center();
  return {c.x, c.y};
}

void AppendJoystick(nlohmann::ordered_json& line) {
  // The stick hides its own object between presses, so look among inactive objects too.
  const JoyStick* stick = engine::FindObjectOfType<JoyStick>(true);
  if (!stick) return;
  const engine::RectTransform* background = stick->background.Get();
  const engine::RectTransform* handle = stick->handle.Get();
  nlohmann::ordered_json out;
  out["shown"] = Drawn(background) || Drawn(handle);
  out["center"] = DrawnCentre(background);
  out["knob"] = DrawnCentre(handle);
  line["joystick"] = std::move(out);
}

void AppendPlayer(nlohmann::ordered_json& line) {
  const Player* player = engine::FindObjectOfType<Player>();
  if (!player) return;
  nlohmann::ordered_json out;
  const glm::vec3 p = player->transform()->position();
  out["position"] = {p.x, p.y, p.z};
  const PlayerMove2* move =
      player->PlayerMove() ? player->PlayerMove() : player->GetComponent<PlayerMove2>();
  if (move) out["speed"] = move->MoveSpeed();
  const Collector* collector =
      player->GetCollector() ? player->GetCollector() : player->GetComponent<Collector>();
  if (collector) {
    nlohmann::ordered_json carrying = nlohmann::ordered_json::array();
    for (const auto& good : collector->CollectedItemList()) {
      const engine::GameObject* go = good.Get();
      const CollectableItem* item = go ? go->GetComponent<CollectableItem>() : nullptr;
      if (item) carrying.push_back(std::string(ToString(item->CollectableItemType())));
    }
    out["carrying"] = std::move(carrying);
    out["capacity"] = collector->MaxCountInHand();
  }
  line["player"] = std::move(out);
}

}  // namespace

void AppendCarryState(nlohmann::ordered_json& line) {
  AppendPlayer(line);
  AppendJoystick(line);
}

}  // namespace game
