/*
 * Hashes the whole block in one pass with Nettle and spells the digest as text.
 */
#include "launcher/sha1.h"

#include <nettle/sha1.h>

#include <array>
#include <cstdint>

namespace tolvex {

std::string Sha1Hex(std::string_view bytes) {
  sha1_ctx context;
  sha1_init(&context);
  sha1_update(&context, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
  std::array<uint8_t, SHA1_DIGEST_SIZE> digest{};
  sha1_digest(&context, digest.size(), digest.data());
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * digest.size());
  for (const uint8_t byte : digest) {
    // High half first: 0x3A gives "3a", and 0x05 keeps its leading zero as "05".
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
  }
  return hex;
}

}  // namespace tolvex
