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
#include <vector>

#include "content/fight/fight_subject.h"
#include "content/fight/rule_actions.h"
#include "content/fight/rule_event.h"
#include "content/fight/rule_filters.h"
#include "content/fight/rule_records.h"
#include "fight/rules/fight_rules.h"
#include "generic/event_map.h"
#include "generic/snapshot_pool.h"

namespace riposte {

class RuleRuntime;

using RuleValue = RuleValues::Value;

// The runtime's view of rule kinds (the filters' numbering).
namespace rule_kind {
inline constexpr int kFirst = 1;
inline constexpr int kLast = 13;
inline constexpr int kActionEnded = static_cast<int>(RuleEventKind::ActionEnded);
}  // namespace rule_kind

// The argument of the runtime's own key 11.
struct RuleEventArgs {
  const RuleSubject* fighter = nullptr;
  RuleValue endedAction;  // none when absent
  int32_t kind = rule_kind::kActionEnded;
};

// An owner definition (item, effect) of a fighter's loadout effect list, and whether its rules
// take part. A new active entry is also the binding of each runner.
class EffectEntry {
 public:
  EffectEntry() = default;
  EffectEntry(const RuleOwner* i, bool a) : item(i), active(a) {}
  const RuleOwner* item = nullptr;
  bool active = true;
};

class FighterRuleSet {
 public:
  explicit FighterRuleSet(const RuleSubject* f) : fighter(f) {}
  // The list of a kind 1..13, none for any other kind.
  const std::vector<const RuleDef*>* GetRulesForKind(int kind) const;
  // The first entry of the item, or none.
  EffectEntry* FindEntry(const RuleOwner* item);
  void SetEntryActive(const RuleOwner* item, bool active);

  const RuleSubject* fighter;
  std::vector<std::shared_ptr<FightRules>> runners;
  std::vector<EffectEntry> effectEntries;
  std::vector<const RuleDef*> rulesByKind[rule_kind::kLast];
  // Set when the set leaves the runtime; walks still holding it skip it.
  bool dropped = false;
};

// The argument of DeactivateItems: a fighter and the items to switch off.
struct RuleItemsRecord {
  const RuleSubject* fighter = nullptr;
  std::vector<const RuleOwner*> items;
};

// A command that names rules of its owner's items (a move's named signal, raised with the
// fighter as owner): the rules of that name start at once for the owner, without a trigger
// test, when their item's entry is active and their conditions hold.
struct RuleCommand {
  const RuleSubject* owner = nullptr;
  std::string ruleName;
};

class RuleRuntime : public EventMap<const RuleEventArgs&> {
 public:
  // Makes the runner of an owner definition; none installed makes a plain `FightRules`.
  using RunnerFactory =
      std::function<std::shared_ptr<FightRules>(RuleRuntime&, const RuleOwner* item)>;
  // The loadout effect list of a fighter (its owner definitions in order); none installed
  // gives none.
  using EffectSource = std::function<std::vector<const RuleOwner*>(const RuleSubject* fighter)>;
  // The rules of an owner definition in rule order; none installed asks the rule-action host.
  using RulesSource = std::function<std::vector<const RuleDef*>(const RuleOwner* item)>;
  // Tells an owner definition which fighter it serves now; none installed does nothing.
  using OwnerBinder = std::function<void(const RuleOwner* item, const RuleSubject* fighter)>;
  // The uses of a perk key in the perk inventory; unknown keys (and no source) give 0.
  using PerkCountSource = std::function<int32_t(const std::string& key)>;
  // The integer of an action's duration text; none installed renders the definition's
  // duration template without arguments (0 without one).
  using DurationSource = std::function<int32_t(const ActionDef& definition)>;
  // What the fight's owners give the runtime (`FightGameHosts::ruleRuntime`); defaults take the
  // absent path.
  struct Hooks {
    RunnerFactory runnerFactory;
    EffectSource effectSource;
    RulesSource rulesSource;
    OwnerBinder ownerBinder;
    PerkCountSource perkCountSource;
    DurationSource durationSource;
  };

  // Starts the process-wide registry and use counters empty.
  RuleRuntime();
  ~RuleRuntime() override;

  RuleValues& GetContext() { return context_; }
  const RuleValues& GetContext() const { return context_; }

  void RegisterFighter(const RuleSubject* fighter);
  void RegisterFighter(const RuleSubject* fighter, const std::vector<const RuleOwner*>& effects);
  void RemoveFighter(const RuleSubject* fighter);
  void ClearRuleSets();
  void ResetForRound(const std::vector<const RuleSubject*>& fighters);

  // Tests every listening rule of every set, then lets the runners start what passed.
  bool Fire(const RuleSubject* subject, int kind, bool withContext);
  bool Fire(const RuleSubject* subject, RuleEventKind kind, bool withContext) {
    return Fire(subject, static_cast<int>(kind), withContext);
  }
  void Tick();
  void EndTick();
  void StopAll();
  void DeactivateItems(const RuleItemsRecord& record);
  void ReactivateItems();
  // Starts the named rules of the owner's rule set (nothing for an owner without one, an
  // empty name or a name no rule of its items carries).
  void HandleCommand(const RuleCommand& command);

  void Evaluate(FighterRuleSet& set, const RuleSubject* subject, const RuleEvent* event,
                const RuleDef& rule, bool immediate);
  void Activate(FighterRuleSet& set, const RuleSubject* subject, const RuleDef& rule,
                bool immediate);
  void ActivateFor(const RuleSubject* fighter, const RuleDef& rule, bool immediate);
  FightRules* FindRunner(const RuleSubject* fighter, const RuleOwner* item) const;
  FightRules* FindRunnerInSet(const FighterRuleSet& set, const RuleOwner* item) const;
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

  // Appends, in rule order and once per rule, every rule of the item with a filter of the kind.
  static void CollectRulesForKind(const RuleOwner* item, int kind,
                                  std::vector<const RuleDef*>& list);

  // The context value's text, or empty for absent, none or another kind.
  std::string ContextText(std::string_view name) const;

 private:
  void AddItemRules(FighterRuleSet& set, const RuleOwner* item);
  void Drop(FighterRuleSet& set);
  std::shared_ptr<FightRules> MakeRunner(const RuleOwner* item);
  void NotifyFired(const RuleSubject* subject, int kind);
  void FlushPending();
  // Shared handles of the sets and runners now present, for walks that nested events may
  // change underneath.
  SnapshotPool<std::shared_ptr<FighterRuleSet>>::Snapshot SnapshotSets() const { return setSnapshots_.Take(ruleSets_); }
  SnapshotPool<std::shared_ptr<FightRules>>::Snapshot SnapshotRunners(const FighterRuleSet& set) const {
    return runnerSnapshots_.Take(set.runners);
  }

  RuleValues context_;
  std::vector<std::shared_ptr<FighterRuleSet>> ruleSets_;
  std::vector<std::shared_ptr<ActionInstance>> endedThisTick_;
  mutable SnapshotPool<std::shared_ptr<FighterRuleSet>> setSnapshots_;
  mutable SnapshotPool<std::shared_ptr<FightRules>> runnerSnapshots_;
};

}  // namespace riposte
