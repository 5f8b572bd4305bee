/*
 * Stands in for a fighter whose readings are constants: health is 1, the other numbers are 0, and
 * there is no current move, interval list or equipped entry.
 */
#pragma once
// A fighter for rule tests: every reading is neutral, the opponent is set by the test.
#include <string>
#include <utility>
#include <vector>

#include "content/fight/fight_subject.h"

namespace riposte::testing {

class FakeRuleFighter : public RuleSubject {
 public:
  explicit FakeRuleFighter(std::string n) : name(std::move(n)) {}
  RuleSubject* GetOpponent() const override { return opponent; }
  bool HasLoadout() const override { return true; }
  float GetHealth() const override { return 1.0f; }
  float GetMeter() const override { return 0.0f; }
  int GetTierIndex() const override { return 0; }
  int GetCategory() const override { return 0; }
  int GetRuleValue(int) const override { return 0; }
  int GetMeterCharges() const override { return 0; }
  int GetMeterCounter() const override { return 0; }
  float GetStagger() const override { return 0.0f; }
  bool GetRuleFlag() const override { return false; }
  const std::string* GetCurrentMove() const override { return nullptr; }
  int GetCurrentFrame() const override { return 0; }
  const std::vector<const AttackInterval*>* CurrentIntervals() const override { return nullptr; }
  std::vector<EquippedEntry> EquippedEntries() const override { return {}; }

  std::string name;
  // Not owned: the test must keep the other fighter alive while this is in use. The link runs one
  // way, so two fighters facing each other need it set on both; left null, GetOpponent returns
  // null.
  RuleSubject* opponent = nullptr;
};

}  // namespace riposte::testing
