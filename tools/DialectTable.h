#pragma once
// The adapters' translation tables: one row per word of the old dialect
// (an option, an encoder, an extension, a situation), what the adapter does
// with it, the words of today, and why. Every adapter keeps its knowledge
// in one such table so that a reader finds each rule with its reason.
#include <cstddef>
#include <span>
#include <string_view>

namespace tl {

template <typename Act>
struct DialectRow {
  const char* old;
  Act act;
  const char* now;
  const char* why;
};

template <typename Act>
class DialectTable {
 public:
  template <std::size_t N>
  constexpr explicit DialectTable(const DialectRow<Act> (&rows)[N]) : m_rows(rows, N) {}

  // The row for that word of the old dialect, or nullptr.
  constexpr const DialectRow<Act>* Find(std::string_view old) const {
    for (const DialectRow<Act>& row : m_rows)
      if (old == row.old) return &row;
    return nullptr;
  }

  // The first row with that action, or nullptr.
  constexpr const DialectRow<Act>* Find(Act act) const {
    for (const DialectRow<Act>& row : m_rows)
      if (row.act == act) return &row;
    return nullptr;
  }

  // The row for that word with that action, for a word that has several
  // rules (an encoder with a profile rule and a frame-size rule).
  constexpr const DialectRow<Act>* Find(std::string_view old, Act act) const {
    for (const DialectRow<Act>& row : m_rows)
      if (row.act == act && old == row.old) return &row;
    return nullptr;
  }

  constexpr bool Has(Act act) const { return Find(act) != nullptr; }

  constexpr std::span<const DialectRow<Act>> Rows() const { return m_rows; }

  // For a static_assert beside each table: a rule without its reason is
  // one nobody can judge later.
  constexpr bool EveryRowHasAReason() const {
    for (const DialectRow<Act>& row : m_rows)
      if (row.why == nullptr || row.why[0] == '\0' || row.old == nullptr || row.now == nullptr) return false;
    return true;
  }

 private:
  std::span<const DialectRow<Act>> m_rows;
};

}  // namespace tl
