#pragma once
// One row of a machine's upgrade table; the row index is the level. The properties repair
// values a designer may get wrong (their write rules), so rows built in code are always sane.
#include <cstdint>

namespace game {

struct ProducerData {
  std::int32_t level = 0;
  float produceInterval = 1.0f;
  std::int32_t goldForUpdate = 0;
  std::int32_t maxInputAreaCount = 1;
  std::int32_t maxOutputAreaCount = 1;

  ProducerData() = default;
  // Applies the write rules; both capacities take `waitAreaLimit`.
  ProducerData(std::int32_t level, float produceInterval, std::int32_t goldForUpdate, std::int32_t waitAreaLimit);

  std::int32_t Level() const { return level; }
  void SetLevel(std::int32_t v) { level = v < 0 ? 0 : v; }
  float ProduceInterval() const { return produceInterval; }
  void SetProduceInterval(float v) { produceInterval = v <= 0.0f ? 1.0f : v; }
  std::int32_t GoldForUpdate() const { return goldForUpdate; }
  void SetGoldForUpdate(std::int32_t v) { goldForUpdate = v < 0 ? 1000 : v; }
  std::int32_t MaxInputAreaCount() const { return maxInputAreaCount; }
  void SetMaxInputAreaCount(std::int32_t v) { maxInputAreaCount = v < 1 ? 1 : v; }
  std::int32_t MaxOutputAreaCount() const { return maxOutputAreaCount; }
  void SetMaxOutputAreaCount(std::int32_t v) { maxOutputAreaCount = v < 1 ? 1 : v; }

  template <class F>
  static void Describe(F& f) {
    f.Field("level", &ProducerData::level)
        .Field("produceInterval", &ProducerData::produceInterval)
        .Field("goldForUpdate", &ProducerData::goldForUpdate)
        .Field("maxInputAreaCount", &ProducerData::maxInputAreaCount)
        .Field("maxOutputAreaCount", &ProducerData::maxOutputAreaCount);
  }
};

inline ProducerData::ProducerData(std::int32_t lvl, float interval, std::int32_t gold, std::int32_t waitAreaLimit) {
  SetLevel(lvl);
  SetProduceInterval(interval);
  SetGoldForUpdate(gold);
  SetMaxInputAreaCount(waitAreaLimit);
  SetMaxOutputAreaCount(waitAreaLimit);
}

}  // namespace game
