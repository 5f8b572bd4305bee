#pragma once
// What the rule actions change in the fight and ask of the rule runtime, the owner definitions
// and the HUD. The fight installs one; the default has no fight, so every action takes its
// absent-object path.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/fight/rule_event.h"

namespace riposte {

class ActionInstance;
class RuleDef;

class RuleActionHost {
 public:
  virtual ~RuleActionHost() = default;

  // The installed host (never null; the default when none is installed).
  static RuleActionHost& Current();
  static void Install(std::shared_ptr<RuleActionHost> host);

  // ---- The fight.
  virtual bool HasFight() const { return false; }
  virtual bool HasPresenter() const { return false; }
  virtual int FrameCount() const { return 0; }
  virtual void ChangeHealth(const RuleSubject* /*target*/, float /*amount*/) {}

  // ---- The rule runtime.
  virtual RuleValues* Context() { return nullptr; }
  virtual void FireActionEnded(const RuleSubject* /*target*/) {}
  virtual void AddEnded(const std::shared_ptr<ActionInstance>& /*instance*/) {}
  virtual void RegisterActive(const std::string& /*key*/,
                              const std::shared_ptr<ActionInstance>& /*instance*/) {}
  virtual void UnregisterActive(const std::string& /*key*/, const ActionInstance* /*instance*/) {}
  virtual std::vector<std::shared_ptr<ActionInstance>> FindActiveByKey(const std::string& /*key*/) {
    return {};
  }
  virtual void ConsumeUse(const RuleOwner* /*owner*/) {}
  // Applies the rule at once for the target's rule set, the target as event fighter.
  virtual void ActivateNow(const RuleSubject* /*target*/, const RuleDef& /*rule*/) {}

  // ---- The owner definition.
  virtual int PerkId(const RuleOwner* /*owner*/) const { return -1; }
  virtual std::string IconName(const RuleOwner* /*owner*/) const { return {}; }
  virtual std::vector<const RuleDef*> Rules(const RuleOwner* /*owner*/) const { return {}; }
  // The owner's current fighter has a player loadout.
  virtual bool OnPlayerSide(const RuleOwner* /*owner*/) const { return false; }
  // The content table has an enabled entry of that name.
  virtual bool ContentEnabled(const std::string& /*name*/) const { return false; }
  // Appends a triggered perk to the player side's round record; false without one.
  virtual bool RecordPerk(int /*perk_id*/, int /*frame*/) { return false; }

  // ---- The HUD effect panels.
  virtual void ShowIndicator(const ActionInstance& /*instance*/) {}
  virtual void RemoveIndicator(const ActionInstance& /*instance*/) {}
  virtual void UpdateIndicator(const ActionInstance& /*found*/, const ActionInstance& /*by*/,
                               bool /*count*/) {}

  // ---- The fighters.
  // The stat of the target's loadout changes by sign x the amount converted through the stat
  // rules.
  virtual void ChangeStat(const RuleSubject* /*target*/, const std::string& /*stat*/,
                          int /*amount*/, int /*sign*/) {}
  virtual void RemoveComponentsOfKind(const RuleSubject* /*target*/, int /*kind*/) {}
  virtual void RemoveComponentsNamed(const RuleSubject* /*target*/, const std::string& /*name*/) {}
  virtual void AddMeterCharges(const RuleSubject* /*target*/, int /*count*/) {}
  virtual void AddMeterFill(const RuleSubject* /*target*/, float /*amount*/) {}
  virtual void UpdateMeter(const RuleSubject* /*target*/) {}
  // The event fighter's current hit: flags >= 0 set, a damage writes computed and applied damage.
  virtual bool HasCurrentHit(const RuleSubject* /*event_fighter*/) const { return false; }
  virtual void ModifyHit(const RuleSubject* /*event_fighter*/, int /*critical*/, int /*block*/,
                         int /*knockdown*/, int /*countdown*/, std::optional<float> /*damage*/) {}
  // Adds the perk id to the current hit's list once.
  virtual void AddPerkToHit(const RuleSubject* /*event_fighter*/, int /*perk_id*/) {}
  // The hit's applied damage x (opponent's damage factor / the hit defender's damage factor) of
  // the target; none when it cannot be computed.
  virtual std::optional<float> HealthFromHit(const RuleSubject* /*event_fighter*/,
                                             const RuleSubject* /*target*/, float /*factor*/) {
    return std::nullopt;
  }
  virtual void SetViewVisible(const RuleSubject* /*target*/, bool /*visible*/) {}
  virtual void SetAiProfile(const RuleSubject* /*target*/, const std::string& /*name*/) {}
  virtual void SetNamedValue(const RuleSubject* /*target*/, const std::string& /*name*/,
                             float /*value*/) {}
  // The status kind of a name, 0 when unknown.
  virtual int StatusKind(const std::string& /*name*/) const { return 0; }
  virtual void SetStatus(const RuleSubject* /*target*/, int /*kind*/, int /*count*/) {}
  virtual void SetPushScale(const RuleSubject* /*target*/, float /*x*/, float /*y*/, float /*z*/) {}
  virtual void SetDamageMultiplier(const RuleSubject* /*target*/, float /*multiplier*/) {}
  virtual void SetDamageBonus(const RuleSubject* /*target*/, float /*bonus*/) {}
  // The rule-trace switch of the shared step context.
  virtual bool TraceRules() const { return false; }
};

}  // namespace riposte
