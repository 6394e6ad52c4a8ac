#pragma once
// SmallPtrList: pointers in the order they were added, the first N stored inside the owner.
// For lists that are nearly always short and read far more often than changed (the watchers
// of a transform): reading a short list touches no memory outside the owner.
#include <array>
#include <cstddef>
#include <vector>

namespace engine {

template <class T, std::size_t N>
class SmallPtrList {
 public:
  // The entries in order. O(1). Invalidated by Add and Remove.
  T* const* begin() const { return heap_.empty() ? near_.data() : heap_.data(); }
  T* const* end() const { return begin() + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Appends `p`. O(1), O(size) when the list first outgrows its N inner places.
  void Add(T* p) {
    if (heap_.empty() && size_ < N) {
      near_[size_++] = p;
      return;
    }
    if (heap_.empty()) heap_.assign(near_.begin(), near_.begin() + std::ptrdiff_t(size_));
    heap_.push_back(p);
    ++size_;
  }

  // Removes every entry equal to `p`, keeping the order of the rest. O(size).
  void Remove(T* p) {
    T** first = heap_.empty() ? near_.data() : heap_.data();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size_; ++i)
      if (first[i] != p) first[kept++] = first[i];
    size_ = kept;
    if (!heap_.empty()) {
      heap_.resize(kept);
      if (kept <= N) {  // back inside: the heap copy is dropped so reads stay near
        for (std::size_t i = 0; i < kept; ++i) near_[i] = heap_[i];
        heap_.clear();
      }
    }
  }

  bool Contains(const T* p) const {
    for (T* q : *this)
      if (q == p) return true;
    return false;
  }

 private:
  std::array<T*, N> near_{};
  std::size_t size_ = 0;
  std::vector<T*> heap_;  // all entries once there were more than N; empty otherwise
};

}  // namespace engine
