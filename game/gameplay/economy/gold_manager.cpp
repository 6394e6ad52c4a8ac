/*
 * Keeps the gold counter and pays for cashed bundles, either at once or at the end of an icon's
 * flight. StartDoCash counts the bundle and, with flying money, starts DoCashFly2, which moves a
 * copy of the icon in two legs and then calls AddBundleMoney. Payments go through SetNowMoney,
 * which refuses negative values, writes the change to the save in the start-up flow, and refreshes
 * the label. In that flow the traffic also runs the other way: item events copy the saved coin
 * count straight into nowMoney.
 */
#include "game/gameplay/economy/gold_manager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/destroy.h"
#include "engine/core/instantiate.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/tween/tween_manager.h"
#include "game/framework/event_manager.h"
#include "game/gameplay/game_sounds.h"
#include "game/gameplay/running_level.h"
#include "game/save/game_consts.h"
#include "game/save/game_saver.h"

namespace game {
namespace {
// Frame times summed in floats fall a hair short of a whole duration; without this slack an
// icon would land one frame late now and then.
constexpr double kTimeSlack = 1e-5;

// Gold plus one bundle, held at the largest count instead of wrapping round to a negative
// value that the setter would refuse (and the bundle would be lost).
std::int32_t PlusBundle(std::int32_t gold, std::int32_t cash) {
  // Widened before adding, since the sum could overflow 32 bits: 2147483640 + 10 is held at
  // 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(gold) + cash;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void ApplyEase(engine::Tween& tween, bool custom, const engine::AnimationCurve& curve,
               engine::Ease ease) {
  if (custom) {
    tween.SetEase(curve);
  } else {
    tween.SetEase(ease);
  }
}
}  // namespace

bool GoldManager::StartFlowMode() const {
  const RunningLevel* level = RunningLevel::Current();
  return level && level->StartedFromStartUp();
}

void GoldManager::Start() {
  if (StartFlowMode()) {
    GameSaver::Instance().Load();
    const ObjItem* coin = GameSaver::Instance().Record().bag.GetItem(GameConsts::Coin);
    // Assigned directly, not through SetNowMoney, as the value comes from the save and need not be
    // written back; a save without the coin item starts at 0.
    nowMoney = coin ? coin->count : 0;
    HideText();
    ListenToTheCoinItem();
    return;
  }
  RefreshText();
}

void GoldManager::SetNowMoney(std::int32_t value) {
  if (value < 0) {
    engine::Debug::LogError("金钱修改为负");
    return;
  }
  // Must come before the assignment: the saved item is changed by the difference to the old
  // nowMoney, which would be 0 afterwards.
  if (StartFlowMode()) MirrorIntoSave(value);
  nowMoney = value;
  RefreshText();
}

void GoldManager::ListenToTheCoinItem() {
  BV::EventManager* events = BV::EventManager::Instance();
  if (!events) return;
  // The listeners hold a Ref instead of a bare this, so an event that arrives after the manager is
  // gone does nothing.
  engine::Ref<GoldManager> self(this);
  auto follow = [self](const BV::IEvent&) {
    if (GoldManager* manager = self.Get()) manager->FollowTheCoinItem();
    return true;
  };
  events->AddListener(BV::EEventType::Logic_AddItem, follow, gameObject());
  events->AddListener(BV::EEventType::Logic_ReduceItem, follow, gameObject());
}

void GoldManager::FollowTheCoinItem() {
  // The item events do not name their item: read the coin count itself. A change this manager
  // made lands on the value it is setting anyway.
  const ObjItem* coin = GameSaver::Instance().Record().bag.GetItem(GameConsts::Coin);
  // Bypasses SetNowMoney, which would mirror the value into the save it was just read from. A
  // missing item or a negative count leaves the gold as it is.
  if (coin && coin->count >= 0) nowMoney = coin->count;
}

void GoldManager::MirrorIntoSave(std::int32_t value) const {
  GameSaver::Instance().Load();
  ObjBag& bag = GameSaver::Instance().Record().bag;
  // Created with a count of 0 when absent, so that the difference below has an item to act on.
  if (!bag.GetItem(GameConsts::Coin)) bag.CreateItem(GameConsts::Coin, 0);
  ObjItem* coin = bag.GetItem(GameConsts::Coin);
  // Going from 50 to 80 adds 30, from 50 to 20 reduces by 30; an equal value reduces by 0.
  if (value > nowMoney) {
    coin->Add(value - nowMoney);
  } else {
    coin->Reduce(nowMoney - value);
  }
}

void GoldManager::RefreshText() {
  if (StartFlowMode()) return;
  if (engine::Text* label = tMP_Text.Get()) label->text = "$ " + std::to_string(nowMoney);
}

void GoldManager::HideText() {
  if (engine::Text* label = tMP_Text.Get()) label->SetEnabled(false);
}

void GoldManager::AddBundleMoney() {
  sounds::Play(sounds::kCoinsLand);
  SetNowMoney(PlusBundle(nowMoney, cashValue));
  RefreshText();
}

void GoldManager::StartDoCash() {
  // Counted when the cashing starts, so with flying money this total runs ahead of the gold until
  // the icon lands.
  ++cashed_;
  sounds::PlayWithPulse(sounds::kCash);
  if (useFlyMoney) {
    StartCoroutine(DoCashFly2(true));
    return;
  }
  SetNowMoney(PlusBundle(nowMoney, cashValue));
  RefreshText();
}

void GoldManager::FlyCoins(int count) {
  if (!useFlyMoney || !startTransform) return;
  for (int i = 0; i < count; ++i) StartCoroutine(DoCashFly2(false));
}

engine::Routine GoldManager::DoCashFly2(bool pays) {
  engine::Transform* source = startTransform.Get();
  if (!source) {
    // Without an icon template there is nothing to fly; the bundle still pays.
    if (pays) AddBundleMoney();
    co_return;
  }
  // Only paying flights are counted; the matching decrement is just before the payment below.
  if (pays) ++flying_;
  engine::GameObject* copy = engine::Instantiate(source->gameObject(), source->position(),
                                                 source->rotation(), source->parent());
  copy->SetActive(true);
  engine::Ref<engine::Transform> icon = copy->transform();
  const float a = engine::Random::Range(startMinRandomOffset, startMaxRandomOffset);
  const float b = engine::Random::Range(startMinRandomOffset, startMaxRandomOffset);
  // Each icon draws its own offsets, a upwards and b sideways, so icons started together spread
  // out. Without a middle point they scatter around their starting place.
  glm::vec3 mid = midTransform ? midTransform->localPosition() : icon->localPosition();
  mid += a * glm::vec3(0.0f, 1.0f, 0.0f) + b * glm::vec3(1.0f, 0.0f, 0.0f);
  engine::Tween leg =
      engine::TweenManager::Get().DoLocalMove(icon.Get(), mid, flyToMidTime).SetLink(copy);
  ApplyEase(leg, useCustomMidEase, animationMidCurve, flyToMidEase);
  co_await leg.WaitForCompletion();

  double t = 0.0;
  engine::Tween aim;
  // The second leg is aimed again every frame, so it follows an end point that moves. Each new
  // tween starts where the icon is and gets only the time left: with 0.5 seconds and frames of 0.1
  // the durations are 0.5, 0.4, 0.3 and so on. The clock runs on even if the icon has been
  // destroyed, so the bundle still pays.
  while (t + kTimeSlack < flyToEndTime) {
    // The previous aim has to stop first, or two tweens would set the same position.
    aim.Kill();
    if (engine::Transform* tf = icon.Get()) {
      const glm::vec3 end = endTransfrom ? endTransfrom->localPosition() : tf->localPosition();
      aim = engine::TweenManager::Get()
                .DoLocalMove(tf, end, static_cast<float>(flyToEndTime - t))
                .SetLink(tf->gameObject());
      ApplyEase(aim, useCustomEndEase, animationCurve, flyToEndEase);
    }
    co_await engine::NextFrame();
    // Added after the wait, so t includes the frame that has just passed.
    t += engine::Time::deltaTime();
  }
  if (engine::Transform* tf = icon.Get()) engine::Destroy(tf->gameObject());
  // The gold for these coins was added before the flight, so landing only plays the sound and
  // reports 0.
  if (!pays) {
    sounds::Play(sounds::kCoinsLand);
    OnCoinLanded.Invoke(0);
    co_return;
  }
  // Lowered before the gold is added, so a listener of OnCoinLanded sees this bundle in NowMoney
  // and no longer among the flying ones.
  --flying_;
  AddBundleMoney();
  OnCoinLanded.Invoke(cashValue);
}

}  // namespace game
