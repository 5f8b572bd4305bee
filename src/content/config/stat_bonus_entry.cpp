/*
 * A fight modifier that holds a list of named stat bonuses and adds them to one fighter's stat
 * table. The constructor seeds the list with the known stat names at 0, then the load adds the
 * element's attributes to it; Apply later writes the sums into the table the side selects.
 */
#include "content/internal/config/stat_bonus_entry.h"

#include <cstring>

#include <fmt/format.h>

#include "content/internal/config/entry_names.h"
#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {
namespace {
namespace nm = names::entries;

// The base's own attributes (also its read flag, which is no stat).
bool IsBaseAttribute(const char* name) {
  // Names listed here are kept out of the bonuses; any other attribute, apart from the all-stats
  // one, becomes a stat of that name.
  return std::strcmp(name, nm::TargetsAttribute) == 0 || std::strcmp(name, nm::SideAttribute) == 0 ||
         std::strcmp(name, nm::VariantAttribute) == 0 || std::strcmp(name, nm::KnockOutAttribute) == 0;
}

}  // namespace

// Seeding must come before the load, since the all-stats attribute reaches only entries that
// already exist.
StatBonusEntry::StatBonusEntry(pugi::xml_node element, int side)
    : SidedFightModifier(10, side, element) {
  const auto& names = FightModifierHooks::Get().statNames;
  if (names) {
    for (const std::string& name : names()) {
      if (!Find(name)) bonuses_.emplace_back(name, 0.0f);
    }
  }
  Load(element);
}

// The pointer goes into the vector, so it is valid only until the next entry is added.
float* StatBonusEntry::Find(const std::string& name) {
  for (auto& [key, value] : bonuses_) {
    if (key == name) return &value;
  }
  return nullptr;
}

std::optional<float> StatBonusEntry::GetBonus(const std::string& name) const {
  for (const auto& [key, value] : bonuses_) {
    if (key == name) return value;
  }
  return std::nullopt;
}

// Values add up in attribute order. With a and b seeded, all-stats 5 and a 2 give a 7 and b 5; an
// unseeded c of 3 ends as 8 when written before the all-stats attribute, but as 3 after it.
void StatBonusEntry::Load(pugi::xml_node element) {
  FightModifier::Load(element);
  for (pugi::xml_attribute attribute : element.attributes()) {
    const char* name = attribute.name();
    if (std::strcmp(name, nm::AllStatsAttribute) == 0) {
      const float value = XmlUtils::GetFloat(attribute, 0.0f);
      for (auto& entry : bonuses_) entry.second += value;
    } else if (!IsBaseAttribute(name)) {
      const float value = XmlUtils::GetFloat(attribute, 0.0f);
      if (float* bonus = Find(name)) {
        *bonus += value;
      } else {
        bonuses_.emplace_back(name, value);
      }
    }
  }
}

void StatBonusEntry::Apply(const FightSetupStats& setup) const {
  for (const auto& [name, value] : bonuses_) {
    StatTableAccess* table = GetValue() == 1 ? setup.player : GetValue() == 2 ? setup.opponent
                                                                              : nullptr;
    if (GetValue() != 1 && GetValue() != 2) {
      // The test sits inside the loop, so a bad side is logged once per bonus.
      Log::Error(fmt::format(fmt::runtime(nm::BadSideError), GetValue()));
      continue;
    }
    if (!table) continue;
    const int current = table->Get(name).value_or(0);
    // The cast drops the fraction towards zero: 2.9 adds 2 and -2.9 adds -2. A stat the table
    // lacks counts as 0, and a zero bonus is still written.
    table->Set(name, current + static_cast<int>(value));
  }
}

FightModifierPtr StatBonusEntry::Clone() const {
  return CopyMember(std::make_shared<StatBonusEntry>(GetSource().GetElement(), GetValue()));
}

}  // namespace riposte
