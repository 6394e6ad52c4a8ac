#pragma once
// The tween service of a runtime: owns every value tween and advances them once per frame, in
// the after-Update slot, after the routines that resume there (so a tween made by a routine
// moves in the same frame). Tweens advance by scaled frame time unless set to unscaled.
//
// Rules:
//  - A tween reads its start value at its first update (after its delay), so a move starts
//    from wherever the object is then. A tween made during a frame's updates first moves in
//    that frame's tween step; one made by a tween callback first moves in the next frame.
//  - Tweens update in creation order, so of two tweens on one value the newer one wins.
//  - A zero-length tween lands at its end on its first update, completing at once (loops are
//    ignored for it).
//  - A tween whose target object is destroyed is killed, as is one linked to a destroyed
//    object. Killing never fires the completion callback.
//  - Jumps: x and z run linearly from start to end; y runs from start to end y plus a hop of
//    4·power·s·(1−s) per hop (s from 0 to 1 over each hop); the whole path is eased.
//  - Rotations take Euler targets in shortest-path mode: end angles are taken modulo 360 and an
//    axis that would turn more than 180 degrees turns the other way round.
//  - Loops: a restart loop jumps back to the start value; a yoyo loop plays the eased path
//    backwards. An endless tween (-1) never completes; Complete() leaves it running.
//
// Costs: making a tween O(1); a frame O(active tweens); KillAll O(tweens of that target).
// Tween setters and callbacks may make or kill tweens: records live in fixed blocks (they stay put)
// and no iterator into the active list or the target index is held across one.
#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/small_list.h"
#include "engine/base/spare_entries.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

class TweenManager final : public Service {
 public:
  // Runs after routines and delayed calls, before navigation agents.
  static constexpr int kSystemOrder = 0;

  // Registers the per-frame update with `runtime`; made by Runtime::GetService.
  explicit TweenManager(Runtime& runtime);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The current runtime's tween service (created on first use).
  static TweenManager& Get();

  // World position to `end` in `duration` seconds.
  Tween DoMove(Transform* target, const glm::vec3& end, float duration);
  // Local position to `end`.
  Tween DoLocalMove(Transform* target, const glm::vec3& end, float duration);
  // World-space jump to `end` with hop height `power` and `jumps` hops (at least 1).
  Tween DoJump(Transform* target, const glm::vec3& end, float power, int jumps, float duration);
  // Local-space jump.
  Tween DoLocalJump(Transform* target, const glm::vec3& end, float power, int jumps,
                    float duration);
  // World rotation to Euler angles (degrees), shortest path per axis.
  Tween DoRotate(Transform* target, const glm::vec3& endEuler, float duration);
  // Local rotation to Euler angles (degrees), shortest path per axis.
  Tween DoLocalRotate(Transform* target, const glm::vec3& endEuler, float duration);
  // Local scale to `end`.
  Tween DoScale(Transform* target, const glm::vec3& end, float duration);
  // Any float reached through a getter and a setter (a coordinate, a fill, a count). With a
  // `target`, the tween dies with that object and KillAll(target) finds it; the setter must
  // not outlive what it writes to otherwise.
  Tween DoFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                float duration, GameObject* target = nullptr);

  // Kills every tween whose target is `target` (completing them first with `complete`).
  // Returns how many were killed. O(tweens on that target), found through an index.
  int KillAll(const GameObject* target, bool complete = false);
  // Number of live tweens (killed ones excluded). O(active tweens).
  std::size_t ActiveCount() const;

  // Advances every playing tween; called by the frame loop (and benchmarks). Not re-entrant:
  // never call it from a tween's setter or callback. O(active tweens).
  void Update(double scaledDelta, double unscaledDelta);

 private:
  friend class Tween;

  enum class Kind : std::uint8_t { Move, Jump, Rotate, Scale, Float };

  // The first 64 bytes hold what the frame pass reads of a tween in flight (Fly), in one cache
  // line; the rest follows.
  struct alignas(64) Record {
    bool alive = false;
    Kind kind = Kind::Move;
    bool local = false;
    bool unscaled = false;
    // Fly may take it: a playing, started, single-pass move or jump of some length, without
    // delay, link or curve. Set only by the frame pass (from the record as it stands after a full advance);
    // anything that edits a record clears it (Edit, KillRecord, CompleteRecord).
    bool flies = false;
    Ease ease = kDefaultEase;
    int jumps = 1;
    float duration = 0.0f;
    float jumpPower = 0.0f;
    double elapsed = 0.0;
    Ref<Transform> transform;
    glm::vec3 start{0.0f};
    glm::vec3 change{0.0f};
    // 64 bytes so far.
    glm::vec3 end{0.0f};
    std::uint32_t generation = 1;
    bool started = false;
    bool paused = false;
    bool completed = false;
    bool autoKill = true;
    bool linked = false;
    LinkBehaviour linkBehaviour = LinkBehaviour::KillOnDestroy;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    float delay = 0.0f;
    double delayLeft = 0.0;
    ObjectId target;  // the GameObject the tween works on (KillAll); may be null
    ObjectId link;
    std::shared_ptr<const AnimationCurve> curve;
    std::function<float()> getter;
    std::function<void(float)> setter;
    std::function<void()> onComplete;
  };



  // Records in blocks of fixed size: they stay put while callbacks add tweens (like a deque),
  // and finding one is a shift and a mask.
  class RecordStore {
   public:
    Record& operator[](std::size_t i) { return (*blocks_[i >> kShift])[i & kMask]; }
    const Record& operator[](std::size_t i) const { return (*blocks_[i >> kShift])[i & kMask]; }
    std::size_t size() const { return size_; }
    // Appends a default record and returns it. O(1); a new block every 64 records.
    Record& emplace_back() {
      if (size_ == blocks_.size() << kShift) blocks_.push_back(std::make_unique<Block>());
      return (*this)[size_++];
    }
    Record& back() { return (*this)[size_ - 1]; }

   private:
    static constexpr std::size_t kShift = 6;
    static constexpr std::size_t kMask = (std::size_t(1) << kShift) - 1;
    using Block = std::array<Record, std::size_t(1) << kShift>;
    std::vector<std::unique_ptr<Block>> blocks_;
    std::size_t size_ = 0;
  };

  Tween Create(Kind kind, Transform* target, const glm::vec3& end, float duration, bool local);
  // The live record of a handle, or null. Kills (and returns null for) a tween whose target
  // or linked object is gone.
  Record* Find(TweenId id);
  // Find for a change of the record: it leaves the short path until the frame pass has looked
  // at it again.
  Record* Edit(TweenId id) {
    Record* r = Find(id);
    if (r) r->flies = false;
    return r;
  }
  // Whether Fly may take `r` as it stands (what `flies` caches). O(1).
  static bool MayFly(const Record& r);
  bool TargetsAlive(const Record& r) const;
  // The linked object (if any) still allows the tween to run.
  bool LinkAlive(const Record& r) const;
  void KillRecord(Record& r);
  // Advances record `r` (the one at `index`) by `delta` seconds.
  void Advance(std::uint32_t index, Record& r, double delta, const ObjectIdTable& ids);
  // Advances the common tween, a move or jump in flight, on a short path; false (nothing
  // changed) when Advance has to do it.
  bool Fly(Record& r, double delta, const ObjectIdTable& ids);
  void ReadStart(Record& r);
  // Puts a move's or jump's target where progress `eased` has it.
  void MoveTo(const Record& r, float eased, Transform& tf);
  void ApplyProgress(Record& r, float eased);
  // The same with the target's transform already looked up (null for float tweens).
  void ApplyProgress(Record& r, float eased, Transform* tf);
  float Eased(const Record& r, float t) const;
  // The eased progress at the end of the last loop (1, or 0 after an even number of yoyos).
  float FinalProgress(const Record& r) const;
  void CompleteRecord(std::uint32_t index);
  // Frees a dead record that has left the active list: its callbacks, its index entry, its slot.
  void Release(std::uint32_t index);
  void IndexTarget(TweenId id);
  void UnindexTarget(std::uint32_t index);

  Runtime& runtime_;
  Runtime::SystemId system_ = 0;
  RecordStore records_;  // records stay put while callbacks add tweens
  std::vector<std::uint32_t> active_;
  std::vector<std::uint32_t> free_;
  // Tweens by target object (KillAll), in creation order; killed ones leave when released.
  // A good has one or two tweens at a time; goods' flights start and end all the time.
  SpareEntries<std::uint64_t, SmallList<TweenId, 3>, 64> byTarget_;
  std::uint32_t firstGeneration_ = 1;
};

}  // namespace engine
