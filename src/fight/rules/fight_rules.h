#pragma once
// The runner of one owner definition's actions for one fighter: dispatches action instances by
// kind, keeps lasting ones active tick by tick and undoes them when they end. Everything it
// changes in the fight goes through the installed `RuleActionHost`.
#include <memory>
#include <string>
#include <vector>

#include "content/fight/rule_records.h"
#include "fight/rules/rule_action_host.h"

namespace riposte {

class EffectEntry;

class FightRules {
 public:
  using Instances = std::vector<std::shared_ptr<ActionInstance>>;

  FightRules() = default;
  explicit FightRules(const RuleOwner* owner_definition) : owner(owner_definition) {}
  virtual ~FightRules() = default;

  // Starts every instance of the list in order, empties it, then ends the instances marked to
  // end.
  virtual void Dispatch(Instances& list);
  // Dispatches the pending list when it is not empty.
  void FlushPending();
  // Once per fight tick: per-tick kinds act, due or marked instances end. Instances started
  // while the walk runs wait for the next tick.
  virtual void Tick();
  // force: ends every active instance; else only the ones marked to end.
  virtual void ExpireAll(bool force);
  // Ends one active instance: undo, bookkeeping, the action-ended event.
  void Expire(const std::shared_ptr<ActionInstance>& instance);
  // Empties the saved ended names and sets the ended-action context value to none.
  virtual void ClearEndedNames();
  // Counts a triggered perk of a player-side owner and reports it to the round record.
  void RecordTriggeredPerk();
  bool IsOwnerOnPlayerSide() const;

  Instances& GetPending() { return pending; }
  const Instances& GetActive() const { return active; }
  const std::vector<std::string>& GetActiveIds() const { return activeNames; }
  const std::vector<std::string>& GetSavedValues() const { return endedNames; }

  const RuleOwner* owner = nullptr;      // the owner definition this runner serves
  std::shared_ptr<EffectEntry> binding;  // the rule runtime's entry for the owner
  Instances pending;
  Instances active;
  std::vector<std::string> activeNames;  // one entry per active instance
  std::vector<std::string> endedNames;   // earlier ended-action values, cleared every tick

 private:
  // The kind's handler; undo only for lasting kinds. False when the instance was skipped.
  bool Apply(ActionInstance& instance, bool undo);
  // The kinds' handlers that take more than a few lines.
  bool ShowIndicator(ActionInstance& instance, bool undo, bool hud);
  void ChangeStats(ActionInstance& instance, bool undo);
  void CancelNamed(const ActionDef& action);
  bool RestartNamed(const ActionDef& action);
  void UpdateIndicators(ActionInstance& instance, bool hud);
  void RunNamedRules(const ActionDef& action, const RuleSubject* target);
  void ModifyHitOf(ActionInstance& instance);
  bool SetClampedValue(const ActionDef& action, const RuleSubject* target);
  void HealFromHit(ActionInstance& instance);
  // This runner's active instances, then those of the action's group when it names one.
  template <typename Visit>
  void ForActiveAndGroup(const ActionDef& action, Visit&& visit);
  void Trace(const ActionInstance& instance, bool start) const;
  bool IsActive(const ActionInstance* instance) const;
};

}  // namespace riposte
