/*
 * Lets a test steer fight code through plain public fields: it sets a field, passes the object to
 * the code under test, and the overridden getter hands the field back. The fakes compute nothing
 * and own nothing behind their pointers, so a test must keep opponents, intervals and triggers
 * alive itself.
 */
#pragma once
// Stand-ins for the fight: a fighter with settable values, an owner, an AI context and an
// anchor subject, plus a one-line XML parse.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "content/fight/attack_data.h"
#include "content/fight/fight_subject.h"
#include "content/fight/trigger_entry.h"
#include "foundation/text/text_template.h"

namespace riposte::testing {

class FakeFighter : public RuleSubject {
 public:
  RuleSubject* GetOpponent() const override { return opponent; }
  bool HasLoadout() const override { return loadout; }
  float GetHealth() const override { return health; }
  float GetMeter() const override { return meter; }
  int GetTierIndex() const override { return tier; }
  int GetCategory() const override { return category; }
  int GetRuleValue(int) const override { return value; }
  int GetMeterCharges() const override { return charges; }
  int GetMeterCounter() const override { return counter; }
  float GetStagger() const override { return stagger; }
  bool GetRuleFlag() const override { return flag; }
  // An empty move name is reported as null, meaning no current move; otherwise the pointer leads
  // into this object.
  const std::string* GetCurrentMove() const override { return move.empty() ? nullptr : &move; }
  int GetCurrentFrame() const override { return frame; }
  // Gives a pointer to the member and never null, so a fighter without intervals shows an empty
  // list.
  const std::vector<const AttackInterval*>* CurrentIntervals() const override {
    return &intervals;
  }
  std::vector<EquippedEntry> EquippedEntries() const override { return equipped; }

  // Null by default, which makes a fighter without an opponent.
  FakeFighter* opponent = nullptr;
  bool loadout = true;
  float health = 100, meter = 0, stagger = 0;
  int tier = 0, category = 0, value = 0, charges = 0, counter = 0, frame = 0;
  bool flag = false;
  std::string move;
  std::vector<const AttackInterval*> intervals;
  std::vector<EquippedEntry> equipped;
};

class FakeOwner : public RuleOwner {
 public:
  void BindResolvers(TextTemplate&) const override { ++bound; }
  // Mutable because BindResolvers is const and still has to count its calls.
  mutable int bound = 0;
};

class FakeAi : public AiContext {
 public:
  int TestedValue() const override { return tested; }
  const std::string& CurrentName() const override { return name; }
  int StateCode() const override { return state; }
  const TriggerEntry* CurrentTrigger() const override { return trigger; }
  int tested = 0;
  std::string name;
  int state = 0;
  const TriggerEntry* trigger = nullptr;
};

// Parses one XML text; the document lives as long as the holder.
struct Xml {
  // A parse error fails the test with the text shown but does not stop it; construction goes on
  // with whatever was parsed.
  explicit Xml(const char* text) {
    const pugi::xml_parse_result result = doc.load_string(text);
    EXPECT_TRUE(result) << text;
  }
  // The node is a handle into doc and must not be used after this holder is gone.
  pugi::xml_node root() const { return doc.document_element(); }
  pugi::xml_document doc;
};

}  // namespace riposte::testing
