#include "engine/assets/save_cipher.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace {

// The header repeats these sizes as plain numbers and does not include the libsodium header. A
// mismatch stops the build here instead of shifting the offsets used below.
static_assert(SaveCipher::kSaltBytes == crypto_pwhash_SALTBYTES);
static_assert(SaveCipher::kNonceBytes == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(SaveCipher::kTagBytes == crypto_aead_xchacha20poly1305_ietf_ABYTES);
static_assert(SaveCipher::kKeyBytes == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);

using Salt = std::array<unsigned char, SaveCipher::kSaltBytes>;
using Key = std::array<unsigned char, SaveCipher::kKeyBytes>;
using Digest = std::array<unsigned char, crypto_generichash_BYTES>;

// What a key costs to derive, as stored in front of the salt of every "IFS2:" save.
struct Costs {
  std::uint32_t ops;
  std::uint32_t memKiB;
  friend bool operator==(const Costs&, const Costs&) = default;
};

// Written saves: 3 passes over 4 MiB. A phone derives that in tens of milliseconds within the
// memory a browser tab gives a page, where the interactive cost (2 passes over 64 MiB) took
// about 90 ms and 64 MiB on a desktop, several times that on a phone, on every start. The
// password is a setting shipped with the game, so a higher cost would buy little against an
// offline guesser; what keeps a copy from being altered is the authenticated seal.
constexpr Costs kWriteCosts{3, 4096};
// Saves sealed before the costs were stored ("IFS1:") used the interactive cost.
constexpr Costs kLegacyCosts{static_cast<std::uint32_t>(crypto_pwhash_OPSLIMIT_INTERACTIVE),
                             static_cast<std::uint32_t>(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024)};
// Stored costs beyond these are refused: a damaged or foreign file must not make the game
// spend seconds or gigabytes opening it.
constexpr std::uint32_t kMaxOps = 4;
constexpr std::uint32_t kMaxMemKiB = crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024;

bool CostsAllowed(const Costs& c) {
  return c.ops >= crypto_pwhash_OPSLIMIT_MIN && c.ops <= kMaxOps &&
         std::size_t(c.memKiB) * 1024 >= crypto_pwhash_MEMLIMIT_MIN && c.memKiB <= kMaxMemKiB;
}

void PutCosts(const Costs& c, unsigned char* out) {
  for (int i = 0; i < 4; ++i) {
    out[i] = static_cast<unsigned char>(c.ops >> (8 * i));
    out[4 + i] = static_cast<unsigned char>(c.memKiB >> (8 * i));
  }
}

Costs GetCosts(const unsigned char* in) {
  Costs c{0, 0};
  for (int i = 0; i < 4; ++i) {
    c.ops |= std::uint32_t(in[i]) << (8 * i);
    c.memKiB |= std::uint32_t(in[4 + i]) << (8 * i);
  }
  return c;
}

struct CachedKey {
  Digest password;
  Salt salt;
  Costs costs;
  Key key;
};

// The mutex guards both the list and the counter. The order of the list matters, since WriterSalt
// searches it from the end.
struct Cache {
  std::mutex mutex;
  std::vector<CachedKey> keys;  // most recently derived last
  std::uint64_t derivations = 0;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

Status StartLibrary() {
  static const bool started = sodium_init() >= 0;
  if (!started) return Fail("the crypto library failed to start");
  return Ok();
}

// A fixed-size digest without a key, used to compare cache entries; the encryption key itself is
// derived from the password.
Digest DigestOf(std::string_view password) {
  Digest digest{};
  crypto_generichash(digest.data(), digest.size(),
                     reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                     nullptr, 0);
  return digest;
}

// Looks the key up, deriving and caching it when this (password, salt, costs) is new. Caller
// holds the cache lock.
Result<Key> KeyFor(Cache& cache, std::string_view password, const Salt& salt,
                   const Costs& costs) {
  Digest digest = DigestOf(password);
  for (const auto& entry : cache.keys)
    if (entry.password == digest && entry.salt == salt && entry.costs == costs) return entry.key;
  CachedKey entry{digest, salt, costs, {}};
  ++cache.derivations;
  if (crypto_pwhash(entry.key.data(), entry.key.size(), password.data(), password.size(),
                    salt.data(), costs.ops, std::size_t(costs.memKiB) * 1024,
                    crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return Fail("key derivation failed (out of memory)");
  }
  cache.keys.push_back(entry);
  sodium_memzero(entry.key.data(), entry.key.size());
  return cache.keys.back().key;
}

// The salt of the last key derived for this password at the writing cost, so repeated saves
// derive nothing; a fresh one otherwise.
Salt WriterSalt(const Cache& cache, std::string_view password) {
  Digest digest = DigestOf(password);
  for (auto it = cache.keys.rbegin(); it != cache.keys.rend(); ++it)
    if (it->password == digest && it->costs == kWriteCosts) return it->salt;
  Salt salt{};
  randombytes_buf(salt.data(), salt.size());
  return salt;
}

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

std::string ToBase64(const std::vector<unsigned char>& bytes) {
  // The length macro counts a terminating NUL: 3 bytes need 4 characters and report 5, and the
  // resize below drops the extra one.
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

std::optional<std::vector<unsigned char>> FromBase64(std::string_view text) {
  // An upper bound on the decoded size: 8 characters reserve 9 bytes and decode to at most 6. The
  // added 3 covers a length that is not a multiple of 4.
  std::vector<unsigned char> out(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  // With no ignore list and no end pointer, a stray character anywhere makes decoding fail. This
  // is why Open trims trailing white space first.
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0)
    return std::nullopt;
  out.resize(length);
  return out;
}

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() &&
         (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

}  // namespace

// Recognises the shape of the prefix, not whether the text can be opened. "IFS2:" passes, which
// lets Open report an unsupported version instead of an unknown format. The colon may sit at index
// 7 at the latest.
bool SaveCipher::LooksSealed(std::string_view stored) {
  return stored.size() >= 4 && stored.substr(0, 3) == "IFS" &&
         stored.find(':') != std::string_view::npos && stored.find(':') < 8;
}

Result<std::string> SaveCipher::Seal(std::string_view plain, std::string_view password) {
  if (Status started = StartLibrary(); !started) return Fail(started.error());
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  Salt salt = WriterSalt(cache, password);
  Result<Key> key = KeyFor(cache, password, salt, kWriteCosts);
  if (!key) return Fail(key.error());

  std::vector<unsigned char> sealed(kCostBytes + kSaltBytes + kNonceBytes + plain.size() +
                                    kTagBytes);
  PutCosts(kWriteCosts, sealed.data());
  std::copy(salt.begin(), salt.end(), sealed.begin() + kCostBytes);
  unsigned char* nonce = sealed.data() + kCostBytes + kSaltBytes;
  randombytes_buf(nonce, kNonceBytes);
  // The prefix and the costs are authenticated too, so a copy cannot be passed off as another
  // version or made to derive its key differently.
  std::string associated = std::string(kPrefix);
  associated.append(reinterpret_cast<const char*>(sealed.data()), kCostBytes);
  unsigned long long cipherLength = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonceBytes, &cipherLength, Bytes(plain),
                                             plain.size(), Bytes(associated), associated.size(),
                                             nullptr, nonce, key->data());
  sodium_memzero(key->data(), key->size());
  sealed.resize(kCostBytes + kSaltBytes + kNonceBytes + cipherLength);
  return std::string(kPrefix) + ToBase64(sealed);
}

Result<std::string> SaveCipher::Open(std::string_view stored, std::string_view password) {
  if (Status started = StartLibrary(); !started) return Fail(started.error());
  stored = TrimEnd(stored);
  // "IFS1:" holds no costs: salt, nonce and seal, keyed at the interactive cost.
  const bool legacy = stored.substr(0, kLegacyPrefix.size()) == kLegacyPrefix;
  if (!legacy && stored.substr(0, kPrefix.size()) != kPrefix) {
    return Fail(LooksSealed(stored) ? "sealed with an unsupported format version"
                                    : "not a sealed save (unknown format)");
  }
  const std::string_view prefix = legacy ? kLegacyPrefix : kPrefix;
  auto bytes = FromBase64(stored.substr(prefix.size()));
  if (!bytes) return Fail("damaged encoding (not valid base64)");
  const std::size_t costBytes = legacy ? 0 : kCostBytes;
  if (bytes->size() < costBytes + kSaltBytes + kNonceBytes + kTagBytes)
    return Fail("truncated (too short to hold a sealed save)");
  const Costs costs = legacy ? kLegacyCosts : GetCosts(bytes->data());
  if (!CostsAllowed(costs)) return Fail("sealed with key costs out of range");
  std::string associated(prefix);
  associated.append(reinterpret_cast<const char*>(bytes->data()), costBytes);
  Salt salt{};
  std::copy_n(bytes->begin() + std::ptrdiff_t(costBytes), kSaltBytes, salt.begin());
  const unsigned char* nonce = bytes->data() + costBytes + kSaltBytes;
  const unsigned char* cipher = nonce + kNonceBytes;
  std::size_t cipherLength = bytes->size() - costBytes - kSaltBytes - kNonceBytes;

  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  Result<Key> key = KeyFor(cache, password, salt, costs);
  if (!key) return Fail(key.error());
  std::string plain(cipherLength - kTagBytes, '\0');
  unsigned long long plainLength = 0;
  int failed = crypto_aead_xchacha20poly1305_ietf_decrypt(
      reinterpret_cast<unsigned char*>(plain.data()), &plainLength, nullptr, cipher, cipherLength,
      Bytes(associated), associated.size(), nonce, key->data());
  sodium_memzero(key->data(), key->size());
  if (failed != 0) return Fail("authentication failed (wrong password or damaged data)");
  plain.resize(plainLength);
  return plain;
}

std::uint64_t SaveCipher::DerivationCount() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  return cache.derivations;
}

void SaveCipher::ResetCache() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  // Wiped first, because clearing a vector does not erase its memory. Saves sealed earlier still
  // open afterwards, since they carry their own salt, at the cost of a new derivation.
  for (auto& entry : cache.keys) sodium_memzero(entry.key.data(), entry.key.size());
  cache.keys.clear();
  cache.derivations = 0;
}

}  // namespace engine
