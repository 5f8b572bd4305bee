#pragma once
// Float sums under a (source, category) pair of names: a fighter's damage by attack and kind,
// taken over by its side's record when a round ends.
//
// Entries keep the order in which they were first added, and every total adds them in that
// order, so a float total does not depend on hashing.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace riposte {

class DamageLedger {
 public:
  // The source whose total the raid result reports as the round's missile damage: the damage
  // entry name of the missile attacks.
  static constexpr std::string_view kRaidSource = "missile";

  DamageLedger() = default;

  void Add(std::string_view source, std::string_view category, float amount);
  // Adds every sum of the other ledger through Add.
  void Merge(const DamageLedger& other);

  float Total() const;
  float TotalFor() const { return TotalFor(kRaidSource); }
  float TotalFor(std::string_view source) const;
  // 0 when the pair was never added.
  float Get(std::string_view source, std::string_view category) const;

  bool HasSource(std::string_view source) const { return FindSource(source) != nullptr; }
  std::size_t SourceCount() const { return sources_.size(); }
  // Every (source, category, sum) in the order first added.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (const Source& source : sources_) {
      for (const Category& category : source.categories) visit(source.name, category.name, category.sum);
    }
  }

 private:
  struct Category {
    std::string name;
    float sum = 0.0f;
  };
  struct Source {
    std::string name;
    std::vector<Category> categories;
  };

  const Source* FindSource(std::string_view source) const;

  std::vector<Source> sources_;
  std::unordered_map<std::string, std::size_t> index_;  // source name -> position in sources_
};

}  // namespace riposte
