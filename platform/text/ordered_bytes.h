#pragma once
// Eight bytes of a text as one number that orders as the bytes do (the first byte highest, each byte
// unsigned), bytes past the text's end taken as 0: sorts of many short texts compare the numbers and go
// back to the texts only where those are alike.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tolvex {

constexpr uint64_t OrderedBytes(std::string_view text, std::size_t from = 0) {
  uint64_t number = 0;
  for (std::size_t i = from; i < from + 8; ++i) {
    number = number << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
  }
  return number;
}

}  // namespace tolvex
