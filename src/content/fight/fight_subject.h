#pragma once
// What the fight-rule parts, behaviour nodes and anchors ask of the fight. The fight layer
// implements these; the records here only read through them.
#include <memory>
#include <string>
#include <vector>

#include "base/points.h"

namespace riposte {

class AttackInterval;
class TextTemplate;
class TriggerEntry;
class InputCombo;

// The definition that owns a rule (item, effect or fighter definition): binds the value
// lookups of the rule's templates and answers the owner-list condition.
class RuleOwner {
 public:
  virtual ~RuleOwner() = default;
  // Sets the template's indexed-argument and named-argument resolvers.
  virtual void BindResolvers(TextTemplate& text) const = 0;
  virtual bool OwnerListHolds(int /*number*/) const { return false; }
  virtual std::string OwnerName() const { return {}; }
};

// The rule record whose action list holds an action.
class RuleContext {
 public:
  virtual ~RuleContext() = default;
};

struct EquippedEntry {
  std::string id;
  std::string second;
  std::string third;
};

// The fighter a rule condition is tested against.
class RuleSubject {
 public:
  virtual ~RuleSubject() = default;
  virtual RuleSubject* GetOpponent() const = 0;
  virtual bool HasLoadout() const = 0;
  virtual float GetHealth() const = 0;  // the loadout's current health
  virtual float GetMeter() const = 0;   // hit meter, 0..1
  virtual int GetTierIndex() const = 0;
  virtual int GetCategory() const = 0;
  // An integer value of the fighter named by the condition kind (3 and 9).
  virtual int GetRuleValue(int kind) const = 0;
  virtual int GetMeterCharges() const = 0;
  virtual int GetMeterCounter() const = 0;
  virtual float GetStagger() const = 0;
  virtual bool GetRuleFlag() const = 0;
  // The current move's name, or null when no move plays.
  virtual const std::string* GetCurrentMove() const = 0;
  virtual int GetCurrentFrame() const = 0;
  virtual const std::vector<const AttackInterval*>* CurrentIntervals() const = 0;
  virtual std::vector<EquippedEntry> EquippedEntries() const = 0;
};

class AnchorSubject;

// A named entry of one of a fighter's two entry lists (the name-list conditions read them).
struct ListedName {
  std::string Name;
};
using NamedEntryList = std::vector<std::shared_ptr<const ListedName>>;

// One text list of the move selector's situation.
using SituationTexts = std::vector<std::string>;

// The AI context a behaviour node tests.
class AiContext {
 public:
  virtual ~AiContext() = default;
  virtual int TestedValue() const = 0;
  virtual const std::string& CurrentName() const = 0;
  virtual int StateCode() const = 0;
  virtual const TriggerEntry* CurrentTrigger() const = 0;
  // The inputs a player holds and pressed (null: nobody plays this fighter) and the facing
  // the move is tested for (+1 right, -1 left), for the moves that start on an input.
  virtual const InputCombo* LiveInput() const { return nullptr; }
  virtual int Facing() const { return 1; }
  // The fighter's two entry lists (null: the list is absent) and its three side values.
  virtual const NamedEntryList* FirstEntries() const { return nullptr; }
  virtual const NamedEntryList* SecondEntries() const { return nullptr; }
  virtual int SideA() const { return 0; }
  virtual int SideB() const { return 0; }
  virtual int SideC() const { return 0; }
  // The fighter whose body the point references read (null: they read 0).
  virtual const AnchorSubject* Anchors() const { return nullptr; }
  // The situation's text lists 1..5 (1 to 4 one per fighter role, 5 the list the first entry is
  // looked up in) and flags 1..3; outside those, and by default, empty and false.
  virtual const SituationTexts& SituationList(int /*index*/) const {
    static const SituationTexts kEmpty;
    return kEmpty;
  }
  virtual bool SituationFlag(int /*index*/) const { return false; }
};

// A node of a fighter's skeleton.
class AnchorNode {
 public:
  virtual ~AnchorNode() = default;
  virtual Point3 Position(bool previous) const = 0;
  // The node paired with this one (kind-2 anchors), or null.
  virtual const AnchorNode* Pair() const { return nullptr; }
};

// What the rule parts read of a fighter's body (the fight's Skeleton implements it).
class AnchorSkeleton {
 public:
  virtual ~AnchorSkeleton() = default;
  virtual const AnchorNode* FindNodeByName(const std::string& name) const = 0;
};

// One of a fighter's three entities: two points and a current sub-object.
struct AnchorEntity {
  Point2 points[2];
  const void* subObject = nullptr;        // keys the per-fighter bindings
  const AnchorNode* subObjectNode = nullptr;
};

// What a body anchor reads of a fighter.
class AnchorSubject {
 public:
  virtual ~AnchorSubject() = default;
  virtual float Facing() const = 0;           // +1 or -1
  virtual float SecondDirection() const = 0;
  virtual float ThirdSign() const = 0;
  virtual float FourthSign() const = 0;
  virtual int FrontOrBack() const = 0;        // 1 or 2
  virtual bool SideFlag() const = 0;
  virtual bool PerFighterBindings() const = 0;
  virtual const AnchorEntity& Entity(int index) const = 0;       // 0 own, 1 second, 2 third
  virtual const AnchorNode* FixedNode(int index) const = 0;     // 0..2
};

}  // namespace riposte
