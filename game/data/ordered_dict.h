#pragma once
// A dictionary that enumerates in the order entries were added. Table files are read in file
// order and the save model and the debug level list walk the tables in that same order, so a
// hash map alone would lose information the game depends on.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

template <class Key, class Value>
class OrderedDict {
 public:
  using value_type = std::pair<Key, Value>;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  using iterator = typename std::vector<value_type>::iterator;

  // Adds a pair at the end; false (and nothing changed) when the key is already present.
  // Amortised O(1).
  bool Add(Key key, Value value) {
    auto [slot, inserted] = index_.try_emplace(key, entries_.size());
    if (!inserted) return false;
    entries_.emplace_back(std::move(key), std::move(value));
    return true;
  }
  // The value stored under a key, or null. O(1); the pointer lives until the next Add or Clear.
  const Value* Find(const Key& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  Value* Find(const Key& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  // True when the key is present. O(1).
  bool Contains(const Key& key) const { return index_.count(key) != 0; }
  // Number of pairs.
  std::size_t size() const { return entries_.size(); }
  // True when there are no pairs.
  bool empty() const { return entries_.empty(); }
  // Removes every pair.
  void Clear() {
    entries_.clear();
    index_.clear();
  }
  // Prepares room for n pairs (avoids rehashing while a large table is read).
  void Reserve(std::size_t n) {
    entries_.reserve(n);
    index_.reserve(n);
  }
  // Pairs in insertion order; values may be changed in place, keys must not be.
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  // Same pairs in the same order.
  friend bool operator==(const OrderedDict& a, const OrderedDict& b) {
    return a.entries_ == b.entries_;
  }

 private:
  std::vector<value_type> entries_;
  std::unordered_map<Key, std::size_t> index_;
};

}  // namespace game
