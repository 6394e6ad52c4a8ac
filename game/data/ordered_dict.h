#pragma once
// A dictionary that enumerates in the order entries were added. Table files are read in file
// order and the save model and the debug level list walk the tables in that same order, so a
// hash map alone would lose information the game depends on. A few pairs (up to kScanned) are
// found by scanning their keys, as fast as hashing at that size; past that an index finds them.
// The shipped tables are that small, so reading them builds no index at all.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "game/data/pair_array.h"

namespace game {

// The index under every OrderedDict: open addressing with linear probing over a power-of-two
// table kept at most half full. A slot holds the position of its pair (kEmpty when free) and the
// key's mixed hash, so probing and growing compare hashes without reading the pairs. Pairs are
// never removed one by one, so no slot is ever marked deleted. It knows nothing of the keys, so
// every dictionary type shares one copy of its code (game/data/ordered_dict.cpp).
class OrderedIndex {
 public:
  static constexpr std::uint32_t kEmpty = 0xffffffffu;
  struct Slot {
    std::uint32_t at = kEmpty;
    std::uint32_t hash = 0;
  };

  // True before the first pair made room. O(1).
  bool empty() const { return slots_.empty(); }
  // The slot at `i` (taken modulo the table's size). Needs a non-empty index. O(1).
  const Slot& operator[](std::size_t i) const { return slots_[i & (slots_.size() - 1)]; }
  // Makes room for `pairs` pairs; rebuilds the table when it would be over half full.
  // O(pairs) when it rebuilds, else O(1).
  void Grow(std::size_t pairs) {
    if (pairs * 2 > slots_.size()) Rebuild(pairs);
  }
  // Files the pair at position `at` under `hash`; needs room made by Grow. O(1) on average.
  void Place(std::uint32_t hash, std::uint32_t at);
  // Forgets every pair. O(1).
  void Clear() { slots_.clear(); }

 private:
  void Rebuild(std::size_t pairs);

  std::vector<Slot> slots_;
};

template <class Key, class Value>
class OrderedDict {
 public:
  using value_type = std::pair<Key, Value>;
  using const_iterator = const value_type*;
  using iterator = value_type*;

  // Pairs up to this many are found by scanning their keys, with no index.
  static constexpr std::size_t kScanned = 8;

  // Adds a pair at the end; false (and nothing changed) when the key is already present.
  // Amortised O(1); no allocation while the pairs fit what Reserve made room for.
  bool Add(Key key, Value value) {
    if (Position(key, entries_.size()) != kEmpty) return false;
    entries_.emplace_back(std::move(key), std::move(value));
    Indexed(entries_.size() - 1);
    return true;
  }
  // Appends a default pair for the caller to fill in place (a record read straight into its
  // table, with no copy or move afterwards); Find does not see it until IndexLast. Call
  // IndexLast or DropLast before any other call on the dictionary. Amortised O(1).
  value_type& AppendUnindexed() {
    value_type& pair = entries_.emplace_back();
    pending_ = true;
    return pair;
  }
  // Makes the pair AppendUnindexed added visible under its key; false (and the pair removed)
  // when the key is already present. Amortised O(1).
  bool IndexLast() {
    pending_ = false;
    const std::size_t last = entries_.size() - 1;
    if (Indexing(last + 1)) return IndexLastPastScan(last);
    for (std::size_t at = 0; at < last; ++at)  // a few pairs: the keys before it are compared
      if (entries_[at].first == entries_[last].first) return DropRefused();
    return true;
  }
  // Removes the pair AppendUnindexed added. O(1).
  void DropLast() {
    pending_ = false;
    entries_.pop_back();
  }
  // The value stored under a key, or null. O(1); the pointer lives until the next Add or Clear.
  const Value* Find(const Key& key) const {
    const std::uint32_t at = Position(key, Visible());
    return at == kEmpty ? nullptr : &entries_[at].second;
  }
  Value* Find(const Key& key) {
    const std::uint32_t at = Position(key, Visible());
    return at == kEmpty ? nullptr : &entries_[at].second;
  }
  // True when the key is present. O(1).
  bool Contains(const Key& key) const { return Find(key) != nullptr; }
  // Number of pairs.
  std::size_t size() const { return entries_.size(); }
  // True when there are no pairs.
  bool empty() const { return entries_.empty(); }
  // Removes every pair.
  void Clear() {
    entries_.clear();
    index_.Clear();
    pending_ = false;
  }
  // Prepares room for n pairs (no rehashing while a large table is read). O(n).
  void Reserve(std::size_t n) {
    entries_.reserve(n);
    if (Indexing(entries_.size())) index_.Grow(n);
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
  static constexpr std::uint32_t kEmpty = OrderedIndex::kEmpty;

  static std::uint32_t Mix(const Key& key) {
    // A multiplicative mix: the standard hash of an integer is the integer itself, and table
    // keys come in runs (3010101, 3010102, ...).
    const std::uint64_t h =
        static_cast<std::uint64_t>(std::hash<Key>{}(key)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::uint32_t>(h >> 32);
  }
  // Removes the pair IndexLast refused; false. Out of line: a table with a repeated key fails
  // to read, so this never runs on a good read, and taking a record down is much code.
  [[gnu::noinline, gnu::cold]] bool DropRefused() {
    entries_.pop_back();
    return false;
  }
  // IndexLast for a pair past those scanned. Out of line, so the code a shipped table's read
  // runs (every IndexLast of it scans) stays small.
  [[gnu::noinline]] bool IndexLastPastScan(std::size_t last) {
    if (Position(entries_[last].first, last) != kEmpty) return DropRefused();
    Indexed(last);
    return true;
  }
  // True when `pairs` pairs are past what is scanned, so the index holds them all.
  static bool Indexing(std::size_t pairs) { return pairs > kScanned; }
  // The pairs look-ups see: all but one that AppendUnindexed added and nothing indexed yet.
  std::size_t Visible() const { return entries_.size() - (pending_ ? 1 : 0); }
  // Files the pair at `at`, the last, in the index once there are more pairs than are scanned;
  // the first time, with every pair before it.
  void Indexed(std::size_t at) {
    if (!Indexing(at + 1)) return;
    if (!Indexing(at)) return IndexAll();
    index_.Grow(at + 1);
    index_.Place(Mix(entries_[at].first), static_cast<std::uint32_t>(at));
  }
  // Builds the index of every pair, with room for as many as the pairs have room for. O(pairs).
  [[gnu::noinline]] void IndexAll() {
    index_.Clear();
    index_.Grow(entries_.capacity());
    for (std::size_t at = 0; at < entries_.size(); ++at)
      index_.Place(Mix(entries_[at].first), static_cast<std::uint32_t>(at));
  }
  // The position of the key's pair among the first `pairs` (which are all the indexed pairs),
  // or kEmpty.
  std::uint32_t Position(const Key& key, std::size_t pairs) const {
    if (!Indexing(pairs)) {
      for (std::size_t at = 0; at < pairs; ++at)
        if (entries_[at].first == key) return static_cast<std::uint32_t>(at);
      return kEmpty;
    }
    const std::uint32_t hash = Mix(key);
    for (std::size_t i = hash;; ++i) {
      const OrderedIndex::Slot& slot = index_[i];
      if (slot.at == kEmpty || (slot.hash == hash && entries_[slot.at].first == key))
        return slot.at;
    }
  }

  PairArray<value_type> entries_;
  OrderedIndex index_;    // empty while the pairs are scanned
  bool pending_ = false;  // the last pair was appended and is not indexed yet
};

}  // namespace game
