#pragma once
// The characters of the texts read into one table, kept in one block per read instead of one
// allocation per text: a table read from a file keeps a copy of the file's bytes here, and its
// texts point into that copy, so reading costs no allocation or copy per text. Blocks are only
// ever added, never moved or freed before the store goes, so a text kept here stays where it
// is for the store's whole life.
//
// A store is storage, not part of a table's value: a copy starts empty (copied texts own their
// characters, see TableText), and two stores always compare equal.
#include <cstddef>
#include <string_view>

#include "engine/base/start_up_path.h"

namespace game {

class TextStore {
 public:
  TextStore() = default;
  // A copy starts empty: the texts of a copied table own their characters. O(1).
  TextStore(const TextStore&) noexcept {}
  // Takes the other's blocks; the other is left empty. O(1).
  TextStore(TextStore&& other) noexcept : head_(other.head_) { other.head_ = nullptr; }
  // Keeps this store's blocks: texts of the records being assigned over may still point into
  // them until those records are gone. O(1).
  TextStore& operator=(const TextStore&) noexcept { return *this; }
  // Adds the other's blocks to this store's (both sets stay until this store goes). O(blocks).
  TextStore& operator=(TextStore&& other) noexcept;
  // Frees every block. O(blocks); inline, so a moved-from store (a table's on its way to
  // where it is kept) costs no call.
  ~TextStore() {
    if (head_) FreeBlocks();
  }

  // A copy of `bytes` in a block of its own, valid until the store is destroyed; null when
  // `bytes` is empty. One allocation; O(bytes).
  IF_START_UP_PATH const char* Keep(std::string_view bytes);

  // Storage is no part of a table's value.
  friend bool operator==(const TextStore&, const TextStore&) { return true; }

 private:
  void Append(char* chain);
  void FreeBlocks() noexcept;

  // Each block starts with the pointer to the block made before it; head_ is the newest.
  char* head_ = nullptr;
};

}  // namespace game
