#pragma once
// The records the two element-name factories make from the profile's classes: the quest
// conditions (kind 1 the owned item's definition id, kind 5 the list match) and the kind-12
// mode-and-variant record of the definition-record factory. Main thread.
#include <array>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "content/fight/def_record_factory.h"
#include "data/conditions.h"
#include "profile/saved_records.h"

namespace riposte {

namespace condition_factory_names {
inline constexpr std::array<std::pair<std::string_view, int>, 2> kQuestKinds = {{
    {"itemId", 1},
    {"listMatch", 5},
}};
inline constexpr const char* kItemId = "id";
inline constexpr const char* kNegate = "negate";
// Mode words give codes 0, 1, 2 in order, variant words the same; any other text is code 0.
inline constexpr std::array<std::string_view, 3> kModeWords = {"all", "on", "off"};
inline constexpr std::array<std::string_view, 3> kVariantWords = {"all", "mid", "other"};
inline constexpr const char* kMode = "mode";
inline constexpr const char* kVariant = "variant";
}  // namespace condition_factory_names

using ConditionBasePtr = std::unique_ptr<ConditionBase>;

class QuestConditionFactory {
 public:
  static constexpr std::size_t kMaxConditions = 256;
  // The kind of an element name, 0 for one the factory does not know.
  static int KindOf(std::string_view elementName);
  // The loaded condition of the element's name with its negate flag; an unknown name logs one
  // line and gives none.
  static ConditionBasePtr Create(pugi::xml_node element);
  // One condition per element child that Create makes, in document order; at most
  // kMaxConditions (the rest is logged and skipped).
  static std::vector<ConditionBasePtr> ReadList(pugi::xml_node parent);
};

// Kind 12 of the definition-record factory: the mode and variant codes from two words, the
// condition inverted by the record's invert flag.
class ModeVariantDef : public KindedDefRecord {
 public:
  static constexpr int kKind = 12;
  ModeVariantDef() : KindedDefRecord(kKind) {}
  void Load(pugi::xml_node element) override;
  bool Test(bool enabled, bool modeSwitch, int number) const {
    return condition.Test(enabled, modeSwitch, number);
  }
  // Makes the definition-record factory build this record for its kind.
  static void Register();

  ModeVariantCondition condition;
};

}  // namespace riposte
