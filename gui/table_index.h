#pragma once
// The toolkit's tables are addressed by the numbers callers pass; a number outside a table names no
// record, and the operation given it leaves every table alone.
#include <cstddef>

namespace tolvex {

template <typename Table>
constexpr bool InTable(const Table& table, long number) {
  return number >= 0 && static_cast<std::size_t>(number) < table.size();
}

}  // namespace tolvex
