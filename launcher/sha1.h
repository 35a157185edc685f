#pragma once
// SHA-1 of a block of bytes, the hash the MSX software database names its dumps by.
#include <string>
#include <string_view>

namespace tolvex {

// Forty lower-case hexadecimal digits.
std::string Sha1Hex(std::string_view bytes);

}  // namespace tolvex
