#include "engine/tween/tween_manager.h"

#include <cmath>

#include "engine/base/slot_reuse.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/animation_curve.h"

namespace engine {
namespace {

// Frame times are sums of 1/60 steps; a tween that is due within this many seconds counts as
// due, so a one-second tween ends on its 60th frame rather than its 61st.
constexpr double kTimeEpsilon = 1e-6;

float WrapAngle360(float a) {
  float w = std::fmod(a, 360.0f);
  return w < 0.0f ? w + 360.0f : w;
}

// Per-axis turn from `from` to `to` the short way round (at most 180 degrees either way).
glm::vec3 ShortestTurn(const glm::vec3& from, const glm::vec3& to) {
  glm::vec3 turn = to - from;
  for (int i = 0; i < 3; ++i) {
    if (turn[i] > 180.0f) turn[i] -= 360.0f;
    if (turn[i] < -180.0f) turn[i] += 360.0f;
  }
  return turn;
}

}  // namespace

namespace {
// Each runtime's manager numbers its generations from its own base, so a handle kept across a
// runtime reset does not name a tween of the next runtime (4,096 runtimes before a base comes
// round again).
std::uint32_t FirstGenerationOf(const Runtime& runtime) {
  return 1u + ((runtime.serial() - 1u) << 20);
}
}  // namespace

TweenManager::TweenManager(Runtime& runtime)
    : runtime_(runtime), firstGeneration_(FirstGenerationOf(runtime)) {
  system_ = runtime_.AddSystem(FramePhase::AfterUpdate, kSystemOrder, [this] {
    Update(runtime_.time().deltaTime, runtime_.time().unscaledDeltaTime);
  });
}

TweenManager::~TweenManager() {
  runtime_.RemoveSystem(system_);
}

TweenManager& TweenManager::Get() {
  return Runtime::Instance().GetService<TweenManager>();
}

Tween TweenManager::DoMove(Transform* target, const glm::vec3& end, float duration) {
  return Create(Kind::Move, target, end, duration, false);
}

Tween TweenManager::DoLocalMove(Transform* target, const glm::vec3& end, float duration) {
  return Create(Kind::Move, target, end, duration, true);
}

Tween TweenManager::DoJump(Transform* target, const glm::vec3& end, float power, int jumps,
                           float duration) {
  Tween t = Create(Kind::Jump, target, end, duration, false);
  if (Record* r = Find(t.id())) {
    r->jumpPower = power;
    r->jumps = jumps < 1 ? 1 : jumps;
  }
  return t;
}

Tween TweenManager::DoLocalJump(Transform* target, const glm::vec3& end, float power, int jumps,
                                float duration) {
  Tween t = Create(Kind::Jump, target, end, duration, true);
  if (Record* r = Find(t.id())) {
    r->jumpPower = power;
    r->jumps = jumps < 1 ? 1 : jumps;
  }
  return t;
}

Tween TweenManager::DoRotate(Transform* target, const glm::vec3& endEuler, float duration) {
  return Create(Kind::Rotate, target, endEuler, duration, false);
}

Tween TweenManager::DoLocalRotate(Transform* target, const glm::vec3& endEuler, float duration) {
  return Create(Kind::Rotate, target, endEuler, duration, true);
}

Tween TweenManager::DoScale(Transform* target, const glm::vec3& end, float duration) {
  return Create(Kind::Scale, target, end, duration, true);
}

Tween TweenManager::DoFloat(std::function<float()> getter, std::function<void(float)> setter,
                            float end, float duration, GameObject* target) {
  if (!getter || !setter) return Tween();
  Tween t = Create(Kind::Float, nullptr, glm::vec3(end, 0.0f, 0.0f), duration, false);
  Record& r = records_[t.id().index];
  r.getter = std::move(getter);
  r.setter = std::move(setter);
  if (target) {
    r.target = target->GetInstanceID();
    IndexTarget(t.id());
  }
  return t;
}

namespace {
std::uint64_t TargetKey(ObjectId id) {
  return (std::uint64_t(id.index) << 32) | id.generation;
}
}  // namespace

void TweenManager::IndexTarget(TweenId id) {
  byTarget_.At(TargetKey(records_[id.index].target)).Add(id);
}

void TweenManager::UnindexTarget(std::uint32_t index) {
  auto it = byTarget_.map.find(TargetKey(records_[index].target));
  if (it == byTarget_.map.end()) return;
  it->second.RemoveIf([&](TweenId id) { return id.index == index; });
  if (it->second.empty()) byTarget_.Drop(it);
}

Tween TweenManager::Create(Kind kind, Transform* target, const glm::vec3& end, float duration,
                           bool local) {
  if (kind != Kind::Float && !target) return Tween();
  const std::uint32_t index = ReuseOrAppend(free_, records_.size(), [&] {
    records_.emplace_back();
    records_.back().generation = firstGeneration_;
  });
  Record& r = records_[index];
  const std::uint32_t generation = r.generation;
  r = Record{};
  r.generation = generation;
  r.alive = true;
  r.kind = kind;
  r.local = local;
  r.end = end;
  r.duration = duration > 0.0f ? duration : 0.0f;
  active_.push_back(index);
  if (target) {
    r.transform = target;
    r.target = target->gameObject()->GetInstanceID();
    IndexTarget(TweenId{index, generation});
  }
  return Tween(TweenId{index, generation});
}

int TweenManager::KillAll(const GameObject* target, bool complete) {
  if (!target) return 0;
  const ObjectId id = target->GetInstanceID();
  auto found = byTarget_.map.find(TargetKey(id));
  if (found == byTarget_.map.end()) return 0;
  // A copy, in creation order: completion callbacks may add tweens (those are not ours).
  const SmallList<TweenId, 3> tweens = found->second;
  int killed = 0;
  for (TweenId tween : tweens) {
    Record& r = records_[tween.index];  // records stay put while callbacks run
    if (!r.alive || r.generation != tween.generation || !(r.target == id)) continue;
    if (complete && r.loops >= 0 && !r.completed) CompleteRecord(tween.index);
    if (r.alive) KillRecord(r);
    ++killed;
  }
  return killed;
}

std::size_t TweenManager::ActiveCount() const {
  std::size_t n = 0;
  for (std::uint32_t index : active_)
    if (records_[index].alive && TargetsAlive(records_[index])) ++n;
  return n;
}

void TweenManager::Update(double scaledDelta, double unscaledDelta) {
  // One pass advances the tweens and drops the dead ones from the list, so a kill costs no
  // extra walk over every tween. A tween killed behind the pass (by a later one's callback)
  // stays listed, dead, until the next frame's pass.
  const std::size_t count = active_.size();  // tweens made by callbacks first move next frame
  // This runtime's id table, looked up once for the pass (callbacks may add objects to it,
  // which only grows its slots; each look-up indexes them afresh).
  const ObjectIdTable& ids = runtime_.ids();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = active_[i];
    Record& r = records_[index];  // stays put while callbacks add tweens
    const double delta = r.unscaled ? unscaledDelta : scaledDelta;
    if (!Fly(r, delta, ids)) {
      Advance(index, r, delta, ids);
      r.flies = MayFly(r);  // as the record stands after its turn (and any callback's edits)
    }
    if (r.alive)
      active_[kept++] = index;
    else
      Release(index);
  }
  active_.erase(active_.begin() + std::ptrdiff_t(kept), active_.begin() + std::ptrdiff_t(count));
}

TweenManager::Record* TweenManager::Find(TweenId id) {
  if (id.IsNull() || id.index >= records_.size()) return nullptr;
  Record& r = records_[id.index];
  if (!r.alive || r.generation != id.generation) return nullptr;
  if (!TargetsAlive(r)) {
    KillRecord(r);
    return nullptr;
  }
  return &r;
}

bool TweenManager::TargetsAlive(const Record& r) const {
  if (!r.target.IsNull() && !ObjectRegistry::Resolve(r.target)) return false;
  return LinkAlive(r);
}

bool TweenManager::LinkAlive(const Record& r) const {
  if (!r.linked) return true;
  auto* link = static_cast<GameObject*>(ObjectRegistry::Resolve(r.link));
  if (!link) return false;
  return r.linkBehaviour == LinkBehaviour::KillOnDestroy || link->activeInHierarchy();
}

void TweenManager::KillRecord(Record& r) {
  // Callbacks are dropped at release, not here: the kill may come from inside one of them.
  r.alive = false;
  r.flies = false;
  if (++r.generation == 0) r.generation = 1;
}

void TweenManager::Advance(std::uint32_t index, Record& r, double delta, const ObjectIdTable& ids) {
  if (!r.alive || r.paused || r.completed) return;
  // A transform lives exactly as long as its object, so for a transform's tween one handle
  // look-up answers both "is the target alive" and "what to move".
  Transform* tf = nullptr;
  const bool alive =
      r.kind == Kind::Float
          ? TargetsAlive(r)
          : (tf = static_cast<Transform*>(ids.Resolve(r.transform.Id()))) != nullptr && LinkAlive(r);
  if (!alive) {
    KillRecord(r);
    return;
  }
  if (r.delayLeft > 0.0) {
    r.delayLeft -= delta;
    if (r.delayLeft > kTimeEpsilon) return;
    delta = r.delayLeft < 0.0 ? -r.delayLeft : 0.0;  // time left over after the delay
    r.delayLeft = 0.0;
  }
  if (!r.started) ReadStart(r);
  r.elapsed += delta;
  const double length = r.duration;
  if (length <= 0.0 || (r.loops > 0 && r.elapsed >= length * r.loops - kTimeEpsilon)) {
    CompleteRecord(index);
    return;
  }
  if (r.loops == 1) {
    // Within its only pass (the end was handled above): the loop arithmetic below would give
    // loop 0 and the same progress to the bit.
    ApplyProgress(r, Eased(r, static_cast<float>(r.elapsed / length)), tf);
    return;
  }
  const double loop = std::floor(r.elapsed / length);
  auto t = static_cast<float>((r.elapsed - loop * length) / length);
  if (r.loopType == LoopType::Yoyo && static_cast<std::int64_t>(loop) % 2 == 1) t = 1.0f - t;
  ApplyProgress(r, Eased(r, t), tf);
}

void TweenManager::ReadStart(Record& r) {
  r.started = true;
  Transform* tf = r.transform.Get();
  switch (r.kind) {
    case Kind::Move:
    case Kind::Jump:
      r.start = r.local ? tf->localPosition() : tf->position();
      r.change = r.end - r.start;
      break;
    case Kind::Rotate: {
      r.start = r.local ? tf->localEulerAngles() : tf->eulerAngles();
      const glm::vec3 end(WrapAngle360(r.end.x), WrapAngle360(r.end.y), WrapAngle360(r.end.z));
      r.change = ShortestTurn(r.start, end);
      break;
    }
    case Kind::Scale:
      r.start = tf->localScale();
      r.change = r.end - r.start;
      break;
    case Kind::Float:
      r.start = glm::vec3(r.getter(), 0.0f, 0.0f);
      r.change = r.end - r.start;
      break;
  }
}

void TweenManager::ApplyProgress(Record& r, float eased) {
  ApplyProgress(r, eased, r.kind == Kind::Float ? nullptr : r.transform.Get());
}

void TweenManager::ApplyProgress(Record& r, float eased, Transform* tf) {
  if (r.kind == Kind::Move || r.kind == Kind::Jump) {
    MoveTo(r, eased, *tf);
    return;
  }
  // The ends are set exactly, so a finished tween sits on its end value without rounding. A
  // rotation ends on start + turn, the short-way form of its end angles.
  glm::vec3 value = r.start + r.change * eased;
  if (eased == 1.0f && r.kind != Kind::Rotate) value = r.end;
  if (eased == 0.0f) value = r.start;
  if (r.kind == Kind::Float) {
    // Safe even if the setter kills this tween or makes new ones: records stay put (fixed blocks),
    // and a killed record keeps its functions until it is released after its turn.
    r.setter(value.x);
    return;
  }
  switch (r.kind) {
    case Kind::Rotate:
      if (r.local)
        tf->SetLocalEulerAngles(value);
      else
        tf->SetEulerAngles(value);
      break;
    case Kind::Scale:
      tf->SetLocalScale(value);
      break;
    case Kind::Move:
    case Kind::Jump:
    case Kind::Float:
      break;
  }
}

inline void TweenManager::MoveTo(const Record& r, float eased, Transform& tf) {
  // The ends are set exactly, so a finished move sits on its end value without rounding.
  glm::vec3 value = eased == 0.0f ? r.start : eased == 1.0f ? r.end : r.start + r.change * eased;
  if (r.kind == Kind::Jump && eased > 0.0f && eased < 1.0f) {
    // eased lies in (0, 1) and jumps >= 1, so hops >= 0 and truncation is its floor.
    const float hops = eased * static_cast<float>(r.jumps);
    const float s = hops - static_cast<float>(static_cast<std::int64_t>(hops));
    value.y += 4.0f * r.jumpPower * s * (1.0f - s);
  }
  if (r.local)
    tf.SetLocalPosition(value);
  else
    tf.SetPosition(value);
}

bool TweenManager::MayFly(const Record& r) {
  return r.alive && !r.paused && !r.completed && r.started && !r.linked && r.loops == 1 &&
         (r.kind == Kind::Move || r.kind == Kind::Jump) && !(r.delayLeft > 0.0) && !r.curve &&
         r.duration > 0.0f;
}

inline bool TweenManager::Fly(Record& r, double delta, const ObjectIdTable& ids) {
  // What Advance does for a playing, started, single-pass move or jump that stays short of its
  // end this frame (every good in flight), without the cases it cannot meet.
  if (!r.flies) return false;
  const double length = r.duration;
  const double elapsed = r.elapsed + delta;
  if (elapsed >= length - kTimeEpsilon) return false;  // its end: Advance completes it
  auto* tf = static_cast<Transform*>(ids.Resolve(r.transform.Id()));
  if (!tf) return false;
  r.elapsed = elapsed;
  MoveTo(r, EaseValue(r.ease, static_cast<float>(elapsed / length)), *tf);
  return true;
}

float TweenManager::Eased(const Record& r, float t) const {
  if (r.curve) return r.curve->empty() ? t : r.curve->Evaluate(t);
  return EaseValue(r.ease, t);
}

float TweenManager::FinalProgress(const Record& r) const {
  const bool backAtStart = r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0;
  return Eased(r, backAtStart ? 0.0f : 1.0f);
}

void TweenManager::CompleteRecord(std::uint32_t index) {
  Record& r = records_[index];
  r.flies = false;
  if (!r.started) ReadStart(r);
  if (r.duration > 0.0f) r.elapsed = static_cast<double>(r.duration) * (r.loops > 0 ? r.loops : 1);
  ApplyProgress(r, FinalProgress(r));
  if (!r.alive || r.completed) return;  // the setter killed or completed it
  r.completed = true;
  auto callback = r.onComplete;  // a copy: the callback may replace itself
  if (r.autoKill) KillRecord(r);
  if (callback) callback();
}

void TweenManager::Release(std::uint32_t index) {
  Record& r = records_[index];
  if (!r.target.IsNull()) UnindexTarget(index);
  r.getter = nullptr;
  r.setter = nullptr;
  r.onComplete = nullptr;
  r.curve.reset();
  free_.push_back(index);
}

}  // namespace engine
