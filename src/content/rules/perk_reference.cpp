/*
 * Turns perk elements into references and condition objects, then tests, renders and saves them.
 * The factory picks a condition class by element name, and a group calls the factory again for its
 * children, so nested elements become a tree that Test walks recursively. A reference goes from
 * parsing through Resolve, which swaps its template texts for rendered ones, to WriteTo, which
 * stores whatever texts it holds at that time.
 */
#include "content/rules/perk_reference.h"

#include <climits>

#include "content/config/object_registry.h"
#include "content/items/item_definition.h"
#include "content/items/record_list.h"
#include "content/items/shop_item.h"
#include "content/rules/perk_names.h"
#include "data/xml_utils.h"
#include "foundation/log.h"
#include "foundation/text/text_template.h"

namespace riposte {

namespace pn = perk_names;

PerkReference::PerkReference(pugi::xml_node element) {
  id_ = XmlUtils::GetString(element.attribute(pn::kReferenceId), "");
  const std::string tags = XmlUtils::GetString(element.attribute(pn::kReferenceTags), "");
  if (!tags.empty()) {
    // The member starts with one empty tag, which has to go before the pieces are added. "a||b"
    // then gives "a", "" and "b", and "a|" gives "a" and "".
    tags_.clear();
    size_t start = 0;
    while (true) {
      const size_t bar = tags.find('|', start);
      // Tested before the push, so exactly 64 pieces are read without a log entry: the 64th finds
      // no further bar and ends the loop first.
      if (tags_.size() >= kMaxTags) {
        Log::ErrorFormat("perk reference {0}: more than {1} tags, the rest is ignored", id_, kMaxTags);
        break;
      }
      tags_.push_back(tags.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
  }
  for (pugi::xml_attribute attribute : element.child(pn::kReferenceParameters).attributes()) {
    if (parameters_.size() >= kMaxParameters) {
      Log::ErrorFormat("perk reference {0}: more than {1} parameters, the rest is ignored", id_, kMaxParameters);
      break;
    }
    parameters_.emplace_back(attribute.name(), attribute.value());
  }
}

const std::string* PerkReference::FindParameter(const std::string& name) const {
  for (const auto& [key, value] : parameters_) {
    if (key == name) return &value;
  }
  return nullptr;
}

bool PerkReference::HasTag(const std::string& tag) const {
  for (const std::string& own : tags_) {
    if (own == tag) return true;
  }
  return false;
}

void PerkReference::AddTag(const std::string& tag) { tags_.push_back(tag); }

void PerkReference::Resolve() {
  const ItemDefinitionPtr perk = RecordList::Instance().FindById(id_);
  if (!perk) return;
  Parameters rendered;
  rendered.reserve(parameters_.size());
  for (const auto& [name, source] : parameters_) {
    TextTemplate text;
    perk->BindResolvers(text);
    text.Parse(source);
    const TextValue& value = text.Render(false);
    // The text is copied while the template that rendered it still exists. A render without text
    // becomes an empty string, so the parameter keeps its place in the list.
    rendered.emplace_back(name, value.text.value_or(std::string()));
  }
  // Replaced only after the loop, because the loop reads its sources from the old list. A second
  // call would parse the rendered texts as templates again.
  parameters_ = std::move(rendered);
}

// Tags are not written, so a reference read back from this element has just the single empty tag.
pugi::xml_node PerkReference::WriteTo(pugi::xml_node perkList) const {
  pugi::xml_node element = perkList.append_child(pn::kSavedPerk);
  element.append_attribute(pn::kReferenceId).set_value(id_.c_str());
  if (!parameters_.empty()) {
    pugi::xml_node values = element.append_child(pn::kReferenceParameters);
    for (const auto& [name, value] : parameters_) values.append_attribute(name.c_str()).set_value(value.c_str());
  }
  return element;
}

// The inversion is not read here. The factory sets it, so a condition built directly stays
// uninverted until its caller sets the field.
ItemStateCondition::ItemStateCondition(pugi::xml_node element)
    : expected_(XmlUtils::GetString(element.attribute(pn::kConditionState), "")) {}

bool ItemStateCondition::Test(const RegistryItem* item, int level) const {
  (void)level;
  // A null item counts as a different state, so the inverted condition holds for it.
  const bool same = item && item->GetItemState() == expected_;
  return same != inverted;
}

LevelRangeCondition::LevelRangeCondition(pugi::xml_node element)
    : min_(XmlUtils::GetInt(element.attribute(pn::kConditionMin), 0)),
      max_(XmlUtils::GetInt(element.attribute(pn::kConditionMax), INT_MAX)) {
  inverted = XmlUtils::ParseBool(element.attribute(pn::kConditionInvert), false);
}

bool LevelRangeCondition::Test(const RegistryItem* item, int level) const {
  (void)item;
  // With min 5 and no max, level 5 passes and level 4 fails; the inversion swaps the two.
  return (min_ <= level && level <= max_) != inverted;
}

ItemCategoryCondition::ItemCategoryCondition(pugi::xml_node element)
    : category_(XmlUtils::GetString(element.attribute(pn::kConditionCategory), "")),
      sub_category_(XmlUtils::GetString(element.attribute(pn::kConditionSubCategory), "")) {
  inverted = XmlUtils::ParseBool(element.attribute(pn::kConditionInvert), false);
}

bool ItemCategoryCondition::Test(const RegistryItem* item, int level) const {
  (void)level;
  const std::shared_ptr<ShopItem> shop = item ? item->GetShopItem() : nullptr;
  // An empty sub-category accepts any. Without a catalogue item the comparison is false, which
  // makes the inverted condition hold.
  const bool same = shop && shop->Category == category_ &&
                    (sub_category_.empty() || shop->SubCategory == sub_category_);
  return same != inverted;
}

std::unique_ptr<PerkCondition> PerkConditionFactory::Create(pugi::xml_node element) {
  // Text and comment nodes end here; callers drop the null.
  if (element.type() != pugi::node_element) return nullptr;
  const std::string_view name = element.name();
  if (name == pn::kStateCondition) {
    auto condition = std::make_unique<ItemStateCondition>(element);
    condition->inverted = XmlUtils::ParseBool(element.attribute(pn::kConditionInvert), false);
    return condition;
  }
  if (name == pn::kLevelCondition) return std::make_unique<LevelRangeCondition>(element);
  if (name == pn::kCategoryCondition) return std::make_unique<ItemCategoryCondition>(element);
  if (name == pn::kGroupCondition) return std::make_unique<PerkConditionGroup>(element);
  return nullptr;
}

PerkConditionGroup::PerkConditionGroup(pugi::xml_node element) {
  const std::string_view word = element.attribute(pn::kGroupMode).value();
  for (int i = 0; i < 2; ++i) {
    if (word == pn::kGroupModes[i]) mode_ = i;
  }
  // Groups nest through the document; a bound keeps a hostile file off the stack.
  static int depth = 0;
  // The counter holds how many group constructors are running around this one. Thirty-two nested
  // groups read their children; the 33rd keeps its mode but gets none.
  if (depth >= pn::kMaxGroupDepth) {
    Log::ErrorFormat("Perk condition groups nested deeper than {0}; the rest is left out", pn::kMaxGroupDepth);
    return;
  }
  // Raised only after the early return, so that return has nothing to undo.
  ++depth;
  for (pugi::xml_node child : element.children()) {
    if (std::unique_ptr<PerkCondition> condition = PerkConditionFactory::Create(child)) {
      children_.push_back(std::move(condition));
    }
  }
  --depth;
}

bool PerkConditionGroup::Test(const RegistryItem* item, int level) const {
  if (mode_ == 0) {
    for (const auto& child : children_) {
      if (child->Test(item, level)) return true;
    }
    return false;
  }
  if (mode_ == 1) {
    for (const auto& child : children_) {
      if (!child->Test(item, level)) return false;
    }
    return true;
  }
  return false;
}

}  // namespace riposte
