/*
 * Polls the collector each frame and rewrites the label's text and height only when the shown
 * count changes.
 */
#include "game/flow/carry_count_label.h"

#include <string>

#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/gameplay/carry/collector.h"

namespace game {

void CarryCountLabel::LateUpdate() {
  engine::Text* text = GetComponent<engine::Text>();
  const Collector* c = collector.Get();
  if (!text) return;
  bool show = c && c->IsHandFull() && c->ItemsCountInHand() > 0;
  if (text->enabled() != show) text->SetEnabled(show);
  if (!show) {
    // No real count equals -1, so the next showing refreshes the text even at the same count.
    shownCount_ = -1;
    return;
  }
  int count = c->ItemsCountInHand();
  if (count == shownCount_) return;  // the text and place change only with the count
  shownCount_ = count;
  text->text = std::to_string(count) + "/" + std::to_string(c->MaxCountInHand());
  glm::vec3 p = transform()->localPosition();
  // With the defaults, 8 items give 1.6 + 0.32 * 8 = 4.16.
  transform()->SetLocalPosition({p.x, baseHeight + heightPerItem * static_cast<float>(count), p.z});
}

}  // namespace game
