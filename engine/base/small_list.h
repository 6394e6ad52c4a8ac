#pragma once
// SmallList: plain values in the order they were added, the first N stored inside the owner.
// For lists that are nearly always short (the watchers of a transform, the tweens of one
// target, the objects one activation switches): a short list costs no allocation, and reading
// it touches no memory outside the owner. T must be trivially copyable.
#include <array>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace engine {

template <class T, std::size_t N>
class SmallList {
  static_assert(std::is_trivially_copyable_v<T>, "SmallList holds plain values");

 public:
  // The entries in order. O(1). Invalidated by anything that adds or removes.
  T* data() { return heap_.empty() ? near_.data() : heap_.data(); }
  const T* data() const { return heap_.empty() ? near_.data() : heap_.data(); }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Appends `v`. O(1), O(size) when the list first outgrows its N inner places.
  void Add(const T& v) {
    if (heap_.empty() && size_ < N) {
      near_[size_++] = v;
      return;
    }
    if (heap_.empty()) heap_.assign(near_.begin(), near_.begin() + std::ptrdiff_t(size_));
    heap_.push_back(v);
    ++size_;
  }

  // Removes every entry for which `drop(entry)` is true, keeping the order of the rest. O(size).
  template <class Pred>
  void RemoveIf(Pred drop) {
    T* first = data();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size_; ++i)
      if (!drop(first[i])) first[kept++] = first[i];
    size_ = kept;
    if (!heap_.empty()) {
      heap_.resize(kept);
      if (kept <= N) {  // back inside: the heap copy is dropped so reads stay near
        for (std::size_t i = 0; i < kept; ++i) near_[i] = heap_[i];
        heap_.clear();
      }
    }
  }
  // Removes every entry equal to `v`, keeping the order of the rest. O(size).
  void Remove(const T& v) {
    RemoveIf([&](const T& e) { return e == v; });
  }
  // Removes everything; a list that had spilled keeps its heap storage for later. O(1).
  void Clear() {
    size_ = 0;
    heap_.clear();
  }

  bool Contains(const T& v) const {
    for (const T& e : *this)
      if (e == v) return true;
    return false;
  }

 private:
  std::array<T, N> near_{};
  std::size_t size_ = 0;
  std::vector<T> heap_;  // all entries once there were more than N; empty otherwise
};

}  // namespace engine
