#include "content/config/fight_modifier.h"

#include <algorithm>

#include <fmt/format.h>

#include "content/config/entry_names.h"
#include "data/xml_utils.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

namespace nm = names::entries;

FightModifierHooks& Hooks() {
  static FightModifierHooks hooks;
  return hooks;
}

}  // namespace

void DefSource::SetElement(pugi::xml_node element) {
  element_ = element;
}

void FightModifierHooks::Install(FightModifierHooks hooks) {
  Hooks() = std::move(hooks);
}
const FightModifierHooks& FightModifierHooks::Get() {
  return Hooks();
}
int FightModifierHooks::ProgressValue() {
  return Hooks().progressValue ? Hooks().progressValue() : 0;
}
void FightModifierHooks::ResetForTests() {
  Hooks() = FightModifierHooks();
}

FightModifier::FightModifier(int kind, pugi::xml_node element) : kind_(kind) {
  source_.SetElement(element);
}

void FightModifier::SetLevelRange(int min, int max) {
  minLevel_ = min;
  maxLevel_ = max;
}

void FightModifier::Load(pugi::xml_node element) {
  intList_.clear();
  const std::string list = XmlUtils::GetString(element.attribute(nm::IntListAttribute), "");
  std::string_view rest = list;
  while (!rest.empty()) {
    const size_t bar = rest.find('|');
    const std::string_view part = rest.substr(0, bar);
    int32_t value = 0;
    if (engine::TryParseInt32(part, engine::NumberStyles::Integer, value)) intList_.push_back(value);
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
  mode_ = XmlUtils::GetInt(element.attribute(nm::ModeAttribute), 0);
}

bool FightModifier::TestEvent(const FightEvent&) {
  return false;
}
bool FightModifier::AnswerOutcome(int) {
  return false;
}
FightModifierPtr FightModifier::Clone() const {
  return nullptr;
}

FightModifierPtr FightModifier::CopyMember(FightModifierPtr clone) const {
  if (clone) clone->member_ = member_;
  return clone;
}

SidedFightModifier::SidedFightModifier(int kind, int value, pugi::xml_node element)
    : FightModifier(kind, element), value_(value) {
  readFlag_ = XmlUtils::ParseBool(element.attribute(nm::ReportAttribute), false);
}

void SidedFightModifier::AddEventType(int type) {
  if (!ListensTo(type)) eventTypes_.push_back(type);
}

bool SidedFightModifier::ListensTo(int type) const {
  return std::find(eventTypes_.begin(), eventTypes_.end(), type) != eventTypes_.end();
}

int SidedFightModifier::ParseSide(pugi::xml_node element) {
  const std::string word = XmlUtils::GetString(element.attribute(nm::SideAttribute), "");
  if (word == nm::SideWords[0]) return 1;
  if (word == nm::SideWords[1]) return 2;
  return 3;
}

int RankWord::Parse(const std::string& word) {
  for (int i = 0; i < 6; ++i) {
    if (word == nm::RankWords[i]) return i;
  }
  Log::Error(fmt::format(fmt::runtime(nm::UnknownRankError), word));
  return 0;
}

}  // namespace riposte
