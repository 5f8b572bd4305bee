#pragma once
// The runner of one owner definition's actions for one fighter: dispatches action instances by
// kind, keeps lasting ones active tick by tick and undoes them when they end. The fight side of
// each action goes through the installed `RuleActionHost`.
#include <memory>
#include <string>
#include <vector>

#include "content/fight/rule_records.h"
#include "fight/rules/rule_action_host.h"
#include "fight/runtime/rule_runtime.h"

namespace riposte {

class FightRules : public RuleRunner {
 public:
  using Instances = std::vector<std::shared_ptr<ActionInstance>>;

  explicit FightRules(RuleRuntime& runtime) : RuleRunner(runtime) {}

  // Makes the rule runtime build these runners and read durations from the duration templates.
  static void Install();

  // Starts every instance of the list in order, empties it, then ends the instances marked to
  // end.
  void Dispatch(Instances& list) override;
  // Once per fight tick: per-tick kinds act, due or marked instances end. Instances started
  // while the walk runs wait for the next tick.
  void Tick() override;
  // force: ends every active instance; else only the ones marked to end.
  void ExpireAll(bool force) override;
  // Ends one active instance: undo, bookkeeping, the action-ended event.
  void Expire(const std::shared_ptr<ActionInstance>& instance);
  // Counts a triggered perk of a player-side owner and reports it to the round record.
  void RecordTriggeredPerk();
  bool IsOwnerOnPlayerSide() const;

  const RuleItem* GetOwner() const { return binding.item; }
  Instances& GetPending() { return pending; }
  const Instances& GetActive() const { return active; }
  const std::vector<std::string>& GetActiveIds() const { return activeNames; }
  const std::vector<RuleValue>& GetSavedValues() const { return endedNames; }

 private:
  // The kind's handler; undo only for lasting kinds. False when the instance was skipped.
  bool Apply(ActionInstance& instance, bool undo);
  void Trace(const ActionInstance& instance, bool start) const;
  bool IsActive(const ActionInstance* instance) const;
};

}  // namespace riposte
