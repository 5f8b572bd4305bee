#pragma once
// The rule actions' host over the running fight: the current controller and the fighters behind
// the rule subjects. Parts the fighter does not offer yet keep the absent-object defaults.
#include "fight/rules/rule_action_host.h"

namespace riposte {

class FightRuleActionHost : public RuleActionHost {
 public:
  // Installs one as the rule actions' host.
  static void Install();

  bool HasFight() const override;
  bool HasPresenter() const override;
  int FrameCount() const override;
  void ChangeHealth(const RuleSubject* target, float amount) override;

  bool HasCurrentHit(const RuleSubject* event_fighter) const override;
  void ModifyHit(const RuleSubject* event_fighter, int critical, int block, int knockdown,
                 int countdown, std::optional<float> damage) override;
  void AddPerkToHit(const RuleSubject* event_fighter, int perk_id) override;
  std::optional<float> HealthFromHit(const RuleSubject* event_fighter, const RuleSubject* target,
                                     float factor) override;
  void SetViewVisible(const RuleSubject* target, bool visible) override;
  void SetDamageMultiplier(const RuleSubject* target, float multiplier) override;
  void SetDamageBonus(const RuleSubject* target, float bonus) override;
};

}  // namespace riposte
