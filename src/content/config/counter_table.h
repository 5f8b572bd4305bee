#pragma once
// The counter definitions of the master configuration.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "content/config/content_conditions.h"

namespace riposte {

// One named counter of the player profile (a currency or a count). The id names the counter's
// attribute in the profile; the title is mapped through the name map.
struct CounterDef {
  // The name map's resolve of a title; none: the title as it stands.
  using TitleResolver = std::function<std::string(const std::string& title)>;

  std::string name;  // the id
  int maximum = 0;
  std::string displayName;  // the mapped title
  std::string text;
  // 0, 1 or 2; kind 1 is sticky under CopyFrom. Rewards apply kind 0 always.
  int kind = 0;

  CounterDef() = default;
  explicit CounterDef(pugi::xml_node element, const TitleResolver& resolve = {}) { Load(element, resolve); }
  // The title as it stands.
  CounterDef(std::string id, const std::string& title, int kind_);
  void Load(pugi::xml_node element, const TitleResolver& resolve = {});
  // id and mapped title from the other; the kind too unless this one is kind 1.
  void CopyFrom(const CounterDef& other, const TitleResolver& resolve = {});
  // 0 .. maximum.
  int Clamp(int value) const;

  const std::string& GetId() const { return name; }
  void SetId(std::string id) { name = std::move(id); }
  const std::string& GetTitle() const { return displayName; }
  // Stores the title through the name map.
  void SetTitle(const std::string& title, const TitleResolver& resolve = {});

  // value, flag, type and tracker (counter_table.cpp): what the achievement counters read.
  float value = 0.0f;
  bool flag = false;
  // 2 with the raid switch; otherwise 0 or 1 from the mode text, 3 for any other text or none.
  int type = 3;
  // The all-of condition tree of the element's children (made by Load); reset by ResetTracker.
  std::shared_ptr<ContentConditionGroup> tracker;
  void ResetTracker() {
    if (tracker) tracker->Reset();
  }
};

// The counter definitions of the game rules, in document order.
class CounterTable {
 public:
  static CounterTable& Instance();
  // Empties the list, then one definition per child element.
  void Load(pugi::xml_node section);
  // Copies into the first definition of the element's id, or appends a new one.
  void AddOrMerge(pugi::xml_node element);
  void Add(CounterDef counter) { defs_.push_back(std::move(counter)); }
  const std::vector<CounterDef>& GetAll() const { return defs_; }
  const CounterDef* FindById(std::string_view id) const;
  void Clear() { defs_.clear(); }
  // The name map's resolve of the titles read from now on; none: the title as it stands.
  CounterDef::TitleResolver titleResolver;

  // Forwarding names of older callers.
  const CounterDef* FindByName(const std::string& name) const { return FindById(name); }
  const std::vector<CounterDef>& GetDefs() const { return defs_; }

 private:
  std::vector<CounterDef> defs_;
};
using CounterDefList = CounterTable;

}  // namespace riposte
