#pragma once
// One preparation of a fight set-up: a child of the set-up's preparations element, kept with
// the set-up's level range. The set-up holds them in document order; their element stays with
// the definitions document the set-up was read from.
#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

namespace riposte {

class FightPreparation {
 public:
  FightPreparation(pugi::xml_node element, int32_t minLevel, int32_t maxLevel)
      : element_(element), name_(element.name()), min_level_(minLevel), max_level_(maxLevel) {}

  pugi::xml_node GetElement() const { return element_; }
  // The element's name: the kind of preparation.
  const std::string& GetName() const { return name_; }
  int32_t GetMinLevel() const { return min_level_; }
  int32_t GetMaxLevel() const { return max_level_; }

 private:
  pugi::xml_node element_;
  std::string name_;
  int32_t min_level_ = 0;
  int32_t max_level_ = 0;
};

using FightPreparationPtr = std::shared_ptr<const FightPreparation>;

}  // namespace riposte
