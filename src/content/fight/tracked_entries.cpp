/*
 * Builds four kinds of fight set-up entry from XML elements and keeps the values read back during
 * the fight. Constructors read the attributes and, except for the effect grant, add the fight
 * events. Clone constructs a new entry from the same element, adds the source's events and passes
 * it through CopyMember. The move count changes in Check and returns to its start on a tracker
 * reset. A fading zone takes its seed and bounds from Prepare, then advances with each Tick.
 */
#include "content/fight/tracked_entries.h"

#include <algorithm>

#include "content/items/record_list.h"
#include "content/rules/rule_hooks.h"
#include "data/xml_utils.h"

namespace riposte {
namespace {

namespace n_tracked_entry = tracked_entry_names;

// Fight events the banned-move count, the panel and the zone listen to.
constexpr int kMoveStarted = 4;
constexpr int kEveryTick = 1;
constexpr int kHitLanded = 6;
constexpr int kTimeOver = 9;

template <class Entry>
FightModifierPtr CloneWithEvents(const Entry& self, std::shared_ptr<Entry> copy) {
  // The copy's constructor has already added its own events; this pass also carries over events
  // added to the source after construction.
  for (int code : self.GetEvents()) copy->AddEvent(code);
  return copy;
}

}  // namespace

MoveCountEntry::MoveCountEntry(int side, pugi::xml_node element) : MoveFilterModifier(7, side, element) {
  start_ = XmlUtils::GetInt(element, n_tracked_entry::kCount, 0);
  count_ = start_;
  AddEvent(kMoveStarted);
  AddEvent(kEveryTick);
}

bool MoveCountEntry::Check(const FightEvent& event) {
  if (event.type != kMoveStarted || !AcceptsMove(event.move)) return false;
  // Side 1 takes the event's first fighter and side 2 the second. Another side, or a null fighter,
  // leaves the count unchanged and the entry does not fire.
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
  setupA_ = XmlUtils::GetInt(element, n_tracked_entry::kSetupA, 0);
  setupB_ = XmlUtils::GetInt(element, n_tracked_entry::kSetupB, 0);
  // The set-up values serve as defaults here, so they must be read first: setupA 5 without a
  // valueA gives a current value of 5.
  valueA_ = XmlUtils::GetInt(element, n_tracked_entry::kValueA, setupA_);
  valueB_ = XmlUtils::GetInt(element, n_tracked_entry::kValueB, setupB_);
  decides_ = XmlUtils::ParseBool(element, n_tracked_entry::kDecides, false);
  AddEvent(kHitLanded);
  AddEvent(kTimeOver);
}

FightModifierPtr PanelEntry::Clone() const {
  auto copy = std::make_shared<PanelEntry>(GetSide(), GetSource().GetElement());
  return CopyMember(CloneWithEvents(*this, copy));
}

EffectGrantEntry::EffectGrantEntry(int side, pugi::xml_node element)
    : PlainSidedModifier(24, side, element) {
  effectId_ = XmlUtils::GetString(element, n_tracked_entry::kEffect, "");
}

// A definition merged with overrides is cached, so later calls return the same object. A failed
// lookup is not cached and is tried again on the next call.
std::shared_ptr<ItemDefinition> EffectGrantEntry::GrantedEffect() const {
  if (template_) return template_;
  if (effectId_.empty()) return nullptr;
  std::shared_ptr<ItemDefinition> found = RecordList::Instance().FindProduct(effectId_);
  if (!found) return nullptr;
  const pugi::xml_node element = GetSource().GetElement();
  const pugi::xml_node values = element.child(n_tracked_entry::kOverrideValues);
  const pugi::xml_node entries = element.child(n_tracked_entry::kOverrideEntries);
  // Without overrides the definition is taken as it stands each time (a reload replaces it).
  if (!values && !entries) return found;
  template_ = found->ApplyTemplate(values, entries);
  return template_;
}

FightModifierPtr EffectGrantEntry::Clone() const {
  auto copy = std::make_shared<EffectGrantEntry>(GetSide(), GetSource().GetElement());
  return CopyMember(CloneWithEvents(*this, copy));
}

ZoneEntry::ZoneEntry(pugi::xml_node element) : PlainSidedModifier(32, 1, element) {
  textA_ = XmlUtils::GetString(element, n_tracked_entry::kTextA, "");
  textB_ = XmlUtils::GetString(element, n_tracked_entry::kTextB, "");
  width_ = XmlUtils::GetFloat(element, n_tracked_entry::kWidth, 0.0f);
  x_ = XmlUtils::GetFloat(element, n_tracked_entry::kX, 0.0f);
  y_ = XmlUtils::GetFloat(element, n_tracked_entry::kY, 0.0f);
  // The zone side is a small number (0 hides the zone); anything outside 0..255 reads as 0.
  const int32_t zoneSide = XmlUtils::GetInt(element, n_tracked_entry::kZoneSide, 0);
  zoneSide_ = zoneSide >= 0 && zoneSide <= 255 ? static_cast<uint8_t>(zoneSide) : 0;
  // The presence of an attribute is enough, whatever its value: a size of 0 still makes the zone a
  // fading one.
  for (const char* name : {n_tracked_entry::kSize, n_tracked_entry::kImage, n_tracked_entry::kIcon,
                           n_tracked_entry::kDelay, n_tracked_entry::kFadeIn,
                           n_tracked_entry::kHold, n_tracked_entry::kFadeOut}) {
    if (element.attribute(name)) fading_ = true;
  }
  if (fading_) {
    size_ = XmlUtils::GetFloat(element, n_tracked_entry::kSize, 0.0f);
    imageName_ = std::string(n_tracked_entry::kImageFolder) +
                 XmlUtils::GetString(element, n_tracked_entry::kImage, "");
    const std::string icon = XmlUtils::GetString(element, n_tracked_entry::kIcon, "");
    // Without an icon the second name stays empty instead of holding the bare folder.
    if (!icon.empty()) secondImageName_ = std::string(n_tracked_entry::kImageFolder) + icon;
    // Lengths add up to end ticks: delay 30, fade-in 10, hold 60 and fade-out 20 give 30, 40, 100
    // and 120. The opacity steps are then 25.5 and 12.75 per tick.
    timing_.start = XmlUtils::GetInt(element, n_tracked_entry::kDelay, 0);
    timing_.fadeInEnd = timing_.start + XmlUtils::GetInt(element, n_tracked_entry::kFadeIn, 0);
    timing_.holdEnd = timing_.fadeInEnd + XmlUtils::GetInt(element, n_tracked_entry::kHold, 0);
    timing_.fadeOutEnd = timing_.holdEnd + XmlUtils::GetInt(element, n_tracked_entry::kFadeOut, 0);
    // A zero length gives an infinite step; that phase is then never entered.
    fadeInStep_ = 255.0f / static_cast<float>(timing_.fadeInEnd - timing_.start);
    fadeOutStep_ = 255.0f / static_cast<float>(timing_.fadeOutEnd - timing_.holdEnd);
  }
  AddEvent(kEveryTick);
}

// Until this runs, a fading zone keeps the default bounds of -50 to 50. It picks no position, so a
// newly built zone stands at 0 until the first Reposition.
void ZoneEntry::Prepare(const ModifierFightContext& context) {
  PlainSidedModifier::Prepare(context);
  if (!fading_) return;
  random_.SetSeed(RuleHooks::Current().GetGameTime());
  const float w = context.stageWidth, m = context.stageInset;
  // Positions are measured from the stage centre, and half the size keeps the whole image within
  // the insets: width 800, inset 50 and size 100 give -300 to 300.
  minPosition_ = m - w / 2.0f + size_ / 2.0f;
  maxPosition_ = w / 2.0f - m - size_ / 2.0f;
  counter_ = 0;
  alpha_ = 0.0f;
  visible_ = false;
}

bool ZoneEntry::Tick() {
  // The counter goes into the timing and comes back in the step, so each call advances from the
  // last result. The zone moves only on a step that reports the end of the cycle.
  const BlinkTiming::Step step = timing_.Next(counter_, active_, fadeInStep_, fadeOutStep_);
  counter_ = step.counter;
  alpha_ = step.value;
  visible_ = step.shown;
  if (step.ended) Reposition();
  return true;
}

void ZoneEntry::Reposition() { position_ = random_.RangeFloat(minPosition_, maxPosition_); }

void ZoneEntry::SetEnabled(bool flag) {
  PlainSidedModifier::SetEnabled(flag);
  // Only the flag changes here; opacity and visibility keep their values until the next Tick
  // passes the flag to the timing.
  active_ = flag;
}

FightModifierPtr ZoneEntry::Clone() const {
  auto copy = std::make_shared<ZoneEntry>(GetSource().GetElement());
  return CopyMember(CloneWithEvents(*this, copy));
}

}  // namespace riposte
