#pragma once
// MD5 digest of a byte stream (file fingerprints, not security).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace BV {

class Md5 {
 public:
  Md5();
  // Adds bytes to the digest. O(size).
  void Update(const void* data, std::size_t size);
  // The digest of everything added; the object must not be updated afterwards.
  std::array<std::uint8_t, 16> Finish();
  // The digest as 32 upper-case hexadecimal digits.
  std::string FinishHex();

 private:
  void Block(const std::uint8_t* block);

  std::array<std::uint32_t, 4> state_;
  std::array<std::uint8_t, 64> buffer_{};
  std::uint64_t length_ = 0;
};

}  // namespace BV
