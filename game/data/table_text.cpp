#include "game/data/table_text.h"

#include <cstring>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>

namespace game {

TableText& TableText::operator=(const TableText& other) {
  if (this != &other) {
    TableText copy(other);  // copied first: `other` may live in what this text is part of
    *this = std::move(copy);
  }
  return *this;
}

TableText& TableText::operator=(TableText&& other) noexcept {
  if (this != &other) {
    Release();
    Take(other);
  }
  return *this;
}

void TableText::Own(std::string_view text) {
  if (text.size() > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("table text longer than 4 GB");
  if (text.empty()) {
    data_ = kEmpty;
  } else {
    char* own = static_cast<char*>(::operator new(text.size()));
    std::memcpy(own, text.data(), text.size());
    data_ = own;
    owned_ = true;
  }
  size_ = static_cast<std::uint32_t>(text.size());
}

// Expects this text to hold nothing of its own. A text that points into a store is copied:
// where it goes may outlive the store.
void TableText::Take(TableText& other) noexcept {
  if (other.owned_ || other.size_ == 0) {
    data_ = other.data_;
    size_ = other.size_;
    owned_ = other.owned_;
  } else {
    data_ = nullptr;
    Own(other.view());
  }
  other.data_ = nullptr;
  other.size_ = 0;
  other.owned_ = false;
}

void PrintTo(const TableText& text, std::ostream* out) {
  if (text) {
    *out << '"' << *text << '"';
  } else {
    *out << "(absent)";
  }
}

}  // namespace game
