/*
 * Forwards calls on a tween handle to the record TweenManager keeps under its id. The handle holds
 * no record pointer: methods look up the manager and the record afresh, so a call on a tween that
 * is gone does nothing or answers false. Setters return the handle even then, so a chain stays
 * valid.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// Handles never create the service: a handle outliving its runtime just reads as inactive.
TweenManager* Manager() {
  return Runtime::Instance().FindService<TweenManager>();
}

}  // namespace

bool Tween::IsActive() const {
  TweenManager* m = Manager();
  return m && m->Find(id_);
}

bool Tween::IsPlaying() const {
  TweenManager* m = Manager();
  auto* r = m ? m->Find(id_) : nullptr;
  // A tween still waiting out its delay counts as playing, since the delay is not consulted.
  return r && !r->paused && !r->completed;
}

bool Tween::IsComplete() const {
  TweenManager* m = Manager();
  auto* r = m ? m->Find(id_) : nullptr;
  return r && r->completed;
}

void Tween::Kill(bool complete) {
  TweenManager* m = Manager();
  if (!m) return;
  if (complete) Complete();
  // Looked up only after Complete, which may have ended the record, so no stale pointer is used.
  if (auto* r = m->Find(id_)) m->KillRecord(*r);
}

void Tween::Complete() {
  TweenManager* m = Manager();
  auto* r = m ? m->Find(id_) : nullptr;
  // An endless tween has no final state to jump to, and a completed one must not complete twice.
  if (!r || r->loops < 0 || r->completed) return;
  m->CompleteRecord(id_.index);
}

void Tween::Pause() {
  TweenManager* m = Manager();
  if (auto* r = m ? m->Edit(id_) : nullptr) r->paused = true;
}

void Tween::Play() {
  TweenManager* m = Manager();
  if (auto* r = m ? m->Edit(id_) : nullptr) r->paused = false;
}

void Tween::Restart() {
  TweenManager* m = Manager();
  auto* r = m ? m->Edit(id_) : nullptr;
  if (!r) return;
  r->elapsed = 0.0;
  r->delayLeft = r->delay;
  r->completed = false;
  r->paused = false;
  // A tween that has not started has no progress to reset on its target, so nothing is applied.
  if (r->started) m->ApplyProgress(*r, 0.0f);
}

void Tween::Rewind() {
  TweenManager* m = Manager();
  auto* r = m ? m->Edit(id_) : nullptr;
  if (!r) return;
  // Unlike Restart, this applies progress 0 even before the first start, so the start must be read
  // first.
  if (!r->started) m->ReadStart(*r);
  r->elapsed = 0.0;
  r->delayLeft = r->delay;
  r->completed = false;
  r->paused = true;
  m->ApplyProgress(*r, 0.0f);
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  TweenManager* m = Manager();
  if (auto* r = m ? m->Find(id_) : nullptr) r->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  TweenManager* m = Manager();
  if (auto* r = m ? m->Edit(id_) : nullptr) {
    r->ease = ease;
    // Drops an earlier custom curve so that it does not linger beside the named ease.
    r->curve.reset();
  }
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  TweenManager* m = Manager();
  // Keeps its own copy, so the caller may change or destroy the curve afterwards.
  if (auto* r = m ? m->Edit(id_) : nullptr)
    r->curve = std::make_shared<const AnimationCurve>(curve);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  TweenManager* m = Manager();
  if (auto* r = m ? m->Edit(id_) : nullptr) {
    // Only -1 means endless; 0 and other negatives become 1.
    r->loops = loops == -1 ? -1 : std::max(loops, 1);
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::SetLink(GameObject* object, LinkBehaviour behaviour) {
  TweenManager* m = Manager();
  if (auto* r = m ? m->Edit(id_) : nullptr) {
    // A link to the tween's own target that kills on destruction adds nothing: the tween dies
    // with its target anyway, and each frame is spared a second handle look-up.
    const bool ownTarget = object && behaviour == LinkBehaviour::KillOnDestroy &&
                           !r->target.IsNull() && object->GetInstanceID() == r->target;
    r->linked = object != nullptr && !ownTarget;
    // The id is stored even for the tween's own target; `linked` alone tells whether a link is in
    // force.
    r->link = object ? object->GetInstanceID() : ObjectId{};
    r->linkBehaviour = behaviour;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  TweenManager* m = Manager();
  if (auto* r = m ? m->Edit(id_) : nullptr) {
    r->delay = std::max(seconds, 0.0f);
    // Once started, a new delay leaves the current run alone and counts from the next Restart or
    // Rewind.
    if (!r->started) r->delayLeft = r->delay;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  TweenManager* m = Manager();
  if (auto* r = m ? m->Find(id_) : nullptr) r->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  TweenManager* m = Manager();
  if (auto* r = m ? m->Find(id_) : nullptr) r->autoKill = autoKill;
  return *this;
}

WaitAwaiter Tween::WaitForCompletion() const {
  const TweenId id = id_;
  // Captures the id by value, so the wait may outlive this handle. A killed tween also ends the
  // wait; otherwise it would go on forever.
  return WaitUntil([id] {
    Tween t(id);
    return !t.IsActive() || t.IsComplete();
  });
}

}  // namespace engine
