/*
 * Builds fight entries from XML elements and turns the events they are handed into answers.
 * Constructors register event codes and load attributes, and the overridden Check methods compare
 * an event with the loaded numbers, keeping a done flag or a count between calls. Clone parses the
 * kept element again, so a clone starts with fresh running state. The choice entry works apart
 * from events: it loads child entries through the list reader, and Pick draws one from those still
 * in its pool.
 */
#include "content/config/fight_event_entries.h"

#include <algorithm>

#include "content/internal/config/entry_names.h"
#include "data/xml_utils.h"
#include "foundation/log.h"
#include "foundation/random/seeded_random.h"
#include "foundation/random/fight_random.h"

namespace riposte {
namespace {
namespace nm = names::entries;
}  // namespace

SideEntry::SideEntry(pugi::xml_node element, int value, int kind)
    : SidedFightModifier(kind, value, element) {
  AddEventType(10);
}

// Reports a change in either direction, so a caller needs IsDone to tell which way it went.
bool SideEntry::SetDone(bool flag) {
  if (done_ == flag) return false;
  done_ = flag;
  return true;
}

// Sides other than 1 and 2 stay as they are, so an entry for both sides (3) is unaffected.
void SideEntry::SwapSide() {
  if (GetValue() == 1) {
    SetValue(2);
  } else if (GetValue() == 2) {
    SetValue(1);
  }
}

FightModifierPtr SideEntry::Clone() const {
  return CopyMember(std::make_shared<SideEntry>(GetSource().GetElement(), GetValue(), GetKind()));
}

ThresholdEntryA::ThresholdEntryA(pugi::xml_node element, int value)
    : ThresholdEntryA(element, value, 16) {
  // Loaded here and not in the delegated constructor, so a subclass using that one can read its
  // own threshold attribute.
  Load(element);
  AddEventType(11);
}

ThresholdEntryA::ThresholdEntryA(pugi::xml_node element, int value, int kind)
    : SideEntry(element, value, kind) {
  // The base flag starts true, which would make GetWinnerSide name the opposing side; with it
  // cleared a side-1 entry names side 1.
  SetSecondFlag(false);
}

void ThresholdEntryA::Load(pugi::xml_node element) {
  FightModifier::Load(element);
  threshold_ = XmlUtils::GetInt(element.attribute(nm::ThresholdAttribute), 0);
}

// Answers whether the done state changed, not whether the amount is low. With threshold 30 the
// amounts 40, 25, 20 and 35 give false, true, false and true; the last one clears the flag. Type
// 10 is turned away first so its amounts cannot alter the flag.
bool ThresholdEntryA::Check(const FightEvent& event) {
  if (event.type == 10) return false;
  return SetDone(event.secondAmount < threshold_);
}

FightModifierPtr ThresholdEntryA::Clone() const {
  return CopyMember(std::make_shared<ThresholdEntryA>(GetSource().GetElement(), GetValue()));
}

ThresholdEntryB::ThresholdEntryB(pugi::xml_node element, int value)
    : ThresholdEntryA(element, value, 13) {
  Load(element);
  AddEventType(8);
}

void ThresholdEntryB::Load(pugi::xml_node element) {
  // Goes straight to the root Load and skips ThresholdEntryA::Load, since threshold_ comes from a
  // rank word here.
  FightModifier::Load(element);
  threshold_ = RankWord::Parse(XmlUtils::GetString(element.attribute(nm::RankAttribute), ""));
}

bool ThresholdEntryB::Check(const FightEvent& event) {
  if (event.type == 10) return false;
  return SetDone(event.firstAmount < threshold_);
}

FightModifierPtr ThresholdEntryB::Clone() const {
  return CopyMember(std::make_shared<ThresholdEntryB>(GetSource().GetElement(), GetValue()));
}

EventCountModifier::EventCountModifier(pugi::xml_node element, int value)
    : SidedFightModifier(9, value, element) {
  AddEventType(5);
  AddEventType(1);
  Load(element);
  ResetAfterLoad();
}

void EventCountModifier::Load(pugi::xml_node element) {
  FightModifier::Load(element);
  target_ = XmlUtils::GetFloat(element.attribute(nm::TargetAttribute), 0.0f);
  secondNumber_ = XmlUtils::GetFloat(element.attribute(nm::SecondNumberAttribute), 0.0f);
  ignoreFlagged_ = XmlUtils::ParseBool(element.attribute(nm::IgnoreFlaggedAttribute), false);
}

// A flagged event still raises the count; ignoreFlagged_ only holds back the answer for that
// event. With a target of 3 the third unflagged type-1 event in a row answers true, and so do
// later ones until type 5 zeroes the count.
bool EventCountModifier::Check(const FightEvent& event) {
  if (event.type == 1) {
    count_ += 1.0f;
    return (!ignoreFlagged_ || !event.flag) && count_ >= target_;
  }
  if (event.type == 5) count_ = 0.0f;
  return false;
}

FightModifierPtr EventCountModifier::Clone() const {
  return CopyMember(std::make_shared<EventCountModifier>(GetSource().GetElement(), GetValue()));
}

EventResultModifier::EventResultModifier(pugi::xml_node element, int value)
    : SidedFightModifier(17, value, element) {
  SetSecondFlag(false);
  AddEventType(9);
  ResetAfterLoad();
  // Replaces the side passed in, so a clone also ends on side 1.
  SetValue(1);
}

FightModifierPtr EventResultModifier::Clone() const {
  return CopyMember(std::make_shared<EventResultModifier>(GetSource().GetElement(), GetValue()));
}

NamedValueRequirement::NamedValueRequirement(pugi::xml_node element) : SidedFightModifier(36, 3, element) {
  Load(element);
  AddEventType(12);
}

void NamedValueRequirement::Load(pugi::xml_node element) {
  FightModifier::Load(element);
  name_ = XmlUtils::GetString(element.attribute(nm::IdAttribute), "");
  minimum_ = std::max(0, XmlUtils::GetInt(element.attribute(nm::MinimumAttribute), 0));
}

FightModifierPtr NamedValueRequirement::Clone() const {
  return CopyMember(std::make_shared<NamedValueRequirement>(GetSource().GetElement()));
}

NamedEntry::NamedEntry(pugi::xml_node element) : FightModifier(23, element) {
  Load(element);
}

void NamedEntry::Load(pugi::xml_node element) {
  FightModifier::Load(element);
  name_ = XmlUtils::GetString(element.attribute(nm::NameAttribute), "");
}

FightModifierPtr NamedEntry::Clone() const {
  return CopyMember(std::make_shared<NamedEntry>(GetSource().GetElement()));
}

ChoiceEntry::ChoiceEntry(pugi::xml_node element) : FightModifier(21, element) {
  Load(element);
  used_.clear();
}

void ChoiceEntry::Load(pugi::xml_node element) {
  FightModifier::Load(element);
  const auto& read = FightModifierHooks::ListReader();
  sources_ = read ? read(element) : std::vector<FightModifierPtr>{};
  // Pick and the loops over sources_ dereference entries without a check, so nulls must go before
  // the pool is copied.
  std::erase(sources_, nullptr);
  pool_ = sources_;
  for (const auto& entry : sources_) entry->SetMember(true);
  noRepeat_ = XmlUtils::ParseBool(element.attribute(nm::NoRepeatAttribute), false);
  outcomeMode_ =
      XmlUtils::GetString(element.attribute(nm::OutcomeAttribute), "") == nm::AnyOutcomeWord ? 2
                                                                                            : 1;
}

// Draws among the pool entries whose range holds the current level and keeps the result in
// chosen_. With noRepeat_ and two entries in range, the first two picks differ; the third finds no
// candidate, refills the pool and may draw either again.
void ChoiceEntry::Pick(SeededRandom* generator) {
  // One restart at most: after a reset the pool is the full source list, and an empty
  // candidate list then has an empty used list.
  for (int round = 0; round < 2; ++round) {
    const int level = FightModifierHooks::ProgressValue();
    std::vector<FightModifierPtr> candidates;
    for (const auto& entry : pool_) {
      if (entry->InLevelRange(level)) candidates.push_back(entry);
    }
    if (candidates.empty()) {
      if (used_.empty()) {
        Log::Error(nm::NoCandidateError);
        return;
      }
      Reset();
      continue;
    }
    // With n = 3 an answer of 3 becomes index 2, the last candidate.
    const int n = static_cast<int>(candidates.size());
    // The seeded generator may answer n itself: keep the index inside the list.
    const int i = generator ? std::min(static_cast<int>(generator->Range(0, static_cast<uint32_t>(n))), n - 1)
                            : FightRandom::EngineRange(0, n);
    chosen_ = candidates[static_cast<size_t>(i)];
    if (noRepeat_) {
      std::erase(pool_, chosen_);
      used_.push_back(chosen_);
    }
    return;
  }
}

void ChoiceEntry::Reset() {
  pool_ = sources_;
  used_.clear();
  chosen_.reset();
}

void ChoiceEntry::SetEnabled(bool flag) {
  FightModifier::SetEnabled(flag);
  // Goes over sources_ rather than pool_, so entries already used follow the flag too. SetActive
  // calls the virtual SetEnabled, so a nested choice passes it on to its own entries.
  for (const auto& entry : sources_) entry->SetActive(flag);
}

bool ChoiceEntry::AnswerOutcome(int winnerSide) {
  return outcomeMode_ == 2 || winnerSide == 1;
}

FightModifierPtr ChoiceEntry::Clone() const {
  return CopyMember(std::make_shared<ChoiceEntry>(GetSource().GetElement()));
}

}  // namespace riposte
