/*
 * Fills the debug menu's level list and makes its buttons load levels. UIDebugLevel clears the
 * parent, then copies the template for the level table's records, giving each copy its ID, label
 * and place. A copy's Start later attaches the click, which reads that ID, writes it to the save
 * record and asks the level manager to load it.
 */
#include "game/ui/ui_debug_level.h"

#include <vector>

#include "engine/core/destroy.h"
#include "engine/core/instantiate.h"
#include "engine/ui/rect_transform.h"
#include "game/data/data_loader.h"
#include "game/flow/game_level_manager.h"
#include "game/flow/scene_change_controller.h"
#include "game/save/game_saver.h"

namespace game {
namespace {
// Space between two rows of the list.
constexpr float kRowGap = 12.0f;

// The UI has no layout groups: row `row` goes below the template's place by whole rows.
void StackRow(UIDebugLevelItem& item, int row) {
  auto* rect = item.GetComponent<engine::RectTransform>();
  if (!rect) return;
  // With a row height of 60 the step is 72, so row 2 sits 144 below the template and row 0 stays
  // on it.
  const float step = rect->sizeDelta.y + kRowGap;
  rect->SetAnchoredPosition(rect->anchoredPosition() -
                            glm::vec2(0.0f, step * static_cast<float>(row)));
}
}  // namespace

void UIDebugLevelItem::Start() {
  engine::Button* button = m_btn.Get();
  if (!button) return;
  engine::Ref<UIDebugLevelItem> self(this);
  button->onClick.AddListener([self] {
    const UIDebugLevelItem* item = self.Get();
    if (!item) return;
    const SceneChangeController* changer = SceneChangeController::Instance();
    if (changer && changer->IsChanging()) return;  // a level load is already under way
    const std::int32_t id = item->m_levelid;
    // Load comes before the write, so the chosen ID goes into a record that has already been
    // loaded.
    GameSaver::Instance().Load();
    GameSaver::Instance().Record().levels.currentLevelID = id;
    if (GameLevelManager* levels = GameLevelManager::Instance()) levels->LoadLevel(id);
  });
}

void UIDebugLevel::Start() {
  if (engine::Text* name = m_curLevelName.Get())
    if (const GameLevelManager* levels = GameLevelManager::Instance())
      name->text = levels->GetCurLevelName();
  engine::Transform* parent = m_levelParent.Get();
  if (!parent) return;
  // Handles, not pointers: destroying one child's hooks may touch the others.
  std::vector<engine::Ref<engine::GameObject>> children;
  // Collecting the children first keeps removals from shifting the indexes this loop relies on.
  for (std::size_t i = 0; i < parent->childCount(); ++i)
    children.emplace_back(parent->GetChild(i)->gameObject());
  for (const auto& child : children)
    if (engine::GameObject* go = child.Get()) engine::Destroy(go);
  int row = 0;
  for (const auto& [id, record] : DICT_LEVEL::Para()) {
    const UIDebugLevelItem* original = m_levelItem.Get();
    if (!original || !record) continue;
    UIDebugLevelItem* item = engine::Instantiate(original, m_levelParent.Get());
    if (!item) continue;
    item->m_levelid = id;
    if (engine::Text* label = item->m_txt.Get()) label->text = record->NAME.value_or("");
    // The row number advances only for copies that were made, so skipped records leave no gaps.
    StackRow(*item, row++);
    // The template is kept inactive, so its copy is switched on here, after its ID, label and
    // place are set.
    item->gameObject()->SetActive(true);
  }
}

}  // namespace game
