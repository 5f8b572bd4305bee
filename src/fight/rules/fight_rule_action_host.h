#pragma once
// The rule actions' host over one running fight: the controller that installed it and the
// fighters behind the rule subjects. The controller installs it when it is made and takes it
// away when the fight is exited or destroyed, whichever comes first. The owner definition's own
// parts (perk id, icon, rules, the content table) are answered by the item definitions through
// the host's `owners`; without them they keep the defaults of a host without a fight.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fight/runtime/rule_runtime_host.h"

namespace riposte {

class FightController;
class Fighter;

class FightRuleActionHost : public RuleRuntimeHost {
 public:
  struct OwnerHooks {
    std::function<int(const RuleOwner* owner)> perkId;
    std::function<std::string(const RuleOwner* owner)> iconName;
    std::function<std::vector<const RuleDef*>(const RuleOwner* owner)> rules;
    std::function<bool(const std::string& name)> contentEnabled;
  };

  explicit FightRuleActionHost(FightController* controller);

  // The item definitions' answers for this fight's owners; each empty part keeps its default.
  OwnerHooks owners;

  // Installs a host over the controller; Uninstall takes it away when it is still the one
  // installed (a later fight's host is left alone).
  static std::shared_ptr<FightRuleActionHost> InstallFor(FightController& controller);
  void Uninstall();
  FightController* GetController() const { return controller_; }

  // ---- The fight.
  bool HasFight() const override;
  bool HasPresenter() const override;
  int FrameCount() const override;
  void ChangeHealth(const RuleSubject* target, float amount) override;

  // ---- The owner definition.
  int PerkId(const RuleOwner* owner) const override;
  std::string IconName(const RuleOwner* owner) const override;
  std::vector<const RuleDef*> Rules(const RuleOwner* owner) const override;
  bool OnPlayerSide(const RuleOwner* owner) const override;
  bool ContentEnabled(const std::string& name) const override;
  bool RecordPerk(int perk_id, int frame) override;

  // ---- The HUD effect panels.
  void ShowIndicator(const ActionInstance& instance) override;
  void RemoveIndicator(const ActionInstance& instance) override;
  void UpdateIndicator(const ActionInstance& found, const ActionInstance& by, bool count) override;

  // ---- The fighters.
  void ChangeStat(const RuleSubject* target, const std::string& stat, int amount,
                  int sign) override;
  void RemoveComponentsOfKind(const RuleSubject* target, int kind) override;
  void RemoveComponentsNamed(const RuleSubject* target, const std::string& name) override;
  void AddMeterCharges(const RuleSubject* target, int count) override;
  void AddMeterFill(const RuleSubject* target, float amount) override;
  void UpdateMeter(const RuleSubject* target) override;
  bool HasCurrentHit(const RuleSubject* event_fighter) const override;
  void ModifyHit(const RuleSubject* event_fighter, int critical, int block, int knockdown,
                 int countdown, std::optional<float> damage) override;
  void AddPerkToHit(const RuleSubject* event_fighter, int perk_id) override;
  std::optional<float> HealthFromHit(const RuleSubject* event_fighter, const RuleSubject* target,
                                     float factor) override;
  void SetViewVisible(const RuleSubject* target, bool visible) override;
  void SetAiProfile(const RuleSubject* target, const std::string& name) override;
  void SetNamedValue(const RuleSubject* target, const std::string& name, float value) override;
  int StatusKind(const std::string& name) const override;
  void SetStatus(const RuleSubject* target, int kind, int count) override;
  void SetPushScale(const RuleSubject* target, float x, float y, float z) override;
  void SetDamageMultiplier(const RuleSubject* target, float multiplier) override;
  void SetDamageBonus(const RuleSubject* target, float bonus) override;

 private:
  // The controller, while its fight is the current one.
  FightController* Live() const;
  // The fighter behind a subject, while it belongs to this fight.
  Fighter* FighterOf(const RuleSubject* subject) const;
  // The owner's current fighter: the fighter whose rule set holds the owner.
  Fighter* OwnerFighter(const RuleOwner* owner) const;

  FightController* controller_;
};

}  // namespace riposte
