#pragma once
// A text field of a record: absent, or a (possibly empty) UTF-8 text. An absent text is not the
// same as an empty one: only the latter is written to a table file.
//
// A text read from a table file points into the TextStore its table keeps, so reading costs no
// allocation per text. Every other text owns its characters, and so does every copy or move of
// a text: a text taken out of its table (a record copied or moved elsewhere) never points into
// a store it may outlive. Reads through value_or, *, -> and the comparisons work as they would
// on an optional text.
#include <cstdint>
#include <iosfwd>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/start_up_path.h"

namespace game {

class TableText {
 public:
  // The text seen through ->, as a std::string_view.
  struct Arrow {
    std::string_view text;
    const std::string_view* operator->() const { return &text; }
  };

  // Absent. O(1).
  TableText() noexcept = default;
  TableText(std::nullopt_t) noexcept {}
  // A text owning a copy of the characters. One allocation unless empty.
  TableText(std::string_view text) { Own(text); }
  TableText(const std::string& text) : TableText(std::string_view(text)) {}
  TableText(const char* text) : TableText(std::string_view(text)) {}
  TableText(const std::optional<std::string>& text) {
    if (text) Own(*text);
  }
  // Owns a copy of the other's characters. One allocation unless absent or empty.
  TableText(const TableText& other) {
    if (other) Own(other.view());
  }
  // Takes the other's characters when it owns them, else copies them (one allocation; the
  // move is noexcept so that containers move rather than copy, so running out of memory there
  // ends the program); the other is left absent.
  TableText(TableText&& other) noexcept { Take(other); }
  TableText& operator=(const TableText& other);
  TableText& operator=(TableText&& other) noexcept;
  ~TableText() { Release(); }

  // True when present. O(1).
  bool has_value() const noexcept { return data_ != nullptr; }
  explicit operator bool() const noexcept { return has_value(); }
  // The characters; the text must be present. Valid while the text is unchanged and, for a
  // text read into a table, while the table is. O(1).
  std::string_view operator*() const noexcept { return view(); }
  Arrow operator->() const noexcept { return {view()}; }
  // A copy of the characters, or `fallback` when absent. O(text size).
  std::string value_or(std::string_view fallback) const {
    return std::string(has_value() ? view() : fallback);
  }
  // Makes the text absent. O(1).
  void reset() noexcept {
    Release();
    data_ = nullptr;
    size_ = 0;
  }
  // Points the text at `size` characters at `data` in a table's TextStore, which must outlive
  // every use of this text in place (a copy or move owns its characters). O(1).
  IF_START_UP_PATH void Borrow(const char* data, std::uint32_t size) noexcept {
    Release();
    data_ = size == 0 ? kEmpty : data;
    size_ = size;
  }

  friend bool operator==(const TableText& a, const TableText& b) {
    return a.has_value() == b.has_value() && (!a || a.view() == b.view());
  }
  friend bool operator==(const TableText& a, std::string_view b) { return a && a.view() == b; }
  friend bool operator==(const TableText& a, const std::string& b) {
    return a == std::string_view(b);
  }
  friend bool operator==(const TableText& a, const char* b) { return a == std::string_view(b); }
  friend bool operator==(const TableText& a, std::nullopt_t) { return !a; }

 private:
  static constexpr const char* kEmpty = "";

  std::string_view view() const noexcept { return {data_, size_}; }
  void Own(std::string_view text);
  void Take(TableText& other) noexcept;
  void Release() noexcept {
    if (owned_) ::operator delete(const_cast<char*>(data_));
    owned_ = false;
  }

  const char* data_ = nullptr;  // null when absent
  std::uint32_t size_ = 0;
  bool owned_ = false;  // data_ was allocated for this text alone
};

// Prints the text quoted, or "(absent)": for test failures.
void PrintTo(const TableText& text, std::ostream* out);

}  // namespace game
