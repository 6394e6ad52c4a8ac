#pragma once
// SpareEntries: a hash map whose emptied entries are kept for reuse, storage and all. For maps
// whose keys come and go every frame (the grid cells a good in flight crosses, the goods
// whose tweens start and end): making and freeing a table entry each time costs more than the
// work the entry is for. At most N entries are kept; the map itself is public.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <class Key, class Value, std::size_t N>
class SpareEntries {
 public:
  using Map = std::unordered_map<Key, Value>;

  // The entry for `key`, made (from a kept one when there is one) when missing. O(1) on average.
  // A kept entry's value is as it was left: callers drop entries only once they are empty.
  Value& At(const Key& key) {
    auto it = map.find(key);
    if (it != map.end()) return it->second;
    if (spare_.empty()) return map[key];
    typename Map::node_type node = std::move(spare_.back());
    spare_.pop_back();
    node.key() = key;
    return map.insert(std::move(node)).position->second;
  }
  // Takes an emptied entry out of the map, keeping it for a later At. O(1) on average.
  void Drop(typename Map::iterator entry) {
    if (spare_.size() < N)
      spare_.push_back(map.extract(entry));
    else
      map.erase(entry);
  }

  Map map;

 private:
  std::vector<typename Map::node_type> spare_;
};

}  // namespace engine
