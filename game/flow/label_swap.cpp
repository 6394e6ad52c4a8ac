#include "game/flow/label_swap.h"

#include "engine/ui/text.h"

namespace game {

void LabelSwap::LateUpdate() {
  engine::GameObject* other = replacement.Get();
  bool hidden = other && other->activeInHierarchy();
  // Only the Text is switched: this component keeps running to bring the count back.
  if (engine::Text* text = GetComponent<engine::Text>(); text && text->enabled() == hidden)
    text->SetEnabled(!hidden);
}

}  // namespace game
