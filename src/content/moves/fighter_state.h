#pragma once
// The per-fighter record that move conditions test: the entry list, the facing, the pose
// variant, named values and the link tied to it while a test runs. The fighter keeps one; the
// move library makes short-lived ones for its availability filters.
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "content/fight/fight_subject.h"

namespace riposte {

class MoveData;
class TriggerEntry;

// One record of a state's entry list: three texts.
struct StateEntry {
  std::string first;
  std::string second;
  std::string third;
};

class FighterState : public AiContext {
 public:
  FighterState() = default;
  // The state the library's filters build from their arguments.
  FighterState(const std::vector<StateEntry>* entry_list, bool flag_, int number1_,
               const void* reference1_, const void* reference2_, int number2_)
      : entries(entry_list), flag(flag_), number1(number1_), reference1(reference1_),
        reference2(reference2_), number2(number2_) {}

  // Ties a caller's link record to this state for a test (null unties).
  void TieLink(const TriggerEntry* record) { link = record; }

  // AiContext
  int TestedValue() const override { return testedValue; }
  const std::string& CurrentName() const override { return currentName; }
  int StateCode() const override { return stateCode; }
  const TriggerEntry* CurrentTrigger() const override { return link; }
  const InputCombo* LiveInput() const override { return liveInput; }
  int Facing() const override { return facing; }
  const NamedEntryList* FirstEntries() const override { return firstEntries; }
  const NamedEntryList* SecondEntries() const override { return secondEntries; }
  int SideA() const override { return sideA; }
  int SideB() const override { return sideB; }
  int SideC() const override { return sideC; }
  const AnchorSubject* Anchors() const override { return anchorSubject; }
  const SituationTexts& SituationList(int index) const override {
    return index >= 1 && index <= kSituationLists ? situationLists[static_cast<std::size_t>(index - 1)]
                                                  : AiContext::SituationList(index);
  }
  bool SituationFlag(int index) const override {
    return index >= 1 && index <= kSituationFlags && situationFlags[static_cast<std::size_t>(index - 1)];
  }

  // Null: the state has no entry list (no entries).
  const std::vector<StateEntry>* entries = nullptr;
  bool flag = false;
  int number1 = 0;
  const void* reference1 = nullptr;
  const void* reference2 = nullptr;
  int number2 = 0;
  int facing = 1;
  int poseVariant = 0;
  // The fighter the facing rule's point references read (null: they read 0).
  const AnchorSubject* anchorSubject = nullptr;
  int testedValue = 0;
  int stateCode = 0;
  std::string currentName;
  // Written by rule actions; ordered by name.
  std::map<std::string, float, std::less<>> namedValues;
  const TriggerEntry* link = nullptr;
  // The player's inputs, set by the move selector for a fighter under input.
  const InputCombo* liveInput = nullptr;
  // The two entry lists the name-list conditions read (null: absent) and the side values the
  // side conditions compare with.
  const NamedEntryList* firstEntries = nullptr;
  const NamedEntryList* secondEntries = nullptr;
  int sideA = 0;
  int sideB = 0;
  int sideC = 0;
  // The move selector's situation for the list conditions.
  static constexpr int kSituationLists = 5;
  static constexpr int kSituationFlags = 3;
  std::array<SituationTexts, kSituationLists> situationLists;
  std::array<bool, kSituationFlags> situationFlags{};
};
using FighterStatus = FighterState;

// What a move component asks of the fighter it is tested for; the fighter implements it.
class ConditionFighter {
 public:
  virtual ~ConditionFighter() = default;
  // Roles 1..4 (self, opponent, parent, last child); other roles log and give null.
  virtual ConditionFighter* GetRelated(int role) = 0;
  virtual FighterState& GetState() = 0;
};

}  // namespace riposte
