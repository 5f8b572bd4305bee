#pragma once
// Trigger entries: something that happens in a fight, with optional details, and whether a
// fired entry of the same kind matches.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class AttackInterval;

// What a fired trigger is about; attack-interval triggers read its intervals.
class TriggerSubject {
 public:
  virtual ~TriggerSubject() = default;
  virtual const std::vector<const AttackInterval*>* Intervals() const { return nullptr; }
  // The subject's tags, for tag triggers; none by default.
  virtual const std::vector<std::string>* Tags() const { return nullptr; }
  // The ids of the definitions the subject's records name, for the definition check; none by
  // default.
  virtual const std::vector<std::string>* DefinitionIds() const { return nullptr; }
};

class TriggerEntry {
 public:
  explicit TriggerEntry(int code) : code_(code) {}
  virtual ~TriggerEntry() = default;

  // Codes 0..15 of the trigger words; unknown words log and give 0.
  static int CodeOf(const char* word);
  static std::string NameOf(int code);
  // The entry named by the element (twelve element names), or null after an error line.
  static std::unique_ptr<TriggerEntry> Create(pugi::xml_node element);
  // Create and Load for every element child of the section, appended in order; unknown elements
  // are skipped after their error line.
  static void ReadList(pugi::xml_node section, std::vector<std::shared_ptr<TriggerEntry>>& out);

  void Load(pugi::xml_node element);
  // False for different codes; otherwise the class's own comparison.
  bool Equals(const TriggerEntry& other) const;
  // The code-6 comparison: name empty or equal, value text empty or one of its '|' values.
  bool MatchesNamedValue(const TriggerEntry& other) const;

  int GetCode() const { return code_; }
  const std::string& GetName() const { return name_; }
  const std::string& GetValueText() const { return value_; }
  const std::string& GetThirdText() const { return third_; }
  bool GetInvert() const { return invert_; }
  int GetSide() const { return side_; }
  const TriggerSubject* subject = nullptr;

  void SetName(std::string name) { name_ = std::move(name); }
  void SetValueText(std::string value) { value_ = std::move(value); }

 protected:
  virtual void LoadOwn(pugi::xml_node) {}
  // Same code already checked. Code 6 compares names and values; other codes match by code.
  virtual bool Matches(const TriggerEntry& other) const;

 private:
  int code_;
  std::string name_;
  std::string value_;
  std::string third_;
  bool invert_ = false;
  int side_ = 1;
};
using TriggerRecord = TriggerEntry;

// Kind 1 clears a counter of its own.
class FirstTrigger : public TriggerEntry {
 public:
  FirstTrigger() : TriggerEntry(1) {}
  int counter = 0;
};

// Kind 3: equals every value of its own kind.
class AnyValueTrigger : public TriggerEntry {
 public:
  AnyValueTrigger() : TriggerEntry(3) {}

 protected:
  bool Matches(const TriggerEntry& other) const override {
    (void)other;
    return true;
  }
};

// Kind 10: the fired trigger's subject carries the trigger's tag (its name), inverted by the
// negate flag. A fired record of another class never matches.
class NameListTrigger : public TriggerEntry {
 public:
  NameListTrigger() : TriggerEntry(10) {}
  const std::string& GetTag() const { return GetName(); }
  // Ordinal equality against the subject's tags.
  bool HasTag(const TriggerEntry& event) const;

 protected:
  bool Matches(const TriggerEntry& other) const override;
};
using TagTrigger = NameListTrigger;

// Kinds 11 and 12: the fired trigger's subject carries an attack interval of the wanted type
// and name.
class AttackIntervalTrigger : public TriggerEntry {
 public:
  explicit AttackIntervalTrigger(int kind) : TriggerEntry(kind) {}
  int GetTypeCode() const { return type_code_; }
  bool FindEntry(const std::vector<const AttackInterval*>& intervals) const;

 protected:
  void LoadOwn(pugi::xml_node element) override;
  bool Matches(const TriggerEntry& other) const override;

 private:
  int type_code_ = 0;
};

// Kind 15: fired entries match by code like the base (the fight's selector compares the name);
// the definition check asks whether some definition record of a subject names the entry's name,
// inverted by the negate flag.
class DefinitionPresentTrigger : public TriggerEntry {
 public:
  DefinitionPresentTrigger() : TriggerEntry(15) {}
  const std::string& GetId() const { return GetName(); }
  // No subject or no records: no record names the id.
  bool Holds(const TriggerSubject* subject) const;
};

}  // namespace riposte
