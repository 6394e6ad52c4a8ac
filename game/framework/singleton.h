#pragma once
// A plain lazily created object that lives for the whole process (the save services, the
// console). Creation happens at most once even when several threads ask at the same moment.
// ResetSingletons forgets every one of them at once, for a new run in the same process.
#include <atomic>
#include <mutex>
#include <vector>

namespace BV {

namespace detail {

// What ResetSingletons deletes: one entry per plain singleton made since the last reset.
struct SingletonList {
  std::mutex lock;
  std::vector<void (*)()> deleters;
};
inline SingletonList& Singletons() {
  static SingletonList list;
  return list;
}

}  // namespace detail

// Deletes every plain singleton made so far, so the next Instance() of each makes a fresh one:
// a new run in the same process (each test case) starts as the first did. No reference to an
// instance may be kept across it. Main thread, while no other thread uses a singleton.
// O(singletons).
inline void ResetSingletons() {
  std::vector<void (*)()> deleters;
  {
    std::lock_guard<std::mutex> guard(detail::Singletons().lock);
    deleters.swap(detail::Singletons().deleters);
  }
  for (auto deleter : deleters) deleter();
}

template <class T>
class Singleton {
 public:
  // The one instance, created with T's parameterless constructor on first call. The fast path
  // is one atomic load; only the first callers take the creation lock. Any thread.
  static T& Instance() {
    T* existing = _instance.load(std::memory_order_acquire);
    if (existing) return *existing;
    std::lock_guard<std::mutex> guard(_lock);
    existing = _instance.load(std::memory_order_relaxed);
    if (!existing) {
      // Only ResetSingletons deletes it: the instance must outlive every static that may
      // still use it at exit.
      existing = new T();
      _instance.store(existing, std::memory_order_release);
      std::lock_guard<std::mutex> listed(detail::Singletons().lock);
      detail::Singletons().deleters.push_back(&Forget);
    }
    return *existing;
  }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  static void Forget() {
    std::lock_guard<std::mutex> guard(_lock);
    delete _instance.exchange(nullptr, std::memory_order_acq_rel);
  }

  static inline std::atomic<T*> _instance{nullptr};
  static inline std::mutex _lock;
};

}  // namespace BV
