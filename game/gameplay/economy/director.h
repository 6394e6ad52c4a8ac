#pragma once
// The station that sells upgrades of the player: walking speed and carrying capacity. Its
// page of the shared menu shows while the player stands in its zone.
#include <cstdint>

#include "game/gameplay/economy/upgrade_station.h"

namespace game {

class Player;
class PlayerMove2;
class Collector;

class Director : public UpgradeStation {
 public:
  // The entries, taken from the menu holder when play starts (null before). O(1).
  engine::Ref<UpgradeUI> upgradeSpeedUI;
  engine::Ref<UpgradeUI> upgradeCapacityUI;

  // The scene's player and its two tracks (null or 0 without a player). O(1).
  Player* GetPlayer() const;
  std::int32_t GoldForSpeed() const;
  bool IsFullSpeed() const;
  std::int32_t GoldForCapacity() const;
  bool IsFullCapacity() const;
  // The prices asked now. O(1).
  std::int32_t RestGoldForSpeed() const { return restGoldForSpeed_; }
  std::int32_t RestGoldForCapacity() const { return restGoldForCapacity_; }

  // One speed / capacity level of the player; false (and a grey line) at the last level.
  bool UpgradePlayerSpeed();
  bool UpgradePlayerCapacity();
  // The entries' labels <- the price or "MAX". O(digits).
  void RefreshSpeedText2() { RefreshTrackText(kSpeed); }
  void RefreshCapacityText2() { RefreshTrackText(kCapacity); }
  // Presses of the entries' buttons, as the menu does them. O(1).
  bool BuySpeed() { return Purchase(kSpeed); }
  bool BuyCapacity() { return Purchase(kCapacity); }

  // Starts binding the menu and reads the first prices.
  void Start() override;

  template <class F>
  static void Describe(F& f) {
    UpgradeStation::Describe(f);
  }

 public:
  int TrackCount() const override { return 2; }
  const char* TrackName(int track) const override;
  std::int32_t TrackLevel(int track) const override;

 protected:
  enum Track { kSpeed, kCapacity };
  UpgradeUI* Entry(int track) const override;
  bool IsFull(int track) const override;
  std::int32_t RestGold(int track) const override;
  void SetRestGold(int track, std::int32_t value) override;
  std::int32_t TrackPrice(int track) const override;
  bool ApplyUpgrade(int track) override;
  void TakeEntries(const UITarget& target) override;

 private:
  PlayerMove2* Move() const;
  Collector* PlayerCollector() const;

  std::int32_t restGoldForSpeed_ = 0;
  std::int32_t restGoldForCapacity_ = 0;
};

}  // namespace game
