/*
 * Builds move events from XML and delivers them to a fighter. Create chooses the class by element
 * name, and each constructor here calls Load for timing and side before reading its own
 * attributes. Apply later hands the event to a handler of its target, for several kinds inside
 * WithCurrent. Registered factories and the spawn counter are process-wide state, so they outlast
 * any single load.
 */
#include "content/fight/move_events.h"

#include <map>

#include "content/fight/definition_names.h"
#include "content/fight/fight_records.h"
#include "content/fight/fighter_actions.h"
#include "content/internal/fight/side_word.h"
#include "content/fight/trigger_entry.h"
#include "data/xml_ext.h"
#include "foundation/log.h"
#include "foundation/random/fight_random.h"

namespace riposte {
namespace n = fight_names;

namespace {

// The map is created on first use, so a factory can be registered from another file's static
// initialiser without depending on initialisation order.
std::map<int, MoveEvent::Factory>& MoveEventsRegistered() {
  static std::map<int, MoveEvent::Factory> slots;
  return slots;
}

// Unique per process: a fresh load continues the count.
int& SpawnCounter() {
  static int counter = 0;
  return counter;
}

}  // namespace

// The default counter and indicator handlers end here, so a target that does not override them
// logs the event's kind and carries on.
void EventTarget::OnUnhandledEvent(MoveEvent& event) {
  Log::Error("Move event without a handler, kind " + std::to_string(event.GetKind()));
}
void EventTarget::OnCounterAction(CounterAction& action) { OnUnhandledEvent(action); }
void EventTarget::OnIndicatorAction(IndicatorAction& action) { OnUnhandledEvent(action); }

void MoveEvent::RegisterSlot(int slot, Factory factory) {
  // The slot is an index into kEventElements, not an event kind: slot 2 builds a SpawnEvent, whose
  // kind is 0. Registering a slot again replaces its factory, and a slot outside the table is
  // never looked up.
  MoveEventsRegistered()[slot] = std::move(factory);
}

void MoveEvent::ClearSlots() {
  // From here on Create uses the built-in classes again, until factories are registered anew.
  MoveEventsRegistered().clear();
}

std::shared_ptr<MoveEvent> MoveEvent::Create(pugi::xml_node element) {
  const std::string_view name = element.name();
  for (size_t slot = 0; slot < n::kEventElements.size(); ++slot) {
    if (name != n::kEventElements[slot]) continue;
    const int kind = n::kEventCodes[slot];
    if (auto it = MoveEventsRegistered().find(static_cast<int>(slot));
        it != MoveEventsRegistered().end()) {
      // A factory may return null to decline an element; the built-in class for the slot is then
      // used.
      if (auto event = it->second(element)) return event;
    }
    switch (slot) {
      case 0: return std::make_shared<FilteredEvent>(element);
      case 1: return std::make_shared<SoundEvent>(element);
      case 2: return std::make_shared<SpawnEvent>(element);
      case 4: return std::make_shared<SpriteEvent>(element);
      case 5: return std::make_shared<NamedSignalEvent>(element);
      case 6: return std::make_shared<NamedEvent>(element);
      case 8: return std::make_shared<CallbackEvent>(element);
      case 9: return std::make_shared<HitEffectRecord>(element);
      case 12: return std::make_shared<MoveRecordEvent>(element);
      case 14: return std::make_shared<FourValueEvent>(element);
      case 15: return std::make_shared<FlagSignalEvent>(element);
      // Slots without a class of their own, such as 3 and 7, keep only the kind from the code
      // table.
      default: return std::make_shared<PlainEvent>(kind, element);
    }
  }
  // These names are tried only after the whole slot table has failed to match, and no registered
  // factory is consulted for them.
  if (name == n::kFighterActionElements[0]) return std::make_shared<CounterAction>(element);
  if (name == n::kFighterActionElements[1]) return std::make_shared<SoundAction>(element);
  if (name == n::kFighterActionElements[2]) return std::make_shared<IndicatorAction>(element);
  Log::Error("Unknown move event element: " + std::string(name));
  // Callers have to expect null for an unknown element name.
  return nullptr;
}

void MoveEvent::Load(pugi::xml_node element) {
  // The frame attribute wins: with a frame of 12 the mode is 0 and the frame 12, and a trigger
  // attribute beside it is not read. Without a frame the mode is 1 and the trigger decides, a
  // missing one being passed on as null.
  if (element.attribute(n::kEventFrame)) {
    timing_.mode = 0;
    timing_.frame = XmlExt::GetInt(element, n::kEventFrame, 0);
  } else {
    timing_.mode = 1;
    const pugi::xml_attribute trigger = element.attribute(n::kEventTrigger);
    timing_.triggerCode = TriggerEntry::CodeOf(trigger ? trigger.value() : nullptr);
  }
  const pugi::xml_attribute side = element.attribute(n::kSide);
  // A missing side reads as the self word, but a side that is present and empty goes to the parser
  // as empty text.
  side_ = SideWord::Parse(side ? std::string_view(side.value()) : n::kSelfWord);
}

SpawnEvent::SpawnEvent(pugi::xml_node element) : MoveEvent(0) {
  Load(element);
  // The counter is raised before use, so the first key is "1", and loading the same element twice
  // gives two different keys.
  key_ = std::to_string(++SpawnCounter());
  name_ = element.attribute(n::kName).value();
  for (pugi::xml_node child : element.children()) {
    // Skips comments and text between the child elements, which would otherwise become parts with
    // empty values.
    if (child.type() != pugi::node_element) continue;
    parts_.push_back(SpawnPart{child, child.attribute(n::kPartFirst).value(),
                               child.attribute(n::kPartSecond).value()});
  }
}

NamedSignalEvent::NamedSignalEvent(pugi::xml_node element) : MoveEvent(6) {
  Load(element);
  name_ = element.attribute(n::kName).value();
}

void NamedSignalEvent::Apply(EventTarget& fighter) {
  WithCurrent(fighter, [&] { fighter.OnNamedSignal(*this); });
}

FlagSignalEvent::FlagSignalEvent(pugi::xml_node element) : MoveEvent(14) {
  Load(element);
  flag_ = XmlExt::GetBool(element, n::kFlag, false);
}

void FlagSignalEvent::Apply(EventTarget& fighter) {
  // The text is built inside the lambda, so it costs nothing unless the logger calls it.
  Log::Debug([&] { return std::string("Flag signal ") + (flag_ ? "1" : "0"); });
  WithCurrent(fighter, [&] { fighter.OnFlagSignal(*this); });
}

FilteredEvent::FilteredEvent(pugi::xml_node element) : MoveEvent(2) {
  Load(element);
  name = element.attribute(n::kName).value();
  factor = XmlExt::GetFloat(element, n::kFactor, 1.0f);
  flag = XmlExt::GetBool(element, n::kFlag, false);
  const pugi::xml_attribute f = element.attribute(n::kFilter);
  filter = f.value();
  // A missing filter and an empty one both leave filter empty; only this flag tells them apart.
  noFilter = !f;
}

SpriteEvent::SpriteEvent(pugi::xml_node element) : MoveEvent(5) {
  Load(element);
  name = element.attribute(n::kName).value();
  spriteName = element.attribute(n::kSprite).value();
  scaleX = XmlExt::GetFloat(element, n::kScaleX, 1.0f);
  scaleY = XmlExt::GetFloat(element, n::kScaleY, 1.0f);
  firstFlag = XmlExt::GetBool(element, n::kFlag, false);
  secondFlag = XmlExt::GetBool(element, n::kSecondFlag, false);
  if (pugi::xml_node a = element.child(n::kAnchor)) {
    anchor.Load(a);
    anchorFlag = XmlExt::GetBool(a, n::kFlag, false);
    anchorNumber = XmlExt::GetInt(a, n::kNumber, -1);
  } else {
    // The event is still built, with its anchor left at the defaults. The anchor pair below is
    // optional and its absence is not logged.
    Log::Error("Sprite event without its anchor: " + name);
  }
  if (pugi::xml_node pair = element.child(n::kAnchorPair)) anchorPair.Load(pair);
}

void SpriteEvent::Apply(EventTarget& fighter) {
  WithCurrent(fighter, [&] { fighter.OnSprite(*this); });
}

void SpriteEvent::Bind(const AnchorSkeleton* skeleton, bool slot_flag, const AnchorNode* value,
                       bool per_fighter, const void* fighter_key) {
  anchor.Bind(skeleton, slot_flag, value, per_fighter, fighter_key);
  // The pair is bound with the same arguments as the anchor, even when the element had no pair
  // child.
  anchorPair.Bind(skeleton, slot_flag, value, per_fighter, fighter_key);
}

void SpriteEvent::ResetBindings() {
  anchor.ResetBindings();
  anchorPair.Reset();
}

MoveRecordEvent::MoveRecordEvent(pugi::xml_node element)
    : MoveEvent(11), detail_(std::make_shared<Detail>()) {
  Load(element);
  detail_->Value = XmlExt::GetInt(element, n::kEffectValue, 0);
  detail_->Amount = XmlExt::GetFloat(element, n::kEffectAmount, 0.0f);
}

FourValueEvent::FourValueEvent(pugi::xml_node element) : MoveEvent(13) {
  Load(element);
  for (size_t i = 0; i < 4; ++i) values[i] = XmlExt::GetFloat(element, n::kFourValues[i], 0.0f);
}

SoundEvent::SoundEvent(pugi::xml_node element) : MoveEvent(4) {
  Load(element);
  const pugi::xml_attribute f = element.attribute(n::kFilter);
  anyFighter = !f;
  filter = f.value();
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    const pugi::xml_attribute name = child.attribute(n::kName);
    // A child without a name attribute gets the default sound, while an empty name is kept as it
    // is.
    soundNames.emplace_back(name ? name.value() : std::string(n::kDefaultSound));
  }
}

void SoundEvent::Apply(EventTarget& fighter) {
  // With a filter present the fighter's definition text must match it exactly.
  if (!anyFighter && filter != fighter.DefinitionText()) return;
  // Both early returns come before the draw, so an event that plays nothing takes no number from
  // the game generator. Moving the draw above them would shift later results and could ask for a
  // number out of zero names.
  if (soundNames.empty()) return;
  const auto index = static_cast<size_t>(FightRandom::GameGenerator().Next(static_cast<uint32_t>(soundNames.size())));
  // With three names, indices 0 to 2 pick their own sound; anything larger falls back to the
  // first.
  fighter.PlaySound(soundNames[index < soundNames.size() ? index : 0]);
}

NamedEvent::NamedEvent(pugi::xml_node element) : MoveEvent(7) {
  Load(element);
  name = element.attribute(n::kName).value();
}

void NamedEvent::Apply(EventTarget& fighter) {
  WithCurrent(fighter, [&] { fighter.OnNamedEvent(*this); });
}

}  // namespace riposte
