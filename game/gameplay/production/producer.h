#pragma once
// The common base of the three machines: the upgrade table, the input and output areas with
// their item lists, counters, capacities and labels, the stack layout of each area, the check
// of arriving goods and the workers' reservation flags. Counters count goods present plus goods
// in flight; capacities bound the counters, not the lists. Stacks are last in, first out.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "game/gameplay/production/collecting_area.h"
#include "game/gameplay/production/item_types.h"
#include "game/gameplay/production/producer_data.h"
#include "game/gameplay/production/stack_data.h"

namespace game {

class Producer : public engine::Component {
 public:
  // Editor-set.
  std::vector<ProducerData> producerDatasList;
  engine::Ref<engine::GameObject> finalPart;
  engine::Ref<CollectingArea> inputArea;
  engine::Ref<CollectingArea> outputArea;
  engine::Ref<engine::Text> inputAreaText;
  engine::Ref<engine::Text> outputAreaText;
  std::vector<engine::Ref<engine::GameObject>> inputAreaItemList;
  std::vector<engine::Ref<engine::GameObject>> outputAreaItemList;
  float stackInterval = 0.3f;
  StackData inputStackData;
  StackData outputStackData;
  engine::Ref<engine::GameObject> upgradeArea;

  // Reservation flags of the workers' protocol; the machine never reads them.
  bool hasOutputBeenOccupied = false;
  bool hasInputBeenOccupied = false;

  template <class F>
  static void Describe(F& f) {
    f.Field("producerDatasList", &Producer::producerDatasList)
        .Template("finalPart", &Producer::finalPart)
        .Field("inputArea", &Producer::inputArea)
        .Field("outputArea", &Producer::outputArea)
        .Field("inputAreaText", &Producer::inputAreaText)
        .Field("outputAreaText", &Producer::outputAreaText)
        .Field("stackInterval", &Producer::stackInterval)
        .Field("inputStackData", &Producer::inputStackData)
        .Field("outputStackData", &Producer::outputStackData)
        .Field("upgradeArea", &Producer::upgradeArea);
  }

  EProducerType ProducerType() const { return producerType_; }
  ECollectableItemType InputItemType() const { return inputItemType_; }
  ECollectableItemType OutputItemType() const { return outputItemType_; }
  std::int32_t NowLevel() const { return nowLevel_; }
  float ProduceInterval() const { return produceInterval_; }
  float PassTime() const { return static_cast<float>(passTime_); }
  std::int32_t NowInputAreaCount() const { return nowInputAreaCount; }
  void SetNowInputAreaCount(std::int32_t v);
  std::int32_t NowOutputAreaCount() const { return nowOutputAreaCount; }
  void SetNowOutputAreaCount(std::int32_t v);
  std::int32_t MaxInputAreaCount() const { return maxInputAreaCount_; }
  std::int32_t MaxOutputAreaCount() const { return maxOutputAreaCount_; }
  bool IsFullLevel() const {
    return nowLevel_ >= static_cast<std::int32_t>(producerDatasList.size()) - 1;
  }
  std::int32_t GoldForUpdate() const;
  bool IsInputAreaFull() const { return nowInputAreaCount >= maxInputAreaCount_; }
  bool IsOutputAreaFull() const { return nowOutputAreaCount >= maxOutputAreaCount_; }
  std::vector<engine::Ref<engine::GameObject>>& InputAreaItemList() { return inputAreaItemList; }
  std::vector<engine::Ref<engine::GameObject>>& OutputAreaItemList() { return outputAreaItemList; }
  glm::vec3 GetInputAreaPosition() const;
  glm::vec3 GetOutputAreaPosition() const;
  float StackInterval() const { return stackInterval; }
  const StackData& InputStackData() const { return inputStackData; }
  const StackData& OutputStackData() const { return outputStackData; }

  // Goods this machine has made (parts, boxes, money bundles) and goods it has taken from its
  // input to work on, since the level started: the machine's own account of the goods it
  // passed on, read by reports and the goods ledger. O(1).
  std::int64_t MadeCount() const { return madeCount_; }
  std::int64_t TakenCount() const { return takenCount_; }

  // A carrier hands over one good; wrong or non-collectable goods are refused with an error.
  void AcceptInput(engine::GameObject* go);
  // The gold one good put into this machine turns into (a truck's bundles; 0 for machines
  // whose goods go on to another machine). O(1).
  virtual std::int32_t GoldPerInput() const { return 0; }
  // Raises the level by one (refused at the last level).
  void UpgradeProducer();
  // Slides the output column's goods down to close a gap (column layout: nothing moves).
  void RearrangeOutputAreaItems();
  // Shows or hides the machine's upgrade area.
  void HideOrShowUpgradeArea(bool isShow);
  // Produces one unit now (base: nothing).
  virtual void Produce() {}

  virtual void ForInputTakeIn();
  virtual void ForInputTakeOut();
  virtual void ForOutputTakeIn();
  virtual void ForOutputTakeOut();
  virtual void RefreshInputAreaText();
  virtual void RefreshOutputAreaText();

  void Start() override;

 protected:
  virtual void DataCheck();
  virtual void InitProperties();

  // Makes one good of `finalPart` on the output stack (parts and boxes): counted, placed by
  // the stack rule (tweened by `tween` in the column layout), listed and hooked so a carrier
  // taking it frees its place. Returns the good.
  engine::GameObject* ProduceOntoOutputStack(const struct PutTweenData& tween);
  // Wires an area to this machine with the kind it holds.
  void WireArea(CollectingArea* area, ECollectableItemType kind);

  void SetKinds(EProducerType producer, ECollectableItemType input, ECollectableItemType output) {
    producerType_ = producer;
    inputItemType_ = input;
    outputItemType_ = output;
  }
  void NoteMade() { ++madeCount_; }
  void NoteTaken() { ++takenCount_; }
  void SetPassTime(float t) { passTime_ = t; }
  // The production timer of every machine: adds `dt` seconds worked (the frame's scaled time)
  // and tells whether that reaches the interval. When it does, the next interval starts with
  // the time worked beyond this one, so a machine keeps its table's rate also when its interval
  // is not a whole number of frames. Frames of 1/60 s summed in float fall a hair short of a
  // whole interval (60 of them make 0.9999997 s), which would make every machine a frame late:
  // the sum is kept in double and counts as reaching the interval within a millionth of a
  // second, so an interval of N/60 s ends on frame N, and what is left within that slack starts
  // the next one at 0. O(1).
  bool AdvanceInterval(float dt);

  std::int32_t nowInputAreaCount = 0;
  std::int32_t nowOutputAreaCount = 0;

 private:
  void LoadLevel(std::int32_t level);
  void RefreshLabel(engine::Text* label, std::int32_t count, std::int32_t max);

  EProducerType producerType_ = EProducerType::_NULL;
  ECollectableItemType inputItemType_ = ECollectableItemType::_NULL;
  ECollectableItemType outputItemType_ = ECollectableItemType::_NULL;
  std::int32_t nowLevel_ = 0;
  float produceInterval_ = 1.0f;
  static constexpr double kIntervalSlack = 1e-6;
  double passTime_ = 0.0;
  std::int64_t madeCount_ = 0;
  std::int64_t takenCount_ = 0;
  std::int32_t maxInputAreaCount_ = 1;
  std::int32_t maxOutputAreaCount_ = 1;
};

}  // namespace game
