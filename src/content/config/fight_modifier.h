#pragma once
// The plain bases of the game data's typed entries that act on a fight (the game rules own the
// item definitions; the entries that react to fight events and change fights live here, so their
// bases do too), the holder of an entry's element, and the hooks through which entries reach
// the profile and the game data above this layer.
#include <climits>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

// Keeps an entry's element alive and at hand: clones are built from it again.
class DefSource {
 public:
  void SetElement(pugi::xml_node element);
  pugi::xml_node GetElement() const { return element_; }

 private:
  pugi::xml_node element_;
};

// What the fight event tracker reports to an entry.
struct FightEvent {
  int type = 0;
  int firstAmount = 0;
  int secondAmount = 0;
  bool flag = false;
};

// A loadout's integer stat table as the set-up holds it (the fighters' side implements it).
class StatTableAccess {
 public:
  virtual ~StatTableAccess() = default;
  virtual std::optional<int> Get(const std::string& name) const = 0;
  virtual void Set(const std::string& name, int value) = 0;
};

class FightModifier;
using FightModifierPtr = std::shared_ptr<FightModifier>;

// Calls into the profile and the game data, installed by their owners. Defaults: progression 0,
// no entries read.
struct FightModifierHooks {
  std::function<int()> progressValue;
  // The entry list reader of the game data: the entries made from an element's children.
  std::function<std::vector<FightModifierPtr>(pugi::xml_node element)> readEntries;
  // The names of the rules' stat list, in list order.
  std::function<std::vector<std::string>()> statNames;

  static void Install(FightModifierHooks hooks);
  static const FightModifierHooks& Get();
  static int ProgressValue();
  static void ResetForTests();
};

class FightModifier {
 public:
  FightModifier(int kind, pugi::xml_node element);
  virtual ~FightModifier() = default;

  int GetKind() const { return kind_; }
  DefSource& GetSource() { return source_; }
  const DefSource& GetSource() const { return source_; }
  bool IsActive() const { return active_; }
  bool IsMember() const { return member_; }
  void SetMember(bool member) { member_ = member; }
  int GetMinLevel() const { return minLevel_; }
  int GetMaxLevel() const { return maxLevel_; }
  void SetLevelRange(int min, int max);
  bool InLevelRange(int level) const { return minLevel_ <= level && level <= maxLevel_; }
  const std::vector<int>& GetIntList() const { return intList_; }
  int GetMode() const { return mode_; }

  // The common re-read: the integer list and the mode.
  virtual void Load(pugi::xml_node element);
  virtual void SetActive(bool flag) { active_ = flag; }
  virtual bool TestEvent(const FightEvent& event);
  virtual bool AnswerOutcome(int winnerSide);
  virtual FightModifierPtr Clone() const;
  virtual void ResetAfterLoad() {}

 protected:
  // The member flag follows an entry into its clones.
  FightModifierPtr CopyMember(FightModifierPtr clone) const;

 private:
  int kind_;
  DefSource source_;
  bool active_ = true;
  bool member_ = false;
  int minLevel_ = 0;
  int maxLevel_ = INT_MAX;
  std::vector<int> intList_;
  int mode_ = 0;
};

// An entry with a value (the side it is for: 1 the player, 2 the opponent, 3 the default) and the
// fight event types it listens to.
class SidedFightModifier : public FightModifier {
 public:
  SidedFightModifier(int kind, int value, pugi::xml_node element);

  int GetValue() const { return value_; }
  void SetValue(int value) { value_ = value; }
  bool GetReadFlag() const { return readFlag_; }
  bool GetSecondFlag() const { return secondFlag_; }
  void SetSecondFlag(bool flag) { secondFlag_ = flag; }
  void AddEventType(int type);
  bool ListensTo(int type) const;
  const std::vector<int>& GetEventTypes() const { return eventTypes_; }

  // The side word of an element: first word 1, second 2, third (also when absent) 3.
  static int ParseSide(pugi::xml_node element);

 private:
  int value_;
  bool readFlag_ = false;
  bool secondFlag_ = true;
  std::vector<int> eventTypes_;
};

// The six rank words, 0 to 5; another word logs an error and gives 0.
class RankWord {
 public:
  static int Parse(const std::string& word);
};

}  // namespace riposte
