// Feeds bytes to the save loader: unsealing, JSON parsing and reading the player's record.
// The first byte picks the stage the rest is aimed at, so that the fuzzer reaches the parser
// and the record reader behind the authentication check, and the key is derived only once
// (every sealed text here uses the salt of that one key).
#include <sodium.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/save_cipher.h"
#include "engine/assets/save_json.h"
#include "engine/assets/save_package.h"
#include "game/save/obj_player.h"

namespace {

struct Fixture {
  engine::SaveSettings settings;
  std::string header;  // raw cost and salt bytes of the one derived key

  Fixture() {
    settings.logErrors = false;
    auto sealed = engine::SaveCipher::Seal("{}", settings.password);
    std::string bytes(engine::SaveCipher::kCostBytes + engine::SaveCipher::kSaltBytes + 64, '\0');
    std::size_t length = 0;
    std::string_view body = std::string_view(*sealed).substr(engine::SaveCipher::kPrefix.size());
    sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), body.data(),
                      body.size(), nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL);
    header = bytes.substr(0, engine::SaveCipher::kCostBytes + engine::SaveCipher::kSaltBytes);
  }
};

std::string Base64(std::string_view bytes) {
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);
  return out;
}

void ReadRecord(const engine::Result<nlohmann::ordered_json>& tree) {
  if (!tree) return;
  auto player = engine::FromSaveJson<game::ObjPlayer>(*tree);
  // A record that reads must write back to a tree that reads the same way.
  if (player) {
    auto again = engine::FromSaveJson<game::ObjPlayer>(engine::ToSaveJson(*player));
    if (!again || engine::ToSaveJson(*again) != engine::ToSaveJson(*player)) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Fixture fixture;
  if (size == 0) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0: {  // nonce + ciphertext + tag under the known costs and salt: the unsealing checks
      std::string stored =
          std::string(engine::SaveCipher::kPrefix) + Base64(fixture.header + std::string(rest));
      ReadRecord(engine::SavePackage::Decode(stored, fixture.settings));
      break;
    }
    case 1: {  // the stored text itself, unless it would name a salt (and costs) of its own
      if (rest.substr(0, engine::SaveCipher::kPrefix.size()) == engine::SaveCipher::kPrefix ||
          rest.substr(0, engine::SaveCipher::kLegacyPrefix.size()) == engine::SaveCipher::kLegacyPrefix)
        break;
      ReadRecord(engine::SavePackage::Decode(rest, fixture.settings));
      break;
    }
    case 2: {  // a genuine seal around arbitrary text: parser and reader behind the check
      auto sealed = engine::SaveCipher::Seal(rest, fixture.settings.password);
      if (sealed) ReadRecord(engine::SavePackage::Decode(*sealed, fixture.settings));
      break;
    }
    default:  // the JSON text directly
      ReadRecord(engine::SaveJson::Parse(rest));
      break;
  }
  return 0;
}
