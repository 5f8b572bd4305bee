#pragma once
// One cell of the definition lists of the hub and list screens: a place in a numbered group,
// empty or holding one item definition, with a display state and a kind. Screens listen to its
// keyed events to redraw the cell. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "generic/event_map.h"

namespace riposte {

class ItemDefinition;

class DefinitionSlot : public EventMap<int> {
 public:
  static constexpr int kStateChanged = 0;
  static constexpr int kRefreshRequested = 1;
  static constexpr int kDefinitionChanged = 2;
  static constexpr int kNameChanged = 3;

  DefinitionSlot(std::shared_ptr<ItemDefinition> definition, int32_t group, int32_t state, int32_t kind);

  int32_t GetState() const { return state_; }
  // Raised also when the state is the same.
  void SetState(int32_t value);
  int32_t GetGroup() const { return group_; }
  int32_t GetKind() const { return kind_; }
  const std::shared_ptr<ItemDefinition>& GetDefinition() const { return definition_; }
  void SetDefinition(std::shared_ptr<ItemDefinition> definition);
  const std::string& GetNameText() const { return name_; }
  void SetNameText(std::string text);
  void RequestRefresh();
  bool IsGroupAbove(int32_t value) const { return group_ > value; }

  int32_t GetDefinitionAmount() const;
  std::string GetDefinitionId() const;
  std::string GetDefinitionText1() const;
  std::string GetDefinitionKey() const;
  // The fighter's keyed table, given by its owner: the object under a key, or none.
  using TableLookup = std::function<std::shared_ptr<void>(const std::string& key)>;
  // The object the table holds under the definition's key; none without a definition, a table
  // or a match.
  std::shared_ptr<void> FindTableRecord(const TableLookup& table) const;

 private:
  int32_t state_;
  int32_t group_;
  std::shared_ptr<ItemDefinition> definition_;
  int32_t reserved_ = 0;
  int32_t kind_;
  std::string name_;
};

}  // namespace riposte
