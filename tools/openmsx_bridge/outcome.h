#pragma once
// A value, or the message that says why there is none.
#include <optional>
#include <string>
#include <utility>

namespace tolvex {

template <typename T>
struct Outcome {
  std::optional<T> value;
  std::string error;

  static Outcome Ok(T v) { return Outcome{std::move(v), {}}; }
  static Outcome Fail(std::string message) { return Outcome{std::nullopt, std::move(message)}; }
  explicit operator bool() const { return value.has_value(); }
};

}  // namespace tolvex
