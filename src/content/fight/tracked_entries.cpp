#include "content/fight/tracked_entries.h"

#include <algorithm>

#include "content/items/record_list.h"
#include "data/xml_utils.h"

namespace riposte {
namespace {

namespace n = tracked_entry_names;

// Fight events the banned-move count, the panel and the zone listen to.
constexpr int kMoveStarted = 4;
constexpr int kEveryTick = 1;
constexpr int kHitLanded = 6;
constexpr int kTimeOver = 9;

template <class Entry>
FightModifierPtr CloneWithEvents(const Entry& self, std::shared_ptr<Entry> copy) {
  for (int code : self.GetEvents()) copy->AddEvent(code);
  return copy;
}

}  // namespace

MoveCountEntry::MoveCountEntry(int side, pugi::xml_node element) : MoveFilterModifier(7, side, element) {
  start_ = XmlUtils::GetInt(element, n::kCount, 0);
  count_ = start_;
  AddEvent(kMoveStarted);
  AddEvent(kEveryTick);
}

bool MoveCountEntry::Check(const FightEvent& event) {
  if (event.type != kMoveStarted || !AcceptsMove(event.move)) return false;
  const RuleSubject* own = GetSide() == 1 ? event.first : GetSide() == 2 ? event.second : nullptr;
  if (own == nullptr) return false;
  ++count_;
  pending_ = true;
  return true;
}

void MoveCountEntry::OnTrackerReset() {
  count_ = start_;
  pending_ = false;
}

FightModifierPtr MoveCountEntry::Clone() const {
  auto copy = std::make_shared<MoveCountEntry>(GetSide(), GetSource().GetElement());
  return CopyMember(CloneWithEvents(*this, copy));
}

PanelEntry::PanelEntry(int side, pugi::xml_node element) : PlainSidedModifier(18, side, element) {
  setupA_ = XmlUtils::GetInt(element, n::kSetupA, 0);
  setupB_ = XmlUtils::GetInt(element, n::kSetupB, 0);
  valueA_ = XmlUtils::GetInt(element, n::kValueA, setupA_);
  valueB_ = XmlUtils::GetInt(element, n::kValueB, setupB_);
  decides_ = XmlUtils::ParseBool(element, n::kDecides, false);
  AddEvent(kHitLanded);
  AddEvent(kTimeOver);
}

FightModifierPtr PanelEntry::Clone() const {
  auto copy = std::make_shared<PanelEntry>(GetSide(), GetSource().GetElement());
  return CopyMember(CloneWithEvents(*this, copy));
}

EffectGrantEntry::EffectGrantEntry(int side, pugi::xml_node element)
    : PlainSidedModifier(24, side, element) {
  effectId_ = XmlUtils::GetString(element, n::kEffect, "");
}

std::shared_ptr<ItemDefinition> EffectGrantEntry::GrantedEffect() const {
  if (effectId_.empty()) return nullptr;
  return RecordList::Instance().FindProduct(effectId_);
}

FightModifierPtr EffectGrantEntry::Clone() const {
  auto copy = std::make_shared<EffectGrantEntry>(GetSide(), GetSource().GetElement());
  return CopyMember(CloneWithEvents(*this, copy));
}

ZoneEntry::ZoneEntry(pugi::xml_node element) : PlainSidedModifier(32, 1, element) {
  textA_ = XmlUtils::GetString(element, n::kTextA, "");
  textB_ = XmlUtils::GetString(element, n::kTextB, "");
  width_ = XmlUtils::GetFloat(element, n::kWidth, 0.0f);
  x_ = XmlUtils::GetFloat(element, n::kX, 0.0f);
  y_ = XmlUtils::GetFloat(element, n::kY, 0.0f);
  // The zone side is a small number (0 hides the zone); anything outside 0..255 reads as 0.
  const int32_t zoneSide = XmlUtils::GetInt(element, n::kZoneSide, 0);
  zoneSide_ = zoneSide >= 0 && zoneSide <= 255 ? static_cast<uint8_t>(zoneSide) : 0;
  AddEvent(kEveryTick);
}

FightModifierPtr ZoneEntry::Clone() const {
  auto copy = std::make_shared<ZoneEntry>(GetSource().GetElement());
  return CopyMember(CloneWithEvents(*this, copy));
}

}  // namespace riposte
