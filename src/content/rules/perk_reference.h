#pragma once
// A perk reference names a perk definition and carries tags and named parameter texts. Perk
// rules of a perk scheme offer lists of them; when a scheme gives an item its new perks each
// chosen reference is copied and its parameters rendered as templates against the perk
// definition before they go into the item's save tree. Main thread.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class RegistryItem;

class PerkReference {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  PerkReference() = default;
  // Reads the id, the bar-separated tags (every piece, the empty ones too; an absent or empty
  // attribute gives one empty tag) and one parameter per attribute of the parameter child.
  explicit PerkReference(pugi::xml_node element);
  PerkReference(const PerkReference&) = default;
  PerkReference& operator=(const PerkReference&) = default;

  const std::string& GetId() const { return id_; }
  const std::vector<std::string>& GetTags() const { return tags_; }
  const Parameters& GetParameters() const { return parameters_; }
  // The parameter's text, or null.
  const std::string* FindParameter(const std::string& name) const;
  bool HasTag(const std::string& tag) const;
  void AddTag(const std::string& tag);
  // Renders every parameter as a template with the perk definition as its source; a reference
  // whose id names no definition keeps its texts.
  void Resolve();
  // Writes the reference as one child of the perk list element (id and, with parameters, the
  // parameter child) and returns it.
  pugi::xml_node WriteTo(pugi::xml_node perkList) const;

  // A perk list's parameter element and a reference's attributes are outside input: bounded.
  static constexpr std::size_t kMaxParameters = 64;
  static constexpr std::size_t kMaxTags = 64;

 private:
  std::string id_;
  std::vector<std::string> tags_{std::string()};
  Parameters parameters_;
};

// A test a perk rule makes of an owned item at a level.
class PerkCondition {
 public:
  virtual ~PerkCondition() = default;
  virtual bool Test(const RegistryItem* item, int level) const = 0;
  bool inverted = false;
};

// Holds when the item's state text equals the expected text (exclusive-or the inversion).
class ItemStateCondition : public PerkCondition {
 public:
  static constexpr int kKind = 17;
  explicit ItemStateCondition(pugi::xml_node element);
  bool Test(const RegistryItem* item, int level) const override;
  const std::string& GetExpectedState() const { return expected_; }

 private:
  std::string expected_;
};

// Holds for levels within [min, max] (both inclusive; defaults 0 and the largest int).
class LevelRangeCondition : public PerkCondition {
 public:
  explicit LevelRangeCondition(pugi::xml_node element);
  bool Test(const RegistryItem* item, int level) const override;

 private:
  int min_ = 0;
  int max_ = 0;
};

// Holds when the item's catalogue item has the category (and, when given, the sub-category).
class ItemCategoryCondition : public PerkCondition {
 public:
  explicit ItemCategoryCondition(pugi::xml_node element);
  bool Test(const RegistryItem* item, int level) const override;

 private:
  std::string category_;
  std::string sub_category_;
};

// Kind 3: mode 0 holds when one child holds (an empty group does not), mode 1 when every child
// holds (an empty group does); a group without a known mode (2) never holds.
class PerkConditionGroup : public PerkCondition {
 public:
  static constexpr int kKind = 3;
  explicit PerkConditionGroup(pugi::xml_node element);
  bool Test(const RegistryItem* item, int level) const override;
  int GetMode() const { return mode_; }
  const std::vector<std::unique_ptr<PerkCondition>>& GetChildren() const { return children_; }

 private:
  int mode_ = 2;
  std::vector<std::unique_ptr<PerkCondition>> children_;
};

namespace PerkConditionFactory {
// A condition by element name (the three tests and the group); null for any other name (not
// logged).
std::unique_ptr<PerkCondition> Create(pugi::xml_node element);
}  // namespace PerkConditionFactory

}  // namespace riposte
