#pragma once
// What the two upgrade stations share: a trigger zone in front of the station that shows the
// station's page of the shared menu while the player stands in it, price labels that read
// "MAX" with the button disabled at a track's last level, masks and tints that show whether
// the gold covers a price (refreshed on entering the zone and after a purchase, never while
// the gold merely changes), and purchases that pay the whole price at once. The menu is bound
// once, the first time the game is playing (at once in a level opened on its own).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/routine/routine.h"
#include "game/gameplay/economy/upgrade_ui.h"
#include "game/gameplay/production/trigger_call_back.h"

namespace game {

class UITarget;

class UpgradeStation : public engine::Component {
 public:
  // Editor-set.
  std::vector<engine::Ref<engine::GameObject>> UIList;
  engine::Ref<TriggerCallBack> showUIZone;
  engine::Color notEnoughMoneyColor{1.0f, 0.3f, 0.3f, 1.0f};

  // The gold of the level (0 without a gold manager); the setter goes through the counter. O(1).
  std::int32_t NowMoney() const;
  void SetNowMoney(std::int32_t value);
  // Whether the menu has been bound, and whether the station's page is shown now. O(1).
  bool IsBound() const { return bound_; }
  bool IsShown() const;

  // Refreshes every entry's mask and label tint against the gold. O(tracks).
  void CheckMoney();
  // Sets every object of UIList active or inactive. O(objects).
  void ShowOrHideUI(bool isShow);
  // Refreshes every entry's price label. O(tracks).
  void InitText2();
  // Connects the zone and the entries' buttons. Call once, after binding.
  void InitAction2();

  // The station's tracks as the save names them: how many, each one's name ("speed",
  // "capacity", "hire") and level. O(1).
  virtual int TrackCount() const = 0;
  virtual const char* TrackName(int track) const = 0;
  virtual std::int32_t TrackLevel(int track) const = 0;
  // Puts `track` back at a `level` bought in an earlier run: the missing upgrades are applied
  // without charging (a level is never lowered), then the track asks its next price. Costs the
  // upgrades; after the station's first frame (its tracks are found then).
  void RestoreTrack(int track, std::int32_t level);

  template <class F>
  static void Describe(F& f) {
    f.Field("UIList", &UpgradeStation::UIList)
        .Field("showUIZone", &UpgradeStation::showUIZone)
        .Field("notEnoughMoneyColor", &UpgradeStation::notEnoughMoneyColor);
  }
  bool WantsUpdates() const override { return false; }

 protected:
  // Tracks are numbered 0..TrackCount()-1 in the order CheckMoney visits them.
  virtual UpgradeUI* Entry(int track) const = 0;
  virtual bool IsFull(int track) const = 0;
  // The price the track asks now, the track's own next price, and the upgrade itself.
  virtual std::int32_t RestGold(int track) const = 0;
  virtual void SetRestGold(int track, std::int32_t value) = 0;
  virtual std::int32_t TrackPrice(int track) const = 0;
  virtual bool ApplyUpgrade(int track) = 0;
  // Takes the station's entries and page from the menu holder into UIList.
  virtual void TakeEntries(const UITarget& target) = 0;

  // Pays and applies one purchase of `track`; true when something was bought.
  bool Purchase(int track);
  // The entry's label <- "MAX" (button disabled) or the rest price. O(digits).
  void RefreshTrackText(int track);
  // Waits for play, binds the menu, then sets labels, actions and hides the page.
  engine::Routine GetUI();

 private:
  std::string BindMenu();

  bool bound_ = false;
  bool actionsConnected_ = false;
};

// Whether the game is playing: always in a level opened on its own; in the start-up flow,
// while the game state machine says so. O(1).
bool IsLevelPlaying();

}  // namespace game
