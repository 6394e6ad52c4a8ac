#pragma once
// Password-based sealing of save text (libsodium): Argon2id key derivation, XChaCha20-Poly1305
// authenticated encryption, base64 text with a version prefix. The derivation's costs (passes
// and memory) are stored in front of the salt, so the costs of new saves can change while every
// save already written still opens; "IFS1:" saves, written before the costs were stored, open
// at the cost they were made with. Keys are cached per (password, salt, costs) for the run; the
// cache keeps a digest of the password, not the password.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace engine {

class SaveCipher {
 public:
  // Seals `plain` with a key from `password` at the writing cost (3 passes over 4 MiB: a few
  // milliseconds on a desktop, tens on a phone, derived once per run); the salt of the last key derived for this password
  // is reused so that repeated saves cost no new derivation. Fails when the library cannot
  // start or the derivation runs out of memory.
  static Result<std::string> Seal(std::string_view plain, std::string_view password);
  // Opens sealed text; fails with the fault (unknown format, bad base64, truncated, wrong
  // password or damaged data). Trailing white space is ignored.
  static Result<std::string> Open(std::string_view stored, std::string_view password);
  // True when the text carries the sealed prefix (any version).
  static bool LooksSealed(std::string_view stored);

  // Number of Argon2id derivations since start or the last reset.
  static std::uint64_t DerivationCount();
  // Forgets the cached keys and zeroes the count.
  static void ResetCache();

  // "IFS2:" base64(passes[4, LE] | memory KiB[4, LE] | salt | nonce | ciphertext+tag)
  static constexpr std::string_view kPrefix = "IFS2:";
  // "IFS1:" base64(salt | nonce | ciphertext+tag), at Argon2id's interactive cost: opened only.
  static constexpr std::string_view kLegacyPrefix = "IFS1:";
  static constexpr std::size_t kCostBytes = 8;
  static constexpr std::size_t kSaltBytes = 16;
  static constexpr std::size_t kNonceBytes = 24;
  static constexpr std::size_t kTagBytes = 16;
  static constexpr std::size_t kKeyBytes = 32;
};

}  // namespace engine
