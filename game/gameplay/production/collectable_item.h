#pragma once
// The component of every good (part, box, money bundle): its kind, whether a carrier took it,
// and the producer's handlers that run the moment it is taken.
#include "engine/core/event.h"
#include "game/gameplay/production/item_types.h"
#include "game/gameplay/production/trigger_call_back.h"

namespace game {

struct CollectableItemData {
  ECollectableItemType itemType = ECollectableItemType::_NULL;
  ECollectableItemType CollectableItemType() const { return itemType; }
  void SetCollectableItemType(ECollectableItemType t) { itemType = t; }

  template <class F>
  static void Describe(F& f) {
    f.Field("itemType", &CollectableItemData::itemType);
  }
};

class CollectableItem : public TriggerCallBack {
 public:
  CollectableItemData itemData;
  // Producers' handlers, run in the order added when a carrier takes the good.
  engine::Event<> OnCollectorEnter;

  bool IsCollected() const { return isCollected_; }
  ECollectableItemType CollectableItemType() const { return itemData.itemType; }
  void SetCollectableItemType(ECollectableItemType t) { itemData.itemType = t; }

  // A carrier takes the good: once only; then the producer's handlers run.
  void OnCollected();
  // The money pick-up has pulled the bundle in: bank it once and destroy it.
  void OnMoneyCollected();

  void Start() override {}  // replaces the base step: goods need no collider look-up

  template <class F>
  static void Describe(F& f) {
    f.Field("itemData", &CollectableItem::itemData);
  }

 private:
  void GetMoney();
  bool isCollected_ = false;
};

// The kind of good `go` is: _NULL for no object or one that is no good.
ECollectableItemType ItemKindOf(const engine::GameObject* go);

}  // namespace game
