/*
 * Turns parts into boxes, one at a time, as a small state machine stepped each frame. Once input
 * has been available for a while, a part jumps to the table in a coroutine; when it lands, the
 * part is consumed and one box is owed. The produce interval then runs, the box comes out and the
 * flags are cleared for the next part. A full output area holds back both new parts and the box
 * already owed.
 */
#include "game/gameplay/production/package_producer.h"

#include "engine/core/destroy.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "game/gameplay/carry/put_tween.h"
#include "game/gameplay/production/producer_manager.h"
#include "game/gameplay/game_sounds.h"

namespace game {

void PackageProducer::Start() {
  Producer::Start();  // the base hook: repair the table, load level 0, wire the areas
  timelinePlayer_ = gameObject()->GetComponentInChildren<engine::PlayableDirector>(true);
  RefreshInputAreaText();
  RefreshOutputAreaText();
  if (ProducerManager* pm = CurrentProducerManager()) pm->Add(this);
}

void PackageProducer::InitProperties() {
  Producer::InitProperties();
  SetKinds(EProducerType::Package, ECollectableItemType::Parts, ECollectableItemType::Boxes);
  WireArea(inputArea.Get(), ECollectableItemType::Parts);
  WireArea(outputArea.Get(), ECollectableItemType::Boxes);
}

void PackageProducer::Update() {
  CheckInputState();
  ProducePackagesOverTime();
}

void PackageProducer::CheckInputState() {
  if (IsOutputAreaFull() || NowInputAreaCount() <= 0) {
    hasInput_ = false;
  } else {
    // One call per such frame and none cancelled: input counts as available this long after
    // it first was, and calls made before it ran out may still set it again.
    engine::Ref<PackageProducer> self(this);
    Invoke([self] { if (self) self->hasInput_ = true; }, waitTimeAtInputArea);
  }
  // Shown only when missing parts are what holds the machine up; with a full output area it stays
  // off even if the input is empty.
  if (inputEmptyParticle) inputEmptyParticle->SetActive(NowInputAreaCount() <= 0 && !IsOutputAreaFull());
}

// Returns false when this frame's work step ends here (a part is in the air or just left).
bool PackageProducer::StartWorkingOrJump() {
  if (!hasJumpOnTable_) {
    // One jump per box: until the coroutine reports the landing, later frames stop here instead of
    // sending another part.
    if (hasStartedJump_) return false;
    if (InputAreaItemList().empty()) return false;
    consumeGo_ = InputAreaItemList().back();
    hasStartedJump_ = true;
    StartCoroutine(PartJumpToTable(this, consumeGo_));
    return false;
  }
  if (!isWorking_) StartWorking();
  return true;
}

void PackageProducer::StartWorking() {
  isWorking_ = true;
  engine::Debug::Log("<color=green>-Debug- 开始做饼</color>");
  if (auto* timeline = timelinePlayer_.Get()) {
    timeline->Play();
    // Fits playableTime of the timeline into one produce interval: with playableTime 2 and an
    // interval of 4 it plays at speed 0.5.
    timeline->SetSpeed(playableTime / ProduceInterval());
  }
  engine::GameObject* consumed = consumeGo_.Get();
  if (!consumed) {
    engine::Debug::LogError("被消耗的物体不应为空");
    consumed = engine::GameObject::Create("New Game Object");
  }
  ForInputTakeOut();
  auto& list = InputAreaItemList();
  // Searched by id because the list may have changed during the jump, so the part need not be the
  // last one any more. The loop must stop after the erase, which invalidates the iterator.
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->Id() == consumed->GetInstanceID()) {
      list.erase(it);
      break;
    }
  engine::Destroy(consumed);
  NoteTaken();
  ++expressionOutputCount_;
}

void PackageProducer::ProducePackagesOverTime() {
  // Lost input skips only the start of new work. Taking the last part empties the area and clears
  // hasInput_, yet the box owed for it must still be finished below.
  if (hasInput_ && !StartWorkingOrJump()) return;
  if (workerSleepParticle) workerSleepParticle->SetActive(!isWorking_);
  if (universalAnimator) universalAnimator->IsWorking(isWorking_);
  // Returning before AdvanceInterval means the interval stands still while the output is full and
  // goes on once there is room.
  if (expressionOutputCount_ < 1 || IsOutputAreaFull()) return;
  if (!AdvanceInterval(engine::Time::deltaTime())) return;
  --expressionOutputCount_;
  ProduceOnePackage();
  sounds::Play(sounds::kBoxMade);
  if (auto* timeline = timelinePlayer_.Get()) {
    if (expressionOutputCount_ > 0) {
      timeline->Stop();
    } else {
      timeline->SetTime(0.0);
      timeline->Pause();
    }
  }
  // Cleared together: hasJumpOnTable_ left set would start work without a new part jumping, and
  // hasStartedJump_ left set would block the next jump.
  hasStartedJump_ = false;
  isWorking_ = false;
  hasJumpOnTable_ = false;
}

engine::Routine PackageProducer::PartJumpToTable(PackageProducer* self, engine::Ref<engine::GameObject> go) {
  engine::Debug::Log("<color=green>-Debug- 饼跳</color>");
  if (go && self->pizzaTransform) {
    engine::Tween tween = PlayPutTweenDefaultEase(go->transform(), self->pizzaTransform->position(),
                                                  self->inputTweenData, PutSpace::World);
    co_await tween.WaitForCompletion();
  }
  // Set even when the part or the table position is missing and nothing was tweened; otherwise the
  // machine would wait for a landing forever.
  self->hasJumpOnTable_ = true;
  engine::Debug::Log("<color=green>-Debug- 跳完了</color>");
}

}  // namespace game
