#pragma once
// A plain lazily created object that lives for the whole process (the save services, the
// console). Creation happens at most once even when several threads ask at the same moment.
#include <atomic>
#include <mutex>

namespace BV {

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
      // Never deleted: the instance must outlive every static that may still use it at exit.
      existing = new T();
      _instance.store(existing, std::memory_order_release);
    }
    return *existing;
  }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  static inline std::atomic<T*> _instance{nullptr};
  static inline std::mutex _lock;
};

}  // namespace BV
