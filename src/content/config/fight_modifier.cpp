/*
 * Parses the attributes shared by fight modifiers and supplies their default behaviour.
 * Construction stores the element and reads targets and variant filter; a derived constructor may
 * then call Load, which repeats that reading and adds its own fields. Events reach Check, where
 * the sided class runs OnEvent and then tests one fighter. Clones are parsed again from the stored
 * element, while the copy constructor shares source and target list.
 */
#include "content/config/fight_modifier.h"

#include <algorithm>

#include <fmt/format.h>

#include "content/internal/config/entry_names.h"
#include "content/content_hosts.h"
#include "content/rules/rule_hooks.h"
#include "data/xml_utils.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

namespace nm = names::entries;

// Built on the first call, so static initialisers elsewhere can use it in any order.
FightModifierListReader& Reader() {
  static FightModifierListReader reader;
  return reader;
}

}  // namespace

void DefSource::SetElement(pugi::xml_node element) {
  // The node is a handle that does not own its document; the document must outlive later uses such
  // as Clone.
  element_ = element;
}

const FightModifierHooks& FightModifierHooks::Get() {
  return ContentHosts::Current().fightModifier;
}
int FightModifierHooks::ProgressValue() {
  const auto& progress = Get().progressValue;
  // An unset hook gives 0, which the default level range (0 to INT_MAX) still admits.
  return progress ? progress() : 0;
}
const FightModifierListReader& FightModifierHooks::ListReader() { return Reader(); }
void FightModifierHooks::SetListReader(FightModifierListReader reader) { Reader() = std::move(reader); }
void FightModifierHooks::ResetForTests() {
  Reader() = nullptr;
  ContentHosts::Modify([](ContentHosts& hosts) { hosts.fightModifier = {}; });
}

FightModifier::FightModifier(int kind, pugi::xml_node element)
    : source_(std::make_shared<DefSource>()),
      kind_(kind),
      targets_(std::make_shared<std::vector<int>>()) {
  source_->SetElement(element);
  // Appends through targets_, so the list must already exist at this point.
  ReadTargets(element);
  ReadVariantFilter(element);
}

FightModifier::FightModifier(const FightModifier& other)
    : origin_(other.origin_),
      source_(other.source_),
      kind_(other.kind_),
      variantFilter_(other.variantFilter_),
      enabled_(other.enabled_),
      appliesToAll_(other.appliesToAll_),
      nested_(other.nested_),
      targets_(other.targets_),
      levelMin_(other.levelMin_),
      levelMax_(other.levelMax_) {}

// Reads numbers separated by bars: "3||7" gives 3, 0, 7, and a trailing bar as in "5|" adds a 0.
// Empty text leaves the list and appliesToAll_ untouched.
void FightModifier::ReadTargets(pugi::xml_node element) {
  const pugi::xml_attribute attribute = element.attribute(nm::TargetsAttribute);
  const std::string_view text = attribute ? attribute.value() : "";
  if (text.empty()) return;
  // Cleared before any piece is parsed, so text with only bad pieces yields a modifier that
  // applies to no target.
  appliesToAll_ = false;
  std::string_view rest = text;
  while (true) {
    const size_t bar = rest.find('|');
    const std::string_view piece = rest.substr(0, bar);
    int32_t value = 0;
    if (piece.empty()) {
      targets_->push_back(0);
    } else if (engine::TryParseInt32(piece, engine::NumberStyles::Integer, value)) {
      targets_->push_back(value);
    } else {
      // A piece that is no whole number would otherwise stop the whole definition.
      Log::Error(fmt::format(fmt::runtime(nm::BadTargetError), piece));
    }
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
}

void FightModifier::ReadVariantFilter(pugi::xml_node element) {
  const pugi::xml_attribute attribute = element.attribute(nm::VariantAttribute);
  if (!attribute || *attribute.value() == '\0') {
    variantFilter_ = 2;
    return;
  }
  variantFilter_ = XmlUtils::ParseBool(attribute, false) ? 0 : 1;
}

bool FightModifier::AppliesTo(int n) const {
  if (appliesToAll_) return true;
  return std::find(targets_->begin(), targets_->end(), n) != targets_->end();
}

// Takes the level from the rule hooks, while ChoiceEntry::Pick passes the ProgressValue hook's
// number to the same range test.
bool FightModifier::IsInLevelRange() const {
  return LevelInRange(RuleHooks::Current().GetLevel());
}

// Both ends are included; a min above max matches no level.
void FightModifier::SetLevelRange(int min, int max) {
  levelMin_ = min;
  levelMax_ = max;
}

void FightModifier::Load(pugi::xml_node element) {
  // The list is shared with copies: it is emptied in place, never replaced.
  targets_->clear();
  // ReadTargets can only clear this flag, so without the line a reload from an element with no
  // targets could match nothing.
  appliesToAll_ = true;
  ReadTargets(element);
  ReadVariantFilter(element);
}

bool FightModifier::Check(const FightEvent&) {
  return true;
}
bool FightModifier::AnswerOutcome(int) {
  return false;
}
FightModifierPtr FightModifier::Clone() const {
  return nullptr;
}

// Null passes through. Enabled state, origin and level range are not carried over by this step.
FightModifierPtr FightModifier::CopyMember(FightModifierPtr clone) const {
  if (clone) clone->nested_ = nested_;
  return clone;
}

SidedFightModifier::SidedFightModifier(int kind, int side, pugi::xml_node element)
    : FightModifier(kind, element), side_(side) {
  // Read only at construction; FightModifier::Load does not refresh it.
  knockOut_ = XmlUtils::ParseBool(element.attribute(nm::KnockOutAttribute), false);
}

void SidedFightModifier::AddEvent(int code) {
  if (!HandlesEvent(code)) events_.push_back(code);
}

bool SidedFightModifier::HandlesEvent(int code) const {
  return std::find(events_.begin(), events_.end(), code) != events_.end();
}

// OnEvent runs first and for every side, so state it updates is ready for the test; sides 0 and 3
// then answer false.
bool SidedFightModifier::Check(const FightEvent& event) {
  OnEvent(event);
  if (side_ == 1) return TestFighter(event.first);
  if (side_ == 2) return TestFighter(event.second);
  return false;
}

bool SidedFightModifier::TestFighter(const RuleSubject*) {
  return false;
}

// The flag defaults to true, so side 1 gives 2, a loss for the modifier's own side; with it
// cleared side 1 gives 1.
int SidedFightModifier::GetWinnerSide() const {
  if (side_ == 1) return sideLoses_ ? 2 : 1;
  if (side_ == 2) return sideLoses_ ? 1 : 2;
  Log::Error(fmt::format(fmt::runtime(nm::WinnerSideError), side_));
  return 3;
}

int SidedFightModifier::ParseSide(pugi::xml_node element) {
  const pugi::xml_attribute attribute = element.attribute(nm::SideAttribute);
  const std::string word = attribute ? attribute.value() : nm::SideWords[2];
  if (word == nm::SideWords[0]) return 1;
  if (word == nm::SideWords[1]) return 2;
  if (word == nm::SideWords[2]) return 3;
  Log::Error(fmt::format(fmt::runtime(nm::UnknownSideError), word));
  return 0;
}

PlainSidedModifier::PlainSidedModifier(int kind, int side, pugi::xml_node element)
    : SidedFightModifier(kind, side, element) {
  Load(element);
}

FightModifierPtr PlainSidedModifier::Clone() const {
  auto copy = std::make_shared<PlainSidedModifier>(GetKind(), GetSide(), GetSource().GetElement());
  // The events come with the kind, not from the element.
  for (int code : GetEvents()) copy->AddEvent(code);
  return CopyMember(copy);
}

// The fallback 0 equals the first word's rank, so only the log tells an unknown word from it.
int RankWord::Parse(const std::string& word) {
  for (int i = 0; i < 6; ++i) {
    if (word == nm::RankWords[i]) return i;
  }
  Log::Error(fmt::format(fmt::runtime(nm::UnknownRankError), word));
  return 0;
}

}  // namespace riposte
