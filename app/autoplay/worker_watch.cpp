/*
 * Reports a hired worker that stays put with unchanged goods although there is work for it. Check
 * is meant to be fed frame after frame: it carries each worker's standing record over from the
 * call before and measures the time in frame numbers. JobOpenFor decides whether there is work,
 * looking at outputs for empty hands and at inputs for full ones. A report does not reset the
 * record, so a worker that goes on standing is reported again.
 */
#include "app/autoplay/worker_watch.h"

#include <glm/geometric.hpp>
#include <string>

namespace app::autoplay {
namespace {

// How far a worker must move to count as moving (a standing agent shifts by less).
constexpr float kMoved = 0.05f;

bool Fetchable(const MachineFacts& m, const CarrierFacts& c) {
  if (m.kind == MachineKind::Truck || m.outputGoods <= 0) return false;
  // A claim closes the output to other workers only: if this worker's job takes from the machine
  // of that name, the claim counts as its own.
  return !m.outputClaimed || c.takeFrom == m.name;
}

bool Deliverable(const MachineFacts& m, const CarrierFacts& c) {
  const bool wanted = (m.kind == MachineKind::Package && c.parts > 0) ||
                      (m.kind == MachineKind::Truck && c.boxes > 0);
  if (!wanted || m.inputCount >= m.maxInput) return false;
  return !m.inputClaimed || c.putInto == m.name;
}

std::string Where(const glm::vec3& p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.z) + ")";
}

}  // namespace

bool JobOpenFor(const CarrierFacts& c, const WorldFacts& f) {
  const bool empty = c.parts + c.boxes == 0;
  for (const MachineFacts& m : f.machines)
    if (empty ? Fetchable(m, c) : Deliverable(m, c)) return true;
  return false;
}

std::optional<Broken> WorkerWatch::Check(const WorldFacts& f) {
  std::unordered_map<std::uint64_t, Still> now;
  std::optional<Broken> broken;
  for (const CarrierFacts& c : f.carriers) {
    if (!c.worker) continue;
    const int goods = c.parts + c.boxes;
    // The clock runs only while the worker stands as it stood and some job is open for it.
    Still s{c.position, goods, f.frame};
    // The old record is kept whole, with the spot where the standing began, so slow drift adds up
    // and restarts the clock once it exceeds kMoved. A change of goods or a single frame with no
    // open job restarts it too.
    if (auto it = still_.find(c.id); it != still_.end() &&
                                     glm::distance(it->second.at, c.position) <= kMoved &&
                                     it->second.goods == goods && JobOpenFor(c, f))
      s = it->second;
    now.emplace(c.id, s);
    // For a worker standing since frame 100, frame 700 makes 600 and still passes; frame 701 is
    // reported. The loop goes on after a find, because each worker's record must reach the new
    // map.
    if (!broken && f.frame - s.since > kLongestStillFrames)
      broken = Broken{f.frame, "worker",
                      c.name + " has stood at " + Where(c.position) + " with " +
                          std::to_string(goods) + " goods since frame " + std::to_string(s.since) +
                          " while a job is open (takes from '" + c.takeFrom + "', puts into '" +
                          c.putInto + "')"};
  }
  // Replacing the map also drops workers that are no longer in the facts.
  still_ = std::move(now);
  return broken;
}

}  // namespace app::autoplay
