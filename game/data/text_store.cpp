#include "game/data/text_store.h"

#include <cstring>
#include <new>
#include <utility>

namespace game {
namespace {

// The block made before `block`, or null.
char* Previous(char* block) {
  char* previous = nullptr;
  std::memcpy(&previous, block, sizeof previous);
  return previous;
}

void SetPrevious(char* block, char* previous) {
  std::memcpy(block, &previous, sizeof previous);
}

}  // namespace

TextStore& TextStore::operator=(TextStore&& other) noexcept {
  if (this != &other && other.head_) Append(std::exchange(other.head_, nullptr));
  return *this;
}

void TextStore::FreeBlocks() noexcept {
  for (char* block = head_; block;) {
    char* previous = Previous(block);
    ::operator delete(block);
    block = previous;
  }
}

// Puts the chain of blocks `chain` (newest first) in front of this store's blocks.
void TextStore::Append(char* chain) {
  char* oldest = chain;
  while (char* previous = Previous(oldest)) oldest = previous;
  SetPrevious(oldest, head_);
  head_ = chain;
}

IF_START_UP_PATH const char* TextStore::Keep(std::string_view bytes) {
  if (bytes.empty()) return nullptr;
  // Plain operator new, not new[]: the loading of any file has bound that one already, so a
  // fresh process's first read costs no symbol look-up.
  char* block = static_cast<char*>(::operator new(sizeof(char*) + bytes.size()));
  SetPrevious(block, head_);
  head_ = block;
  char* kept = block + sizeof(char*);
  std::memcpy(kept, bytes.data(), bytes.size());
  return kept;
}

}  // namespace game
