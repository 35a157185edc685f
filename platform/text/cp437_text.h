#pragma once
// Text between the desktop's UTF-8 and code page 437, the PC's own character set, in which a DOS program
// reads what is typed and in which its font draws bytes 128 to 255.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvex {

// The code point of the UTF-8 sequence at `at`, moving `at` past it. A malformed, cut-off, overlong or
// surrogate sequence, or one beyond U+10FFFF, gives nothing and `at` moves on by one byte.
std::optional<uint32_t> DecodeUtf8(std::string_view text, std::size_t& at);

// The code page 437 byte of a code point: ASCII (controls included) as itself, the 128 characters of the
// upper half by the table, nothing for a character the code page lacks.
std::optional<uint8_t> Cp437ByteFor(uint32_t code_point);

// The character a byte of the upper half (128-255) stands for; below 128 the byte is ASCII.
uint32_t CodePointOfCp437(uint8_t byte);

// UTF-8 text as code page 437 bytes: characters the code page lacks and malformed sequences are left out.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace tolvex
