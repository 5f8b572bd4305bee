#pragma once
// The fight modifiers a fight definition carries: small rule records with a numeric kind (0 to
// 40) that give items, end rounds on fight events, override set-up values or name profile values
// the player should have reached. The game rules own them; they live here, the lowest folder
// whose records derive from them. Side-bound kinds add a side (1 player, 2 opponent, 3 both) and
// the fight event codes they listen to.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class RuleSubject;
class AnchorSkeleton;

// Keeps a modifier's element alive and at hand: clones are built from it again.
class DefSource {
 public:
  void SetElement(pugi::xml_node element);
  pugi::xml_node GetElement() const { return element_; }

 private:
  pugi::xml_node element_;
};

struct ModifierEventRecord;

// What the fight event tracker reports to a modifier: the event code, the two fighters of the
// event (first the player's side), the move of the event and the event's numbers and flags, and
// the fight's event record of the event's side (none outside a fight).
struct FightEvent {
  int type = 0;
  int firstAmount = 0;
  int secondAmount = 0;
  bool flag = false;
  bool secondFlag = false;
  const RuleSubject* first = nullptr;
  const RuleSubject* second = nullptr;
  std::string move;
  const ModifierEventRecord* record = nullptr;
};

// What the fight hands its modifiers with an event beside the event itself: the move the event
// concerns, the event's code and three values the fight fills (the side's state index and combo
// value, and the side). The fight controller owns two for the whole fight, one a side, and
// resets both with the round.
struct ModifierEventRecord {
  const void* move = nullptr;  // the move data, none for an event of no move
  int32_t code = 0;
  int64_t firstValue = 0;
  int64_t secondValue = 0;
  int32_t number = 0;
  void Reset() { *this = ModifierEventRecord{}; }
};

// What a side-bound modifier reads of the fight when the round state is reset.
struct ModifierFightContext {
  float stageWidth = 0.0f;
  // The arena's left x. Body positions are read from the arena's middle, so a bound of 0 is the
  // middle whatever x the arena starts at.
  float stageLeft = 0.0f;
  float MiddleX() const { return stageLeft + stageWidth * 0.5f; }
  // The stage's inset from each side edge.
  float stageInset = 0.0f;
  float stageVerticalOffset = 0.0f;
  const AnchorSkeleton* playerSkeleton = nullptr;
  const AnchorSkeleton* opponentSkeleton = nullptr;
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

// The modifier list reader: the modifiers made from an element's children.
using FightModifierListReader = std::function<std::vector<FightModifierPtr>(pugi::xml_node element)>;

// Calls into the profile and the game data (`ContentHosts::fightModifier`). Defaults:
// progression 0, no stat names, no list reader.
struct FightModifierHooks {
  std::function<int()> progressValue;
  // The names of the rules' stat list, in list order.
  std::function<std::vector<std::string>()> statNames;
  // The factory's list reader (FightModifierFactory::ListReader); none reads no entries.
  FightModifierListReader listReader;

  static const FightModifierHooks& Get();
  static int ProgressValue();
  static const FightModifierListReader& ListReader();
  // No list reader and no hooks.
  static void ResetForTests();
};

class FightModifier {
 public:
  static constexpr int kLevelMax = INT_MAX;

  FightModifier(int kind, pugi::xml_node element);
  // The copy: fresh source holder and lists, the flags copied, the target list and the source
  // shared with the copied modifier.
  FightModifier(const FightModifier& other);
  FightModifier& operator=(const FightModifier&) = delete;
  virtual ~FightModifier() = default;

  int GetKind() const { return kind_; }
  // Kind 37 is built as the kind-35 class and renamed.
  void SetKind(int kind) { kind_ = kind; }
  DefSource& GetSource() { return *source_; }
  const DefSource& GetSource() const { return *source_; }
  bool IsEnabled() const { return enabled_; }
  bool AppliesToAll() const { return appliesToAll_; }
  // True when the modifier names no targets or names n.
  bool AppliesTo(int n) const;
  bool LevelInRange(int level) const { return levelMin_ <= level && level <= levelMax_; }
  // LevelInRange of the player's level.
  bool IsInLevelRange() const;
  int GetLevelMin() const { return levelMin_; }
  int GetLevelMax() const { return levelMax_; }
  void SetLevelRange(int min, int max);
  const std::vector<int>& GetTargets() const { return *targets_; }
  const std::vector<int>& GetIntList() const { return *targets_; }
  std::vector<int>& GetTargets() { return *targets_; }
  // 0 filed only while the variant switch is on, 1 only while off, 2 both.
  int GetVariantFilter() const { return variantFilter_; }
  bool IsNested() const { return nested_; }
  void SetNested(bool nested) { nested_ = nested; }
  const FightModifierPtr& GetOrigin() const { return origin_; }
  void SetOrigin(FightModifierPtr origin) { origin_ = std::move(origin); }

  virtual void SetEnabled(bool flag) { enabled_ = flag; }
  // True here; the side-bound branch asks its fighter.
  virtual bool Check(const FightEvent& event);
  // Reads the target list and the variant filter again.
  virtual void Load(pugi::xml_node element);
  // A new modifier parsed again from the kept element; none for kinds that are never split.
  virtual FightModifierPtr Clone() const;
  // Whether a group decides the outcome of a fight won by that side.
  virtual bool AnswerOutcome(int winnerSide);

  // Earlier names, kept for callers.
  bool IsActive() const { return IsEnabled(); }
  void SetActive(bool flag) { SetEnabled(flag); }
  bool InLevelRange(int level) const { return LevelInRange(level); }
  bool IsMember() const { return IsNested(); }
  void SetMember(bool member) { SetNested(member); }
  int GetMinLevel() const { return levelMin_; }
  int GetMaxLevel() const { return levelMax_; }
  bool TestEvent(const FightEvent& event) { return Check(event); }

 protected:
  // The nested flag follows a modifier into its clones.
  FightModifierPtr CopyMember(FightModifierPtr clone) const;

 private:
  void ReadTargets(pugi::xml_node element);
  void ReadVariantFilter(pugi::xml_node element);

  FightModifierPtr origin_;
  std::shared_ptr<DefSource> source_;
  int kind_;
  int variantFilter_ = 2;
  bool enabled_ = true;
  bool appliesToAll_ = true;
  bool nested_ = false;
  std::vector<int> reserved_;
  std::shared_ptr<std::vector<int>> targets_;
  int levelMin_ = 0;
  int levelMax_ = kLevelMax;
};

// A modifier for one side (1 the player, 2 the opponent, 3 both, 0 an unknown side word) with the
// fight event codes it listens to and who wins a round it decides.
class SidedFightModifier : public FightModifier {
 public:
  SidedFightModifier(int kind, int side, pugi::xml_node element);

  int GetSide() const { return side_; }
  void SetSide(int side) { side_ = side; }
  void AddEvent(int code);
  bool HandlesEvent(int code) const;
  const std::vector<int>& GetEvents() const { return events_; }
  bool GetKnockOut() const { return knockOut_; }
  bool SideLoses() const { return sideLoses_; }
  void SetSideLoses(bool loses) { sideLoses_ = loses; }

  // Calls OnEvent, then tests the fighter of the modifier's side (false for another side).
  bool Check(const FightEvent& event) override;
  virtual void Reset() {}
  virtual bool TestFighter(const RuleSubject* fighter);
  virtual void Prepare(const ModifierFightContext& context) { (void)context; }
  virtual void OnTrackerReset() {}
  virtual void OnRoundEnd() {}
  // 1 or 2 by the side and sideLoses; another side logs and gives 3.
  virtual int GetWinnerSide() const;
  virtual void OnEvent(const FightEvent& event) { (void)event; }

  // The side word of an element: first word 1, second 2, third (also when absent) 3; another
  // word logs an error and gives 0.
  static int ParseSide(pugi::xml_node element);

  // Earlier names, kept for callers.
  int GetValue() const { return side_; }
  void SetValue(int side) { side_ = side; }
  bool GetReadFlag() const { return knockOut_; }
  bool GetSecondFlag() const { return sideLoses_; }
  void SetSecondFlag(bool flag) { sideLoses_ = flag; }
  void AddEventType(int code) { AddEvent(code); }
  bool ListensTo(int code) const { return HandlesEvent(code); }
  const std::vector<int>& GetEventTypes() const { return events_; }
  void ResetAfterLoad() { Reset(); }

 private:
  int side_;
  std::vector<int> events_;
  bool knockOut_ = false;
  bool sideLoses_ = true;
};

// The plain side-bound modifier of kind 40 and of the side-bound kinds without parameters of
// their own.
class PlainSidedModifier : public SidedFightModifier {
 public:
  PlainSidedModifier(int kind, int side, pugi::xml_node element);
  FightModifierPtr Clone() const override;
};

// The six rank words, 0 to 5; another word logs an error and gives 0.
class RankWord {
 public:
  static int Parse(const std::string& word);
};

}  // namespace riposte
