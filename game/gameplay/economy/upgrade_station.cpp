/*
 * Runs the shared part of an upgrade station: a coroutine waits until the level plays, takes the
 * menu objects from the scene's UITarget, reads each track's price, then connects the trigger zone
 * and the buy buttons and hides the page. From then on the zone's callbacks show and hide the
 * page, and a button click goes through Purchase, which takes the gold and has the derived class
 * apply the upgrade. Labels and masks follow the rest price kept per track, so that price must be
 * set before they are refreshed.
 */
#include "game/gameplay/economy/upgrade_station.h"

#include "engine/core/find.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "game/gameplay/economy/gold_manager.h"
#include "game/gameplay/economy/ui_target.h"
#include "game/gameplay/game_sounds.h"
#include "game/gameplay/running_level.h"

namespace game {
namespace {

// A null entry, or one without a mask, is skipped, so a partly filled menu still updates its other
// parts.
void SetMask(UpgradeUI* entry, bool shown) {
  if (engine::GameObject* mask = entry ? entry->Mask() : nullptr) mask->SetActive(shown);
}

void Tint(UpgradeUI* entry, const engine::Color& color) {
  if (engine::Text* label = entry ? entry->TMP_Text() : nullptr) label->color = color;
}
}  // namespace

bool IsLevelPlaying() {
  const RunningLevel* level = RunningLevel::Current();
  return !level || level->IsPlaying();
}

std::int32_t UpgradeStation::NowMoney() const {
  const GoldManager* gold = RunningLevel::CurrentGold();
  return gold ? gold->NowMoney() : 0;
}

void UpgradeStation::SetNowMoney(std::int32_t value) {
  if (GoldManager* gold = RunningLevel::CurrentGold()) gold->SetNowMoney(value);
}

// A listed object that no longer exists counts as hidden, and so does an empty list, which the
// loop alone would let pass as shown.
bool UpgradeStation::IsShown() const {
  if (!bound_) return false;
  for (const auto& ref : UIList)
    if (const engine::GameObject* go = ref.Get(); !go || !go->activeSelf()) return false;
  return !UIList.empty();
}

void UpgradeStation::ShowOrHideUI(bool isShow) {
  for (const auto& ref : UIList)
    if (engine::GameObject* go = ref.Get()) go->SetActive(isShow);
}

void UpgradeStation::CheckMoney() {
  const std::int32_t gold = NowMoney();
  for (int track = 0; track < TrackCount(); ++track) {
    UpgradeUI* entry = Entry(track);
    // A full track is masked whatever the gold, and its label keeps the tint it had. Otherwise
    // gold equal to the price is enough: at a price of 50, 49 tints and masks the entry, 50 clears
    // both.
    if (IsFull(track)) {
      SetMask(entry, true);
    } else if (gold < RestGold(track)) {
      Tint(entry, notEnoughMoneyColor);
      SetMask(entry, true);
    } else {
      Tint(entry, engine::Color::White());
      SetMask(entry, false);
    }
  }
}

void UpgradeStation::RefreshTrackText(int track) {
  UpgradeUI* entry = Entry(track);
  if (!entry) return;
  engine::Text* label = entry->TMP_Text();
  if (IsFull(track)) {
    if (label) label->text = "MAX";
    if (engine::Button* button = entry->Button()) button->interactable = false;
    return;
  }
  if (label) label->text = std::to_string(RestGold(track));
}

void UpgradeStation::InitText2() {
  for (int track = 0; track < TrackCount(); ++track) RefreshTrackText(track);
}

void UpgradeStation::InitAction2() {
  // The flag is set on the first call, so a call before the entries exist would leave their
  // buttons unconnected for good. Without it a second call would add a second listener, and one
  // click would buy twice.
  if (actionsConnected_) return;
  actionsConnected_ = true;
  // The callbacks hold this reference instead of the raw pointer, so one that fires after the
  // station is gone does nothing.
  const engine::Ref<UpgradeStation> self(this);
  if (TriggerCallBack* zone = showUIZone.Get()) {
    zone->m_onEnter = [self](engine::Collider* other) {
      UpgradeStation* station = self.Get();
      if (!station || !other || !other->gameObject()->CompareTag("Player")) return;
      station->ShowOrHideUI(true);
      station->CheckMoney();
    };
    zone->m_onExit = [self](engine::Collider* other) {
      UpgradeStation* station = self.Get();
      if (!station || !other || !other->gameObject()->CompareTag("Player")) return;
      station->ShowOrHideUI(false);
    };
  }
  for (int track = 0; track < TrackCount(); ++track) {
    UpgradeUI* entry = Entry(track);
    if (engine::Button* button = entry ? entry->Button() : nullptr) {
      button->onClick.AddListener([self, track] {
        if (UpgradeStation* station = self.Get()) station->Purchase(track);
      });
    }
  }
}

void UpgradeStation::RestoreTrack(int track, std::int32_t level) {
  if (track < 0 || track >= TrackCount()) return;
  // Each pass must raise the level or the loop ends. From level 1 with a saved level of 3, two
  // upgrades run; a saved level above the last one stops at IsFull.
  while (TrackLevel(track) < level && !IsFull(track)) {
    const std::int32_t before = TrackLevel(track);
    ApplyUpgrade(track);
    if (TrackLevel(track) <= before) break;  // an upgrade that could not happen (no template)
  }
  SetRestGold(track, TrackPrice(track));
  RefreshTrackText(track);
}

bool UpgradeStation::Purchase(int track) {
  // A track at its last level charges nothing: its upgrade only logs that it is full.
  if (IsFull(track)) return ApplyUpgrade(track);
  const std::int32_t price = RestGold(track);
  const std::int32_t gold = NowMoney();
  if (gold < price) return false;
  // The gold is taken before the upgrade runs, so code called from ApplyUpgrade already sees the
  // reduced amount: 120 gold at a price of 50 leaves 70.
  SetNowMoney(gold - price);
  const bool bought = ApplyUpgrade(track);
  if (bought) sounds::Play(std::string_view(TrackName(track)) == "hire" ? sounds::kHire : sounds::kUpgrade);
  // The next price goes in first, because the label and the mask check below both read it through
  // RestGold.
  SetRestGold(track, TrackPrice(track));
  RefreshTrackText(track);
  CheckMoney();
  if (GoldManager* counter = RunningLevel::CurrentGold()) counter->RefreshText();
  return bought;
}

// Returns the error text for the log, empty when the menu was bound. Both checks come before the
// clear, so a failed bind leaves UIList as it was.
std::string UpgradeStation::BindMenu() {
  UITarget* target = engine::FindObjectOfType<UITarget>();
  if (!target) return "场景里没有UITarget";
  if (target->transform()->childCount() == 0) return "UITarget没有子物体";
  UIList.clear();
  UIList.push_back(target->backgroundMenu);
  TakeEntries(*target);
  return {};
}

engine::Routine UpgradeStation::GetUI() {
  while (!IsLevelPlaying()) co_await engine::NextFrame();
  engine::Debug::Log("<color=green>-Debug- 重设UI</color>");
  const std::string failure = BindMenu();
  if (!failure.empty()) engine::Debug::LogError(failure);
  co_await engine::NextFrame();
  // After a failed bind the routine ends here with bound_ still false: no callbacks are connected
  // and IsShown stays false.
  if (!failure.empty()) {
    engine::Debug::Log("<color=green>-Debug- 重设UI失败</color>");
    co_return;
  }
  bound_ = true;
  engine::Debug::Log("<color=green>-Debug- 重设UI成功</color>");
  // Nothing can have been bought before binding, so the prices are read again here: a track
  // whose table loads in its own start (after the station's) shows its real price.
  for (int track = 0; track < TrackCount(); ++track) SetRestGold(track, TrackPrice(track));
  InitText2();
  InitAction2();
  ShowOrHideUI(false);
}

}  // namespace game
