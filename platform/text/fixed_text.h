#pragma once
// A byte string with a fixed maximum length: assigning a longer text keeps only its first N bytes,
// the way the launcher's records store their texts.
#include <cstddef>
#include <string>
#include <string_view>

namespace tolvex {

template <std::size_t N>
class FixedText {
 public:
  static constexpr std::size_t kCapacity = N;

  FixedText() = default;
  FixedText(std::string_view text) { Assign(text); }  // NOLINT: implicit on purpose, like a string
  FixedText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  const std::string& str() const { return text_; }
  operator std::string_view() const { return text_; }  // NOLINT
  std::size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }
  const char* c_str() const { return text_.c_str(); }
  char operator[](std::size_t i) const { return text_[i]; }

  friend bool operator==(const FixedText& a, std::string_view b) { return a.text_ == b; }
  friend bool operator==(const FixedText& a, const FixedText& b) { return a.text_ == b.text_; }

 private:
  void Assign(std::string_view text) { text_.assign(text.substr(0, N)); }
  std::string text_;
};

}  // namespace tolvex
