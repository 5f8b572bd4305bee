/*
 * Sums damage by source and category, both kept in the order first added. Merge goes through Add,
 * and index_ holds each source's position in sources_, so reordering or erasing sources means
 * updating index_ too.
 */
#include "generic/damage_ledger.h"

namespace riposte {

void DamageLedger::Add(std::string_view source, std::string_view category, float amount) {
  auto [it, inserted] = index_.try_emplace(std::string(source), sources_.size());
  if (inserted) sources_.push_back(Source{std::string(source), {}});
  std::vector<Category>& categories = sources_[it->second].categories;
  for (Category& c : categories) {
    if (c.name == category) {
      c.sum = c.sum + amount;
      return;
    }
  }
  // Adding to 0.0f turns a first amount of -0.0f into +0.0f.
  categories.push_back(Category{std::string(category), 0.0f + amount});
}

void DamageLedger::Merge(const DamageLedger& other) {
  // Merging a ledger with itself reads from a copy, apart from the sums being written; a sum of 3
  // becomes 6.
  if (&other == this) {
    const DamageLedger copy = other;
    Merge(copy);
    return;
  }
  for (const Source& s : other.sources_) {
    for (const Category& c : s.categories) Add(s.name, c.name, c.sum);
  }
}

float DamageLedger::Total() const {
  float total = 0.0f;
  for (const Source& s : sources_) {
    for (const Category& c : s.categories) total += c.sum;
  }
  return total;
}

float DamageLedger::TotalFor(std::string_view source) const {
  const Source* s = FindSource(source);
  if (!s) return 0.0f;
  float total = 0.0f;
  for (const Category& c : s->categories) total += c.sum;
  return total;
}

float DamageLedger::Get(std::string_view source, std::string_view category) const {
  const Source* s = FindSource(source);
  // An unknown source or category reads the same as a sum of zero.
  if (!s) return 0.0f;
  for (const Category& c : s->categories) {
    if (c.name == category) return c.sum;
  }
  return 0.0f;
}

// Do not keep the pointer across Add, which can move the entries.
const DamageLedger::Source* DamageLedger::FindSource(std::string_view source) const {
  auto it = index_.find(std::string(source));
  return it == index_.end() ? nullptr : &sources_[it->second];
}

}  // namespace riposte
