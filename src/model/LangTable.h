#pragma once
// The caption table: 66 numbered texts, one per caption role, rows 1 to 66.

#include <array>
#include <string>

#include "model/CaptionRows.h"

namespace driftleaf {

class LangTable {
 public:
  static constexpr int Rows = 66;

  LangTable();  // the built-in English texts

  // Row n, 1 <= n <= Rows.
  const std::string& operator[](int n) const { return rows_.at(static_cast<std::size_t>(n)); }
  void set(int n, std::string text) { rows_.at(static_cast<std::size_t>(n)) = std::move(text); }

 private:
  std::array<std::string, Rows + 1> rows_;  // index 0 unused
};

}  // namespace driftleaf
