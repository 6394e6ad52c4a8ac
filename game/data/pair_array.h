#pragma once
// The pairs of an OrderedDict, in one block in insertion order: a minimal vector. Its first
// allocation, the one a table read makes after counting the entries, is a call every pair type
// shares, so reading a table at start-up runs little code of the table's own type (std::vector's
// reserve is a copy per type, with its moving of elements inline).
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace game {
namespace pair_array {
// Room for `count` objects of `size` bytes; throws std::bad_array_new_length when that does not
// fit a size_t. One allocation.
void* Allocate(std::size_t count, std::size_t size);
// Frees what Allocate(count, size) returned (nothing for null). O(1).
void Free(void* block, std::size_t count, std::size_t size) noexcept;
}  // namespace pair_array

template <class T>
class PairArray {
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "operator new aligns the block");

 public:
  PairArray() noexcept = default;
  // Copies every element. O(n).
  PairArray(const PairArray& other) : PairArray() {
    reserve(other.size_);
    for (const T& element : other) emplace_back(element);
  }
  // Takes the other's block; the other is left empty. O(1).
  PairArray(PairArray&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  PairArray& operator=(const PairArray& other) {
    if (this != &other) {
      PairArray copy(other);
      Swap(copy);
    }
    return *this;
  }
  PairArray& operator=(PairArray&& other) noexcept {
    if (this != &other) {
      PairArray gone(std::move(*this));
      Swap(other);
    }
    return *this;
  }
  ~PairArray() {
    clear();
    if (data_) pair_array::Free(data_, capacity_, sizeof(T));
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return capacity_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }

  // Makes room for `n` elements. One allocation when there is less room; the elements move
  // to the new block (pointers to them go stale). O(n) then, else O(1).
  void reserve(std::size_t n) {
    if (n > capacity_) Grow(n);
  }
  // Builds an element at the end from `args`, which must not refer into this array (growing
  // moves the elements first). Amortised O(1).
  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (size_ == capacity_) Grow(capacity_ == 0 ? 4 : capacity_ * 2);
    T* element = ::new (static_cast<void*>(data_ + size_)) T(std::forward<Args>(args)...);
    ++size_;
    return *element;
  }
  // Destroys the last element. O(1).
  void pop_back() { data_[--size_].~T(); }
  // Destroys every element, keeping the room. O(n).
  void clear() {
    while (size_ > 0) pop_back();
  }

  friend bool operator==(const PairArray& a, const PairArray& b) {
    if (a.size_ != b.size_) return false;
    for (std::size_t i = 0; i < a.size_; ++i)
      if (!(a.data_[i] == b.data_[i])) return false;
    return true;
  }

 private:
  void Swap(PairArray& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }
  // A block for `n` elements; with none to move, only the shared allocation runs.
  void Grow(std::size_t n) {
    if (size_ != 0) return MoveTo(n);
    void* fresh = pair_array::Allocate(n, sizeof(T));
    if (data_) pair_array::Free(data_, capacity_, sizeof(T));  // a first block frees nothing
    data_ = static_cast<T*>(fresh);
    capacity_ = n;
  }
  // Moves the elements to a block for `n` (copies them when a move could throw, so a failure
  // leaves the array as it was).
  [[gnu::noinline]] void MoveTo(std::size_t n) {
    T* fresh = static_cast<T*>(pair_array::Allocate(n, sizeof(T)));
    std::size_t built = 0;
    try {
      for (; built < size_; ++built)
        ::new (static_cast<void*>(fresh + built)) T(std::move_if_noexcept(data_[built]));
    } catch (...) {
      while (built > 0) fresh[--built].~T();
      pair_array::Free(fresh, n, sizeof(T));
      throw;
    }
    for (std::size_t i = size_; i > 0;) data_[--i].~T();
    pair_array::Free(data_, capacity_, sizeof(T));
    data_ = fresh;
    capacity_ = n;
  }

  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace game
