#pragma once
// The fight-time engine of item rules (perks, equipment effects): fighters register their
// loadout's effect items, the fight fires numbered events (kinds 1..13), every listening rule
// is tested before any action of the event starts, and passing rules become action instances
// that one runner per item executes. Lasting instances run tick by tick; their end is event 11.
//
// Besides the per-fight rule sets the runtime keeps a blackboard of named context values, a
// registry of running lasting instances by key and per-perk use counters. The registry and the
// counters are process-wide (runners and conditions reach them without a runtime), but a new
// runtime starts both empty, and rule sets dropped without ending unregister their running
// instances, so no fight finds another fight's instances.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "content/fight/fight_subject.h"
#include "content/fight/rule_actions.h"
#include "generic/event_map.h"

namespace riposte {

class MoveData;
class RuleItem;
class RuleRuntime;

// A context value: none, text, boolean, integer, float, a move or an item definition.
using RuleValue = std::variant<std::monostate, std::string, bool, int32_t, float, const MoveData*,
                               const RuleItem*>;
// Ordered by name, so walks over it never depend on addresses.
using RuleContextMap = std::map<std::string, RuleValue, std::less<>>;

// Names of the context values.
namespace rule_context {
inline constexpr const char* kMove = "move";
inline constexpr const char* kDamageKind = "damageKind";
inline constexpr const char* kCritical = "critical";
inline constexpr const char* kStagger = "stagger";
inline constexpr const char* kBlocked = "blocked";
inline constexpr const char* kDamage = "damage";
inline constexpr const char* kEventTickCount = "eventTickCount";
inline constexpr const char* kEndedAction = "endedAction";
inline constexpr const char* kActionKey = "actionKey";
inline constexpr const char* kActionItem = "actionItem";
}  // namespace rule_context

// Rule event kinds.
namespace rule_kind {
inline constexpr int kFightState = 1;
inline constexpr int kTicked = 2;
inline constexpr int kMeterLevel = 3;
inline constexpr int kCombo = 4;
inline constexpr int kBeforeCritical = 5;
inline constexpr int kAfterCritical = 6;
inline constexpr int kResolveHit = 7;
inline constexpr int kMeterCharged = 8;
inline constexpr int kMoveStarted = 9;
inline constexpr int kMoveEnded = 10;
inline constexpr int kActionEnded = 11;
inline constexpr int kZoneEntered = 12;
inline constexpr int kZoneLeft = 13;
inline constexpr int kFirst = 1;
inline constexpr int kLast = 13;
}  // namespace rule_kind

// What a rule's triggers are tested against.
struct RuleEvent {
  int32_t kind = 0;
  const RuleContextMap* context = nullptr;  // set only when fired with context
  const RuleSubject* owner = nullptr;       // the fighter of the rule set under test
  const RuleSubject* subject = nullptr;     // the fighter the event is about
  std::string actionKey;
};

// The argument of the runtime's own key 11.
struct RuleEventArgs {
  const RuleSubject* fighter = nullptr;
  RuleValue endedAction;  // none when absent
  int32_t kind = rule_kind::kActionEnded;
};

// What the runtime relies on in a rule definition.
class RuntimeRule {
 public:
  virtual ~RuntimeRule() = default;
  virtual RuleItem* GetItem() const = 0;
  // True as soon as one trigger's test differs from its negate flag; false without triggers.
  virtual bool MatchesEvent(const RuleEvent& event) const = 0;
  // True when every condition's test differs from its negate flag; true without conditions.
  virtual bool ConditionsHold(const RuleSubject* fighter,
                              const std::vector<std::string>& activeNames) const = 0;
  virtual const std::vector<std::shared_ptr<ActionDef>>& GetActions() const = 0;
};

// What the runtime relies on in an item definition that carries rules.
class RuleItem {
 public:
  virtual ~RuleItem() = default;
  // Appends, in rule order and once per rule, every rule with a trigger of the kind.
  virtual void CollectRulesForKind(int kind, std::vector<const RuntimeRule*>& list) const = 0;
  virtual void SetOwner(const RuleSubject* /*fighter*/) {}
};

struct EffectEntry {
  RuleItem* item = nullptr;
  bool active = true;
};

// The runner of one item's actions for one fighter. The runtime makes runners through the
// installed factory; the base takes the absent path (queued instances are dropped unrun).
class RuleRunner {
 public:
  explicit RuleRunner(RuleRuntime& runtime) : runtime_(&runtime) {}
  virtual ~RuleRunner() = default;
  RuleRunner(const RuleRunner&) = delete;
  RuleRunner& operator=(const RuleRunner&) = delete;

  // Starts every instance of the list in order (lasting ones join `active`), then empties it.
  virtual void Dispatch(std::vector<std::shared_ptr<ActionInstance>>& list) { list.clear(); }
  // Dispatches the pending instances in the order queued, then empties the list.
  virtual void FlushPending();
  // Advances the running instances and ends the due ones.
  virtual void Tick() {}
  // Ends every running instance (force) or only those marked to end.
  virtual void ExpireAll(bool /*force*/) {}
  // Empties endedNames and sets the context value endedAction to none.
  virtual void ClearEndedNames();

  RuleRuntime& Runtime() const { return *runtime_; }

  EffectEntry binding;
  std::vector<std::shared_ptr<ActionInstance>> pending;
  std::vector<std::shared_ptr<ActionInstance>> active;
  std::vector<std::string> activeNames;
  std::vector<RuleValue> endedNames;

 private:
  RuleRuntime* runtime_;
};
using FightRulesRunner = RuleRunner;

class FighterRuleSet {
 public:
  explicit FighterRuleSet(const RuleSubject* f) : fighter(f) {}
  // The list of a kind 1..13, none for any other kind.
  const std::vector<const RuntimeRule*>* GetRulesForKind(int kind) const;
  // The first entry of the item, or none.
  EffectEntry* FindEntry(const RuleItem* item);
  void SetEntryActive(const RuleItem* item, bool active);

  const RuleSubject* fighter;
  std::vector<std::shared_ptr<RuleRunner>> runners;
  std::vector<EffectEntry> effectEntries;
  std::vector<const RuntimeRule*> rulesByKind[rule_kind::kLast];
  // Set when the set leaves the runtime; walks still holding it skip it.
  bool dropped = false;
};

// The argument of DeactivateItems: a fighter and the items to switch off.
struct RuleItemsRecord {
  const RuleSubject* fighter = nullptr;
  std::vector<RuleItem*> items;
};

class RuleRuntime : public EventMap<const RuleEventArgs&> {
 public:
  using RunnerFactory = std::function<std::shared_ptr<RuleRunner>(RuleRuntime&)>;
  // The loadout effect list of a fighter (its items in order); none installed gives none.
  using EffectSource = std::function<std::vector<RuleItem*>(const RuleSubject* fighter)>;
  // The uses of a perk key in the perk inventory; unknown keys (and no source) give 0.
  using PerkCountSource = std::function<int32_t(const std::string& key)>;
  // The integer of an action's duration text; none installed renders the definition's value
  // template without arguments (0 without one).
  using DurationSource = std::function<int32_t(const ActionDef& definition)>;

  // Starts the process-wide registry and use counters empty.
  RuleRuntime();
  ~RuleRuntime() override;

  RuleContextMap& GetContext() { return context_; }
  const RuleContextMap& GetContext() const { return context_; }

  void RegisterFighter(const RuleSubject* fighter);
  void RegisterFighter(const RuleSubject* fighter, const std::vector<RuleItem*>& effects);
  void RemoveFighter(const RuleSubject* fighter);
  void ClearRuleSets();
  void ResetForRound(const std::vector<const RuleSubject*>& fighters);

  // Tests every listening rule of every set, then lets the runners start what passed.
  bool Fire(const RuleSubject* subject, int kind, bool withContext);
  void Tick();
  void EndTick();
  void StopAll();
  void DeactivateItems(const RuleItemsRecord& record);
  void ReactivateItems();

  void Evaluate(FighterRuleSet& set, const RuleSubject* subject, const RuleEvent* event,
                const RuntimeRule& rule, bool immediate);
  void Activate(FighterRuleSet& set, const RuleSubject* subject, const RuntimeRule& rule,
                bool immediate);
  void ActivateFor(const RuleSubject* fighter, const RuntimeRule& rule, bool immediate);
  RuleRunner* FindRunner(const RuleSubject* fighter, const RuleItem* item) const;
  RuleRunner* FindRunnerInSet(const FighterRuleSet& set, const RuleItem* item) const;
  FighterRuleSet* FindRuleSet(const RuleSubject* fighter) const;
  const std::vector<std::shared_ptr<FighterRuleSet>>& RuleSets() const { return ruleSets_; }

  void CollectActiveFor(const RuleSubject* fighter,
                        std::vector<std::shared_ptr<ActionInstance>>& list) const;
  void CollectEndedFor(const RuleSubject* fighter,
                       std::vector<std::shared_ptr<ActionInstance>>& list) const;
  void AddEnded(std::shared_ptr<ActionInstance> instance);
  void ClearEnded() { endedThisTick_.clear(); }

  // A fresh instance for the set's fighter: target resolved, duration read.
  std::shared_ptr<ActionInstance> MakeInstance(const RuleSubject* fighter,
                                               const RuleSubject* subject,
                                               const ActionDef& definition) const;

  // ---- Process-wide registry of running lasting instances by key.
  static void RegisterActive(const std::shared_ptr<ActionInstance>& instance);
  static void UnregisterActive(const ActionInstance& instance);
  static const std::vector<std::shared_ptr<ActionInstance>>* FindActiveByKey(
      const std::string& key);
  static std::shared_ptr<ActionInstance> FindActiveByName(const std::string& name,
                                                          const std::string& key);
  static bool IsActiveByName(const std::string& name, const std::string& key);
  static void ClearActiveRegistry();
  // Total instances held under every key (tests and checks between fights).
  static std::size_t RegisteredCount();

  // ---- Process-wide perk use counters.
  static void EnsureUses(const std::string& key);
  static void ConsumeUse(const std::string& key);
  static bool HasUsesLeft(const std::string& key);
  // The counter, or none when the key was never used this fight.
  static const int32_t* UsesLeft(const std::string& key);
  static void ClearUses();
  static std::size_t UseCounterCount();

  // ---- Installed by the fight's owners at start-up; defaults take the absent path.
  static void SetRunnerFactory(RunnerFactory factory);
  static void SetEffectSource(EffectSource source);
  static void SetPerkCountSource(PerkCountSource source);
  static void SetDurationSource(DurationSource source);

  // The context value's text, or empty for absent, none or another kind.
  std::string ContextText(const char* name) const;

 private:
  void AddItemRules(FighterRuleSet& set, RuleItem* item);
  void Drop(FighterRuleSet& set);
  std::shared_ptr<RuleRunner> MakeRunner(RuleItem* item);
  void NotifyFired(const RuleSubject* subject, int kind);
  void FlushPending();
  // Shared handles of the sets and runners now present, for walks that nested events may
  // change underneath.
  std::vector<std::shared_ptr<FighterRuleSet>> SnapshotSets() const { return ruleSets_; }

  RuleContextMap context_;
  std::vector<std::shared_ptr<FighterRuleSet>> ruleSets_;
  std::vector<std::shared_ptr<ActionInstance>> endedThisTick_;
};

}  // namespace riposte
