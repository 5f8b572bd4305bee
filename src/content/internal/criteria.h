#pragma once
// Criteria: small records read from one element each that answer whether an owned item, or the
// player, meets a condition. A definition's list holds when every criterion in it holds.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class RegistryItem;

class Criterion {
 public:
  using Ptr = std::shared_ptr<Criterion>;
  using List = std::vector<Ptr>;
  // Groups nest through the document; deeper ones are dropped.
  static constexpr int kMaxDepth = 32;

  explicit Criterion(int type) : type_(type) {}
  virtual ~Criterion() = default;

  // By element name: item text, range or group; any other name gives none, silently.
  static Ptr Create(pugi::xml_node element);
  // Every criterion holds, in order, stopping at the first that fails; an empty list holds.
  static bool AllHold(const List& criteria, const RegistryItem* subject, const void* argument = nullptr);

  int GetCriterionType() const { return type_; }
  virtual bool Matches(const RegistryItem* subject, const void* argument) const = 0;

 protected:
  static Ptr Create(pugi::xml_node element, int depth);

 private:
  int type_;
};

// Type 1: the owned item's catalogue category is the text.
class ItemTextCriterion : public Criterion {
 public:
  explicit ItemTextCriterion(pugi::xml_node element);
  bool Matches(const RegistryItem* subject, const void* argument) const override;
  std::optional<std::string> Text;
};

// Type 2: the player's level lies in [Min, Max]; the subject is not used.
class RangeCriterion : public Criterion {
 public:
  explicit RangeCriterion(pugi::xml_node element);
  bool Matches(const RegistryItem* subject, const void* argument) const override;
  std::int32_t Min = 0;
  std::int32_t Max = 2147483647;
};

// Type 3: mode 0 any child holds, 1 every child holds (an empty group holds), any other never.
class GroupCriterion : public Criterion {
 public:
  explicit GroupCriterion(pugi::xml_node element, int depth = 0);
  bool Matches(const RegistryItem* subject, const void* argument) const override;
  int GroupMode = 2;
  List Children;
};

}  // namespace riposte
