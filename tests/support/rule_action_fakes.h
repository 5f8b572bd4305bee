/*
 * Effects on the fight become Call entries with a short tag, a subject, one number and one text,
 * whichever of these the effect has. Queries answer from public fields, so a test sets the fight
 * up by assigning them. Active instances, ended instances, perks and hit perks have lists of their
 * own, because later calls or the test need the objects or ids themselves. Recording an effect
 * does not carry it out: a health change leaves an entry and alters no subject.
 */
#pragma once
// A rule action host that records what the rule actions do to the fight.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/fight/rule_actions.h"
#include "content/fight/rule_event.h"
#include "content/fight/rule_records.h"
#include "fight/rules/rule_action_host.h"

namespace riposte::testing {

class RecordingRuleHost : public RuleActionHost {
 public:
  struct Call {
    std::string what;
    // Not owned; a test may compare it at any time but may follow it only while the subject still
    // exists.
    const RuleSubject* fighter = nullptr;
    float value = 0.0f;
    std::string text;
  };

  bool HasFight() const override { return fight; }
  bool HasPresenter() const override { return presenter; }
  int FrameCount() const override { return frame; }
  void ChangeHealth(const RuleSubject* t, float amount) override { Add("health", t, amount); }
  // Null without a fight, though the values stay in `context` and return when `fight` is set
  // again.
  RuleValues* Context() override { return fight ? &context : nullptr; }
  void FireActionEnded(const RuleSubject* t) override {
    // The name of the ended action is read from the context, so it must be stored there before
    // this call; the entry is made before `onEnded` runs, which keeps nested endings in order.
    Add("ended", t, 0, context.GetText(rule_keys::kEndedAction));
    if (onEnded) onEnded(t);
  }
  void AddEnded(const std::shared_ptr<ActionInstance>& instance) override {
    endedThisTick.push_back(instance);
  }
  void RegisterActive(const std::string& key, const std::shared_ptr<ActionInstance>& i) override {
    // Duplicates are kept: the same key may hold several instances, and a pair registered twice
    // needs two removals.
    registry.emplace_back(key, i);
  }
  void UnregisterActive(const std::string& key, const ActionInstance* i) override {
    for (auto it = registry.begin(); it != registry.end(); ++it) {
      // Key and instance must both match. The return right after erase matters, since erase
      // invalidates the iterator; a pair that is not found changes nothing.
      if (it->first == key && it->second.get() == i) {
        registry.erase(it);
        return;
      }
    }
  }
  std::vector<std::shared_ptr<ActionInstance>> FindActiveByKey(const std::string& key) override {
    // The result is a separate list that shares ownership, in order of registration, so a caller
    // may unregister instances while walking it.
    std::vector<std::shared_ptr<ActionInstance>> found;
    for (const auto& [k, i] : registry) {
      if (k == key) found.push_back(i);
    }
    return found;
  }
  void ConsumeUse(const RuleOwner*) override { ++usesConsumed; }
  void ActivateNow(const RuleSubject* t, const RuleDef& rule) override {
    Add("activate", t, 0, rule.GetId());
  }
  int PerkId(const RuleOwner*) const override { return perkId; }
  std::string IconName(const RuleOwner*) const override { return ownerIcon; }
  std::vector<const RuleDef*> Rules(const RuleOwner*) const override { return rules; }
  bool OnPlayerSide(const RuleOwner*) const override { return playerSide; }
  bool ContentEnabled(const std::string&) const override { return contentEnabled; }
  bool RecordPerk(int id, int at) override {
    // Repeats are kept here, whereas AddPerkToHit drops an id it already holds.
    perks.emplace_back(id, at);
    return true;
  }
  void ShowIndicator(const ActionInstance& i) override { Add("show", i.target, 0, i.iconPath); }
  void RemoveIndicator(const ActionInstance& i) override { Add("hide", i.target, 0, i.iconPath); }
  // The second instance is not recorded; the value is 1 when the count flag is set and 0
  // otherwise.
  void UpdateIndicator(const ActionInstance& f, const ActionInstance&, bool count) override {
    Add("update", f.target, count ? 1.0f : 0.0f);
  }
  void ChangeStat(const RuleSubject* t, const std::string& stat, int amount, int sign) override {
    // Amount and sign are folded into one number: amount 3 with sign -1 is recorded as -3.
    Add("stat", t, static_cast<float>(amount * sign), stat);
  }
  void RemoveComponentsOfKind(const RuleSubject* t, int kind) override {
    Add("remove_kind", t, static_cast<float>(kind));
  }
  void RemoveComponentsNamed(const RuleSubject* t, const std::string& name) override {
    Add("remove_named", t, 0, name);
  }
  void AddMeterCharges(const RuleSubject* t, int n) override { Add("charges", t, n); }
  void AddMeterFill(const RuleSubject* t, float v) override { Add("fill", t, v); }
  void ModifyHit(const RuleSubject* t, int c, int b, int k, int cd,
                 std::optional<float> damage) override {
    // With no damage given the value is -99, which tells it from a given damage of 0. The four
    // numbers go into the text in argument order, so 1, 0, 2, 0 reads "1,0,2,0".
    Add("modify", t, damage.value_or(-99.0f),
        std::to_string(c) + "," + std::to_string(b) + "," + std::to_string(k) + "," +
            std::to_string(cd));
  }
  void AddPerkToHit(const RuleSubject*, int id) override {
    for (int existing : hitPerks) {
      if (existing == id) return;
    }
    hitPerks.push_back(id);
  }
  std::optional<float> HealthFromHit(const RuleSubject*, const RuleSubject*, float f) override {
    if (!healthFromHit) return std::nullopt;
    // The field is scaled by the factor: 40 with 0.25 gives 10. An unset field gives no value,
    // which differs from 0.
    return *healthFromHit * f;
  }
  void SetViewVisible(const RuleSubject* t, bool visible) override {
    Add("view", t, visible ? 1.0f : 0.0f);
  }
  void SetNamedValue(const RuleSubject* t, const std::string& name, float v) override {
    Add("named", t, v, name);
  }
  // "hasted" is the one name known here; others answer 0.
  int StatusKind(const std::string& name) const override { return name == "hasted" ? 9 : 0; }
  void SetStatus(const RuleSubject* t, int kind, int count) override {
    Add("status", t, static_cast<float>(count), std::to_string(kind));
  }
  void SetDamageMultiplier(const RuleSubject* t, float m) override { Add("multiplier", t, m); }
  void SetDamageBonus(const RuleSubject* t, float b) override { Add("bonus", t, b); }
  // Only x is recorded, so a test cannot see the other two scales.
  void SetPushScale(const RuleSubject* t, float x, float, float) override { Add("push", t, x); }

  int Count(const std::string& what) const {
    int n = 0;
    for (const Call& c : calls) n += c.what == what ? 1 : 0;
    return n;
  }
  void Add(std::string what, const RuleSubject* f, float v = 0, std::string text = {}) {
    calls.push_back({std::move(what), f, v, std::move(text)});
  }

  bool fight = true;
  bool presenter = true;
  bool playerSide = true;
  bool contentEnabled = true;
  int frame = 0;
  int perkId = 77;
  std::string ownerIcon = "owner_icon";
  std::optional<float> healthFromHit;
  std::vector<const RuleDef*> rules;
  RuleValues context;
  std::vector<Call> calls;
  std::vector<std::shared_ptr<ActionInstance>> endedThisTick;
  std::vector<std::pair<std::string, std::shared_ptr<ActionInstance>>> registry;
  std::vector<std::pair<int, int>> perks;
  std::vector<int> hitPerks;
  int usesConsumed = 0;
  std::function<void(const RuleSubject*)> onEnded;
};

}  // namespace riposte::testing
