/*
 * Ties the two upgrade tracks of the station to the player: speed is read from and raised on
 * PlayerMove2, capacity on Collector. The overrides that take a track number pick between the two,
 * and any number other than kSpeed is treated as capacity. The player and its components are
 * looked up anew on each call, so nothing here holds on to a player that has gone. Only the prices
 * still asked are stored, one per track, filled in Start and changed through SetRestGold.
 */
#include "game/gameplay/economy/director.h"

#include "engine/log/log.h"
#include "game/gameplay/carry/collector.h"
#include "game/gameplay/carry/player.h"
#include "game/gameplay/carry/player_move2.h"
#include "game/gameplay/economy/ui_target.h"
#include "game/gameplay/running_level.h"

namespace game {

// Null while no level is running or the level has no player; the getters below build on this and
// turn it into 0 or "full".
Player* Director::GetPlayer() const {
  const RunningLevel* level = RunningLevel::Current();
  return level ? level->GetPlayer() : nullptr;
}

// Looked up on the player's object, so the station works before the player's own start.
PlayerMove2* Director::Move() const {
  Player* player = GetPlayer();
  return player ? player->GetComponent<PlayerMove2>() : nullptr;
}

Collector* Director::PlayerCollector() const {
  Player* player = GetPlayer();
  return player ? player->GetComponent<Collector>() : nullptr;
}

// A price of 0 can also mean that there is no mover; IsFullSpeed is true in that case, so the
// upgrade is still refused.
std::int32_t Director::GoldForSpeed() const {
  return Move() ? Move()->GoldForUpgrade() : 0;
}
bool Director::IsFullSpeed() const {
  // A missing mover counts as full, which is what lets UpgradePlayerSpeed use Move() without a
  // null check of its own.
  return !Move() || Move()->IsFullLevel();
}
std::int32_t Director::GoldForCapacity() const {
  return PlayerCollector() ? PlayerCollector()->GoldForUpdate() : 0;
}
bool Director::IsFullCapacity() const {
  return !PlayerCollector() || PlayerCollector()->IsFullLevel();
}

void Director::Start() {
  StartCoroutine(GetUI());
  // A snapshot: the stored price does not follow GoldForSpeed by itself afterwards.
  restGoldForSpeed_ = GoldForSpeed();
  restGoldForCapacity_ = GoldForCapacity();
}

bool Director::UpgradePlayerSpeed() {
  if (IsFullSpeed()) {
    engine::Debug::Log("<color=grey>玩家速度已经满级了</color>");
    return false;
  }
  Move()->Upgrade();
  engine::Debug::Log("<color=orange>升级玩家速度</color>");
  return true;
}

bool Director::UpgradePlayerCapacity() {
  if (IsFullCapacity()) {
    engine::Debug::Log("<color=grey>玩家容量已经满级了</color>");
    return false;
  }
  // Not null here, because IsFullCapacity returns true without a collector.
  PlayerCollector()->Upgrade();
  engine::Debug::Log("<color=orange>升级玩家容量</color>");
  return true;
}

UpgradeUI* Director::Entry(int track) const {
  return track == kSpeed ? upgradeSpeedUI.Get() : upgradeCapacityUI.Get();
}

const char* Director::TrackName(int track) const {
  return track == kSpeed ? "speed" : "capacity";
}

std::int32_t Director::TrackLevel(int track) const {
  if (track == kSpeed) return Move() ? Move()->MoveLevel() : 0;
  return PlayerCollector() ? PlayerCollector()->CollectorLevel() : 0;
}

bool Director::IsFull(int track) const {
  return track == kSpeed ? IsFullSpeed() : IsFullCapacity();
}

std::int32_t Director::RestGold(int track) const {
  return track == kSpeed ? restGoldForSpeed_ : restGoldForCapacity_;
}

void Director::SetRestGold(int track, std::int32_t value) {
  (track == kSpeed ? restGoldForSpeed_ : restGoldForCapacity_) = value;
}

// The full price of the next level, computed from the player, in contrast to RestGold, which
// returns the stored amount.
std::int32_t Director::TrackPrice(int track) const {
  return track == kSpeed ? GoldForSpeed() : GoldForCapacity();
}

bool Director::ApplyUpgrade(int track) {
  return track == kSpeed ? UpgradePlayerSpeed() : UpgradePlayerCapacity();
}

// The two entries are replaced but the submenu is appended, so a second call would list it twice.
void Director::TakeEntries(const UITarget& target) {
  upgradeSpeedUI = target.playerSpeed;
  upgradeCapacityUI = target.playerCapacity;
  UIList.push_back(target.playerUpgradeSubmenu);
}

}  // namespace game
