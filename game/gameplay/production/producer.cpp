/*
 * Carries the bookkeeping the machines share. Start loads one row of the upgrade table into
 * working values, and the timer, the full tests and the labels read those values instead of the
 * table. Goods come in through AcceptInput or are made by ProduceOntoOutputStack; both raise a
 * counter and append to an item list. Listeners hung on a made good lower the counter, drop the
 * list entry and close the gap when a collector takes it.
 */
#include "game/gameplay/production/producer.h"

#include <fmt/format.h>

#include <charconv>
#include <iterator>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/log/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "game/gameplay/carry/put_tween.h"
#include "game/gameplay/production/collectable_item.h"
#include "game/gameplay/production/template_object_manager.h"
#include "game/gameplay/running_level.h"

namespace game {

void Producer::Start() {
  // The repair must come first: LoadLevel indexes the table unchecked, and an empty table gets its
  // row 0 here.
  DataCheck();
  InitProperties();
}

void Producer::DataCheck() {
  if (producerDatasList.empty()) {
    // The added row already passes the checks below, so an empty table logs one error, not three.
    producerDatasList.push_back(ProducerData{});
    ProducerData& row = producerDatasList.back();
    row.level = 0;
    row.produceInterval = 1.0f;
    row.goldForUpdate = 1000;
    row.maxInputAreaCount = 1;
    row.maxOutputAreaCount = 1;
    engine::Debug::LogError("升级表未初始化，系统已自动初始化，请检查设置！");
  }
  for (ProducerData& row : producerDatasList) {
    if (row.produceInterval <= 0.0f) {
      row.produceInterval = 1.0f;
      engine::Debug::LogError(fmt::format("级别{}生产机的生产时间间隔<=0，系统已重置为1，请检查设置！", row.level));
    }
    if (row.maxOutputAreaCount <= 0) {
      row.maxOutputAreaCount = 1;
      engine::Debug::LogError(fmt::format("级别{}生产机的收集区域数量上限<=0，系统已重置为1，请检查设置！", row.level));
    }
  }
}

void Producer::InitProperties() { LoadLevel(0); }

// Needs 0 <= level < table size. The time already worked is kept: with 0.8 s done, a change to a
// 0.5 s interval makes the next 0.1 s step finish a unit and carry 0.4 s over.
void Producer::LoadLevel(std::int32_t level) {
  const ProducerData& row = producerDatasList[static_cast<std::size_t>(level)];
  nowLevel_ = level;
  produceInterval_ = row.produceInterval;
  maxInputAreaCount_ = row.maxInputAreaCount;
  maxOutputAreaCount_ = row.maxOutputAreaCount;
}

bool Producer::AdvanceInterval(float dt) {
  passTime_ += dt;
  if (passTime_ + kIntervalSlack < produceInterval_) return false;
  // Can be slightly negative when the slack closed the interval, hence the reset to 0. One call
  // reports one interval at most: a 1.2 s step at 0.5 s returns true and leaves 0.7 s, so the next
  // call returns true as well.
  const double excess = passTime_ - produceInterval_;
  passTime_ = excess > kIntervalSlack ? excess : 0.0;
  return true;
}

void Producer::WireArea(CollectingArea* area, ECollectableItemType kind) {
  if (!area) return;
  area->SetRootProducer(this);
  area->SetCollectableItemType(kind);
  area->Start();  // the carrier may test the area's bounds before the area's own Start
}

// Reads the row of the current level, not the next one. The empty test covers calls made before
// Start has filled the table.
std::int32_t Producer::GoldForUpdate() const {
  if (producerDatasList.empty()) return 0;
  return producerDatasList[static_cast<std::size_t>(nowLevel_)].goldForUpdate;
}

void Producer::SetNowInputAreaCount(std::int32_t v) {
  nowInputAreaCount = v;
  RefreshInputAreaText();
}

void Producer::SetNowOutputAreaCount(std::int32_t v) {
  nowOutputAreaCount = v;
  RefreshOutputAreaText();
}

glm::vec3 Producer::GetInputAreaPosition() const {
  return inputArea ? inputArea->transform()->position() : transform()->position();
}

glm::vec3 Producer::GetOutputAreaPosition() const {
  return outputArea ? outputArea->transform()->position() : transform()->position();
}

void Producer::ForInputTakeIn() {
  ++nowInputAreaCount;
  RefreshInputAreaText();
}
void Producer::ForInputTakeOut() {
  --nowInputAreaCount;
  RefreshInputAreaText();
}
void Producer::ForOutputTakeIn() {
  ++nowOutputAreaCount;
  RefreshOutputAreaText();
}
void Producer::ForOutputTakeOut() {
  --nowOutputAreaCount;
  RefreshOutputAreaText();
}

void Producer::RefreshLabel(engine::Text* label, std::int32_t count, std::int32_t max) {
  if (!label) return;
  // "count/max", written in place: a counter changes with every good made or taken.
  char text[24];
  // An int32 takes at most 11 characters ("-2147483648"), so 11 + 1 + 11 = 23 fit in the buffer.
  // No terminator is written because assign takes the range.
  char* end = std::to_chars(text, text + 11, count).ptr;
  *end++ = '/';
  end = std::to_chars(end, text + sizeof text, max).ptr;
  label->text.assign(text, end);
}
void Producer::RefreshInputAreaText() { RefreshLabel(inputAreaText.Get(), nowInputAreaCount, maxInputAreaCount_); }
void Producer::RefreshOutputAreaText() { RefreshLabel(outputAreaText.Get(), nowOutputAreaCount, maxOutputAreaCount_); }

void Producer::HideOrShowUpgradeArea(bool isShow) {
  if (upgradeArea) upgradeArea->SetActive(isShow);
}

// A refused good is left untouched, and a null one is refused as not collectable. Capacity is not
// tested here, so a full area is for the caller to check.
void Producer::AcceptInput(engine::GameObject* go) {
  auto* item = go ? go->GetComponent<CollectableItem>() : nullptr;
  if (!item) {
    engine::Debug::LogError("接受的物品不是可收集物品");
    return;
  }
  if (!inputArea || item->CollectableItemType() != inputArea->CollectableItemType()) {
    engine::Debug::LogError("接受的物品与预设的接收区类型不符");
    return;
  }
  inputAreaItemList.emplace_back(go);
  ForInputTakeIn();
  const RunningLevel* level = RunningLevel::Current();
  TemplateObjectManager* container = level ? level->GetTemplateObjectManager() : nullptr;
  go->transform()->SetParent(container ? container->transform() : nullptr, true);
}

// With three rows the levels run 0, 1, 2 and a third upgrade is refused. No gold is charged here.
void Producer::UpgradeProducer() {
  if (IsFullLevel()) {
    engine::Debug::LogError("已升到满级，无法再升级了");
    return;
  }
  LoadLevel(nowLevel_ + 1);
}

void Producer::RearrangeOutputAreaItems() {
  if (outputStackData.useStack) return;
  const glm::vec3 base = GetOutputAreaPosition();
  for (std::size_t i = 0; i < outputAreaItemList.size(); ++i) {
    engine::GameObject* good = outputAreaItemList[i].Get();
    // A dead entry is skipped but still uses up its index, so the goods above it keep their
    // height.
    if (!good) continue;
    // Ends a slide still running from an earlier take, which would otherwise pull the good towards
    // its old height.
    engine::TweenManager::Get().KillAll(good);
    glm::vec3 target = base + glm::vec3(0, 1, 0) * (stackInterval * float(i));
    engine::TweenManager::Get().DoMove(good->transform(), target, 0.5f).SetLink(good);
  }
}

engine::GameObject* Producer::ProduceOntoOutputStack(const PutTweenData& tween) {
  // Counted before placing because StackSlotPosition wants the 1-based number: with a counter of
  // 2, the new good asks for slot 3.
  ForOutputTakeIn();
  const std::int32_t count = nowOutputAreaCount;
  engine::GameObject* templ = finalPart.Get();
  if (!templ) return nullptr;
  // Made straight under the output area: a copy made as a root would land in whichever scene is
  // active (the loading scene while levels change) and could not join the area there.
  engine::GameObject* good = engine::Instantiate(templ, templ->transform()->position(), templ->transform()->rotation(),
                                                 outputArea ? outputArea->transform() : nullptr);
  NoteMade();

  StackSlot slot = StackSlotPosition(outputStackData, GetOutputAreaPosition(), stackInterval, count);
  // Goods are tweened to their slot when useStack is set and put there at once otherwise. Without
  // a slot the good keeps the template's position but is still listed and hooked.
  if (outputStackData.useStack) {
    if (slot.position) {
      PlayPutTween(good->transform(), *slot.position, tween, PutSpace::World);
    } else {
      engine::Debug::LogError(gameObject()->name() + "n*n*n的数量小于输出区数量上限");
      engine::Debug::LogError(slot.error);
    }
  } else if (slot.position) {
    good->transform()->SetPosition(*slot.position);
  }
  outputAreaItemList.emplace_back(good);

  if (auto* item = good->GetComponent<CollectableItem>()) {
    item->SetCollectableItemType(outputArea ? outputArea->CollectableItemType() : OutputItemType());
    // The listeners hold Refs and test the machine before use, since a good may outlive it.
    engine::Ref<engine::GameObject> goodRef(good);
    engine::Ref<Producer> self(this);
    item->OnCollectorEnter.AddListener([self] { if (self) self->ForOutputTakeOut(); });
    item->OnCollectorEnter.AddListener([self, goodRef] {
      if (!self) return;
      // From the top: the good taken is almost always the last one stacked, so this is O(1).
      auto& list = self->outputAreaItemList;
      for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->Id() == goodRef.Id()) {
          // A reverse iterator's base points one past its element, so the next one's base is the
          // element itself. The erase invalidates the iterators, hence the break.
          list.erase(std::next(it).base());
          break;
        }
    });
    item->OnCollectorEnter.AddListener([self] {
      if (self && self->outputArea && self->outputArea->maxIndicator) self->outputArea->maxIndicator->SetActive(false);
    });
    // Added after the erasing listener and relies on that order: heights come from list indexes,
    // so the taken good must be gone first.
    item->OnCollectorEnter.AddListener([self] { if (self) self->RearrangeOutputAreaItems(); });
  } else {
    engine::Debug::LogError("零件缺少CollectableItem组件");
  }
  // Comes after the listeners, so a copy that was inactive cannot be collected before they exist.
  good->SetActive(true);
  if (IsOutputAreaFull() && outputArea && outputArea->maxIndicator) outputArea->maxIndicator->SetActive(true);
  return good;
}

}  // namespace game
