/*
 * Sorts a fight's modifier entries into lists by kind and by the event types they listen to, and
 * lets them act on the fight through the controller. Construction registers the set-up's entries;
 * StartRound then resets them, settles which are active, draws the random choices and rebuilds the
 * side lists. An event goes from OnEvent through TestEntry to Fire, while the Apply passes and
 * EndRound walk the same lists outside events. Side 1 is the player, 2 the opponent and 3 both.
 */
#include "fight/internal/tracking/fight_event_tracker.h"

#include <algorithm>
#include <cmath>

#include "content/config/fight_conditions.h"
#include "content/config/fight_event_entries.h"
#include "content/config/modifier_kinds.h"
#include "fight/controller/fight_controller.h"
#include "fight/fighter/fighter.h"
#include "content/moves/move_data.h"
#include "fight/setup/fight_setup.h"
#include "fight/internal/tracking/requirement_factors.h"
#include "foundation/date_time.h"
#include "foundation/log.h"
#include "foundation/random/fight_random.h"

namespace riposte {
namespace {

// ---- What the tracker reads of an entry (one place, so the entry record can grow freely).

const SidedFightModifier* Sided(const FightModifier& entry) {
  return dynamic_cast<const SidedFightModifier*>(&entry);
}

// An entry without a side record listens to nothing, so it never enters an event list.
bool ListensTo(const FightModifier& entry, int32_t type) {
  const SidedFightModifier* sided = Sided(entry);
  return sided != nullptr && sided->HandlesEvent(type);
}

bool KnockOut(const FightModifier& entry) {
  const SidedFightModifier* sided = Sided(entry);
  return sided != nullptr && sided->GetKnockOut();
}

void SetSide(FightModifier& entry, int32_t side) {
  if (auto* sided = dynamic_cast<SidedFightModifier*>(&entry)) sided->SetSide(side);
}

// The entry applies to round r: its target numbers are the rounds it names (all without).
bool AppliesToRound(const FightModifier& entry, int32_t round) { return entry.AppliesTo(round); }

// The random-pick mark: set on every option of a random choice when it is loaded.
bool IsRandomPick(const FightModifier& entry) { return entry.IsNested(); }

// The event as the entries test it: both fighters, and the numbers of the event's side of the
// result (both sides: the player's).
// The fight conditions read both sides of the event through their own records.
FightSideRecord SideRecordOf(int32_t type, const FightSideResult& r) {
  FightSideRecord record;
  // The result's own event type wins; the type passed in only fills a zero.
  record.eventType = r.eventType != 0 ? r.eventType : type;
  if (r.move != nullptr) record.move = r.move->name();
  record.controlKind = r.stateIndex;
  record.counterValue = r.comboValue;
  record.amount = static_cast<int>(r.damageDealt);
  record.block = r.blocked;
  record.critical = r.critical;
  record.head = r.headHit;
  record.attacker = r.dealtLast;
  record.staggered = r.ownStaggered;
  return record;
}

FightResultRecord ResultRecordOf(int32_t type, int32_t side, const FightResult& payload) {
  FightResultRecord record;
  // A one-sided event reaches the other side's record as type 0. With type 5, side 1 and no types
  // in the payload, the player's record carries 5 and the opponent's 0; side 3 gives both records
  // 5.
  record.player = SideRecordOf(side == 2 ? 0 : type, payload.player);
  record.opponent = SideRecordOf(side == 1 ? 0 : type, payload.opponent);
  record.timeDivisor = payload.timeDivisor;
  return record;
}

bool TestEntry(FightModifier& entry, int32_t type, int32_t side, const FightResult& payload,
               FightController* controller) {
  // Condition entries judge both sides of the result themselves, so they skip the single-side
  // event built below and leave the controller's event records untouched.
  if (auto* condition = dynamic_cast<FightConditionEntry*>(&entry)) {
    return condition->OnFightEvent(ResultRecordOf(type, side, payload));
  }
  const FightSideResult& r = side == 2 ? payload.opponent : payload.player;
  FightEvent event;
  event.type = type;
  event.firstAmount = r.stateIndex;
  event.secondAmount = r.comboValue;
  event.flag = r.blocked;
  event.secondFlag = r.critical;
  if (r.move != nullptr) event.move = r.move->name();
  if (controller != nullptr) {
    if (Fighter* f = controller->GetPlayerFighter()) event.first = f->AsSubject();
    if (Fighter* f = controller->GetOpponentFighter()) event.second = f->AsSubject();
    // The record lives in the controller, not on this stack frame: slot 1 for the opponent, slot 0
    // for the player or both sides. Each tested entry overwrites its slot.
    ModifierEventRecord& record = controller->modifierEvents[side == 2 ? 1 : 0];
    record.move = r.move;
    record.code = type;
    record.firstValue = r.stateIndex;
    record.secondValue = r.comboValue;
    record.number = side;
    event.record = &record;
  }
  return entry.Check(event);
}

TrackedEntry* FightEventTrackerHooks(FightModifier& entry) {
  return dynamic_cast<TrackedEntry*>(&entry);
}

// An entry without values of its own gets one shared default object, so callers can read through
// the result without a null test.
const TrackedEntryValues& Values(const FightModifier& entry) {
  static const TrackedEntryValues none;
  const auto* values = dynamic_cast<const TrackedEntryValues*>(&entry);
  return values != nullptr ? *values : none;
}

// The per-kind values: the entry classes of the game data first, then an entry's own values.
float AmountOf(const FightModifier& entry) {
  if (const auto* count = dynamic_cast<const EventCountModifier*>(&entry)) return count->GetAmount();
  return Values(entry).Amount();
}

std::string TextOf(const FightModifier& entry) {
  if (const auto* id = dynamic_cast<const IdModifier*>(&entry)) return id->GetId();
  if (const auto* remove = dynamic_cast<const RemoveEffectModifier*>(&entry)) {
    return remove->GetEffectId();
  }
  return Values(entry).Text();
}

int32_t ElementIndexOf(const FightModifier& entry) {
  if (const auto* choice = dynamic_cast<const ChoiceModifier*>(&entry)) return choice->GetChoice();
  return Values(entry).ElementIndex();
}

int32_t RoundCountOf(const FightModifier& entry) {
  if (const auto* o = dynamic_cast<const SetupOverrideModifier*>(&entry)) return o->GetWinsNeeded();
  return Values(entry).RoundCount();
}

int32_t RoundSecondsOf(const FightModifier& entry) {
  if (const auto* o = dynamic_cast<const SetupOverrideModifier*>(&entry)) {
    return o->GetRoundDuration();
  }
  return Values(entry).RoundSeconds();
}

// Null means the entry is no group at all; a group without children gives an empty list.
const std::vector<FightModifierPtr>* ChildrenOf(const FightModifier& entry) {
  if (const auto* list = dynamic_cast<const ListModifier*>(&entry)) return &list->GetChildren();
  if (const auto* group = dynamic_cast<const GroupSource*>(&entry)) return &group->Children();
  return nullptr;
}

// A requirement's counter and needed count; false for an entry that is none.
bool RequirementOf(const FightModifier& entry, std::string& key, int32_t& need) {
  // Both outputs are written only when the answer is true.
  if (const auto* r = dynamic_cast<const NamedValueRequirement*>(&entry)) {
    key = r->GetName();
    need = r->GetMinimum();
    return true;
  }
  if (const auto* r = dynamic_cast<const RequirementSource*>(&entry)) {
    key = r->CounterKey();
    need = r->RequiredCount();
    return true;
  }
  return false;
}

// A random choice of either record family: its mode, its draw and its current choice.
struct Choice {
  int32_t mode = 0;
  FightModifierPtr current;
};

Choice ReadChoice(const FightModifierPtr& entry) {
  if (auto* random = dynamic_cast<RandomChoiceEntry*>(entry.get())) {
    return {random->GetMode(), random->GetChoice()};
  }
  if (auto* choice = dynamic_cast<ChoiceEntry*>(entry.get())) {
    return {choice->GetOutcomeMode(), choice->GetChosen()};
  }
  // Mode 0 with no current choice: it matches neither of the drawn modes 1 and 2, and nothing gets
  // registered for it.
  return {};
}

void Draw(const FightModifierPtr& entry) {
  if (auto* random = dynamic_cast<RandomChoiceEntry*>(entry.get())) {
    random->PickRandom();
  } else if (auto* choice = dynamic_cast<ChoiceEntry*>(entry.get())) {
    choice->Pick();
  }
}

void FightEventTrackerAddUnique(FightEventTracker::Entries& list, const FightModifierPtr& entry) {
  // Compares pointers, not contents, so two equal but separate entries both stay in the list.
  if (std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(entry);
}

void RemoveFirst(FightEventTracker::Entries& list, const FightModifier* entry) {
  auto it = std::find_if(list.begin(), list.end(),
                         [entry](const FightModifierPtr& e) { return e.get() == entry; });
  // Takes out one occurrence at most and keeps the order of the rest; an absent entry is no error.
  if (it != list.end()) list.erase(it);
}

// The event types in registration order and the index of each one's list.
constexpr int32_t kListedTypes[] = {1, 2, 5, 4, 7, 8, 6, 9, 10, 11, 12};

// The index follows the ascending type, not the order in kListedTypes: type 5 is listed before 4
// there but has index 3, after index 2 for type 4.
int32_t ListIndex(int32_t type) {
  switch (type) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 5: return 3;
    case 6: return 4;
    case 7: return 5;
    case 8: return 6;
    // Type 13 walks the list of type 9. kListedTypes leaves 13 out; with both in it, an entry
    // listening to both would enter this list twice and fire twice for one event.
    case 9: case 13: return 7;
    case 10: return 8;
    case 11: return 9;
    case 12: return 10;
    default: return -1;
  }
}

}  // namespace

namespace {
// Drawn from the fight's own generator, so the draw follows from the fight's seed.
int64_t FightDrawnSeed() { return FightRandom::GameGenerator().NextRaw(); }
}  // namespace

// A replaceable source of seeds, shared by all trackers because it is static.
int64_t (*FightEventTracker::drawSeed)() = &FightDrawnSeed;

// Side records are asked first, then the two kinds of item grant; an entry that is none of these
// counts for both sides.
int32_t FightEventTracker::SideOf(const FightModifier& entry) {
  if (const SidedFightModifier* sided = Sided(entry)) return sided->GetSide();
  if (const auto* grant = dynamic_cast<const ItemGrantModifier*>(&entry)) return grant->GetSide();
  if (const auto* grant = dynamic_cast<const ItemGrantSource*>(&entry)) return grant->Side();
  return 3;
}

FightEventTracker::FightEventTracker(FightController* owner, FightSetup& setup)
    : controller(owner) {
  // Progress is optional. When present, its seed makes the mode 1 draws of round 1 repeatable, see
  // PickRandomChoices.
  if (setup.progress) {
    seed = setup.progress->Seed();
    hasSeed = true;
  }
  for (const auto& entry : setup.GetOpponentList()) Register(entry);
}

FightEventTracker::Entries* FightEventTracker::ListFor(int32_t type) {
  const int32_t i = ListIndex(type);
  // Null for a type without a list, such as 3, so callers with an unchecked type must test the
  // result.
  return i < 0 ? nullptr : &eventLists_[i];
}

const FightEventTracker::Entries* FightEventTracker::GetEventList(int32_t type) const {
  const int32_t i = ListIndex(type);
  return i < 0 ? nullptr : &eventLists_[i];
}

// Leads from a one-sided clone back to the entry it was split from; null for an entry that was
// registered unsplit.
FightModifierPtr FightEventTracker::GetOrigin(const FightModifier* entry) const {
  for (const auto& [clone, origin] : origins_) {
    if (clone.get() == entry) return origin;
  }
  return nullptr;
}

// ---- Registration.

void FightEventTracker::Register(const FightModifierPtr& entry) {
  if (!entry) return;
  const int32_t k = entry->GetKind();
  if (k < 0 || k > 40) {
    Log::ErrorFormat("FightEventTracker: entry kind {0} is unknown, left out", k);
    return;
  }
  // Cases that break go on to the add to `registered` at the end; cases that return have either
  // done that themselves or stay out of it on purpose.
  switch (k) {
    case 0: case 1: case 2: {
      itemEntries.push_back(entry);
      // An entry for both sides lands in both side lists as the same object, without being cloned.
      const int32_t side = SideOf(*entry);
      if (side == 1 || side == 3) itemEntriesPlayer.push_back(entry);
      if (side == 2 || side == 3) itemEntriesOpponent.push_back(entry);
      break;
    }
    case 3: hudSwitches.push_back(entry); break;
    case 4: nameEntries.push_back(entry); break;
    case 29: roundSettings.push_back(entry); break;
    case 38: textCEntries.push_back(entry); break;
    case 39: textAEntries.push_back(entry); break;
    // The choice itself stays out of `registered`; the option it currently holds is registered in
    // its place at each round start.
    case 21: choiceEntries.push_back(entry); return;
    case 22: {
      // Children are registered as entries in their own right, to any depth, before the group
      // itself is noted.
      if (const auto* children = ChildrenOf(*entry)) {
        for (const auto& child : *children) Register(child);
      }
      FightEventTrackerAddUnique(registered, entry);
      return;
    }
    case 23: case 33: case 35: case 37: return;
    // These kinds, like 31 and 32, skip the split by side: one object stays registered even when
    // it is meant for both sides.
    case 6: case 18: RegisterTriggered(entry); return;
    case 31: case 32: RegisterTriggered(entry); break;
    default: RegisterSideBound(entry); return;
  }
  FightEventTrackerAddUnique(registered, entry);
}

// Splits an entry for both sides into one clone per side, so that each side has its own object and
// own state. The original is then in no list; only origins_ remembers it.
void FightEventTracker::RegisterSideBound(const FightModifierPtr& entry) {
  if (SideOf(*entry) != 3) {
    RegisterTriggered(entry);
    return;
  }
  // Both clones are checked before either is registered, so a failed copy leaves the entry out
  // completely instead of leaving it on one side.
  FightModifierPtr clones[2] = {entry->Clone(), entry->Clone()};
  for (int i = 0; i < 2; ++i) {
    if (!clones[i]) {
      Log::ErrorFormat("FightEventTracker: an entry of kind {0} for both sides cannot be split",
                       entry->GetKind());
      return;
    }
  }
  for (int i = 0; i < 2; ++i) {
    // Clone 0 becomes side 1 and clone 1 side 2. The pair noted next lets Unregister find the
    // clones when it is handed the original.
    SetSide(*clones[i], i + 1);
    origins_.emplace_back(clones[i], entry);
  }
  RegisterTriggered(clones[0]);
  RegisterTriggered(clones[1]);
}

// An entry joins the list of every type it listens to. It joins `triggered` even when it listens
// to none, because the round passes walk that list.
void FightEventTracker::RegisterTriggered(const FightModifierPtr& entry) {
  for (int32_t type : kListedTypes) {
    if (ListensTo(*entry, type)) ListFor(type)->push_back(entry);
  }
  FightEventTrackerAddUnique(triggered, entry);
  FightEventTrackerAddUnique(registered, entry);
}

// Undoes Register kind by kind, so a new kind with a list of its own needs a case in both.
// Removing an entry that was never registered changes nothing.
void FightEventTracker::Unregister(const FightModifierPtr& entry) {
  if (!entry) return;
  const int32_t k = entry->GetKind();
  const FightModifier* e = entry.get();
  switch (k) {
    case 0: case 1: case 2:
      RemoveFirst(itemEntries, e);
      RemoveFirst(itemEntriesPlayer, e);
      RemoveFirst(itemEntriesOpponent, e);
      break;
    case 3: RemoveFirst(hudSwitches, e); break;
    case 4: RemoveFirst(nameEntries, e); break;
    case 29: RemoveFirst(roundSettings, e); break;
    case 38: RemoveFirst(textCEntries, e); break;
    case 39: RemoveFirst(textAEntries, e); break;
    case 21: RemoveFirst(choiceEntries, e); break;
    case 22:
      if (const auto* children = ChildrenOf(*e)) {
        // The children were registered one by one, so they have to leave one by one.
        for (const auto& child : *children) Unregister(child);
      }
      break;
    case 23: case 33: case 35: case 37: break;
    default: {
      // A split entry is represented by its clones.
      std::vector<FightModifierPtr> clones;
      // The clones are gathered first because the loop below erases from origins_, which would
      // invalidate this walk.
      for (const auto& [clone, origin] : origins_) {
        if (origin.get() == e) clones.push_back(clone);
      }
      if (!clones.empty()) {
        for (const auto& clone : clones) {
          // The nested call ends at once: a clone is nobody's origin, so it takes the plain
          // removal path below.
          Unregister(clone);
          origins_.erase(std::remove_if(origins_.begin(), origins_.end(),
                                        [&](const auto& p) { return p.first == clone; }),
                         origins_.end());
        }
        break;
      }
      for (int32_t type : kListedTypes) {
        // Relies on the entry listening to the same types as when it was registered; a type it no
        // longer answers to would keep it listed.
        if (ListensTo(*entry, type)) RemoveFirst(*ListFor(type), e);
      }
      RemoveFirst(triggered, e);
      break;
    }
  }
  RemoveFirst(registered, e);
}

// ---- Round control.

void FightEventTracker::StartRound(int32_t r) {
  // The order matters. The reset comes first, while the last round's picks are still listed;
  // activity is settled before the draw, which skips inactive choices; the side lists come last so
  // that they include the new picks.
  ResetState();
  round = r;
  ActivateForRound();
  PickRandomChoices();
  BuildSideLists();
}

void FightEventTracker::ActivateForRound() {
  for (const Entries* list : {&triggered, &hudSwitches, &nameEntries, &itemEntries, &choiceEntries}) {
    for (const auto& entry : *list) {
      // Both conditions must hold: an entry for round 2 stays inactive in round 1 whatever the
      // level.
      entry->SetActive(AppliesToRound(*entry, round) && entry->IsInLevelRange());
    }
  }
}

void FightEventTracker::PickRandomChoices() {
  // a. The previous picks leave.
  Entries previous;
  // Gathered into a separate list first, since Unregister erases from `registered` and would break
  // a walk over it.
  for (const auto& entry : registered) {
    if (IsRandomPick(*entry)) previous.push_back(entry);
  }
  for (const auto& entry : previous) Unregister(entry);
  // b, c. The fight's generator is reseeded only when a choice is drawn from it: reseeding it
  // for nothing would change every later draw of the fight (criticals, the AI).
  auto drawMode = [this](int32_t mode, bool seeded) {
    // One reseed per mode at most, at the first active choice of that mode. Further choices
    // continue the same sequence, so their order in choiceEntries decides what each one gets.
    bool reseeded = false;
    for (const auto& entry : choiceEntries) {
      if (!entry->IsActive() || ReadChoice(entry).mode != mode) continue;
      if (!reseeded) {
        if (seeded) {
          // The same seed gives the same draws each time this fight is set up with the same
          // choices.
          FightRandom::GameGenerator().SetSeed(seed);
        } else {
          // By default the new seed is the generator's own next raw value, so it still follows
          // from the draws made before it.
          FightRandom::GameGenerator().SetSeed(drawSeed());
        }
        reseeded = true;
      }
      Draw(entry);
    }
  };
  // Mode 1 is drawn in round 1 only and mode 2 anew every round. In round 3 a mode 1 choice is not
  // drawn again; its option from round 1 was unregistered above and is registered again below.
  if (round == 1) drawMode(1, hasSeed);
  drawMode(2, false);
  // d.
  for (const auto& entry : choiceEntries) {
    if (!entry->IsActive()) continue;
    // A choice that holds no option yet adds nothing.
    if (FightModifierPtr current = ReadChoice(entry).current) Register(current);
  }
}

void FightEventTracker::BuildSideLists() {
  // Rebuilt from nothing each round, so the grants and exclusions of entries that have become
  // inactive drop out.
  grantsPlayer.clear();
  grantsOpponent.clear();
  exclusionsPlayer.clear();
  exclusionsOpponent.clear();
  for (const auto& entry : registered) {
    if (!entry->IsActive()) continue;
    const int32_t side = SideOf(*entry);
    // A grant for both sides was split at registration, so each clone arrives here with side 1 or
    // 2; any other side is logged.
    if (entry->GetKind() == 24) {
      EffectPtr effect = Values(*entry).GrantedEffect();
      if (side == 1) {
        if (effect) grantsPlayer.push_back(effect);
      } else if (side == 2) {
        if (effect) grantsOpponent.push_back(effect);
      } else {
        Log::ErrorFormat("FightEventTracker: a granted effect for side {0}, left out", side);
      }
    } else if (entry->GetKind() == 25) {
      // Unlike the grants, an exclusion for side 3 is accepted and goes into both lists.
      if (side == 1 || side == 3) exclusionsPlayer.push_back(entry);
      if (side == 2 || side == 3) exclusionsOpponent.push_back(entry);
      if (side < 1 || side > 3) {
        Log::ErrorFormat("FightEventTracker: an excluded effect for side {0}, left out", side);
      }
    }
  }
}

// Reaches inactive entries too, so state left from an earlier round is gone before one becomes
// active again.
void FightEventTracker::ResetState() {
  grantsPlayer.clear();
  grantsOpponent.clear();
  for (const auto& entry : triggered) {
    if (auto* sided = dynamic_cast<SidedFightModifier*>(entry.get())) sided->OnTrackerReset();
  }
}

// ---- Events.

void FightEventTracker::OnEvent(int32_t type, int32_t side, FightResult& payload) {
  // A disabled tracker ignores events entirely, including the ticks that type 1 brings.
  if (!enabled) return;
  Entries* list = ListFor(type);
  if (list == nullptr || type == 3) {
    Log::ErrorFormat("FightEventTracker: event type {0} has no entries", type);
    return;
  }
  // Firing never changes the lists; a copy keeps the walk safe all the same.
  const Entries entries = *list;
  for (const auto& entry : entries) {
    if (!entry->IsActive()) continue;
    const int32_t entrySide = SideOf(*entry);
    // Passes when the sides are equal or either is 3. An event of side 1 skips an entry of side 2,
    // while an event of side 3 reaches entries of every side.
    if (side != entrySide && side != 3 && entrySide != 3) continue;
    if (TestEntry(*entry, type, side, payload, controller)) Fire(entry);
  }
  // The tick runs after all tests and firings of this event and once per event, not once per
  // entry.
  if (type == 1) TickEntries();
}

void FightEventTracker::Fire(const FightModifierPtr& entry) {
  const int32_t s = SideOf(*entry);
  const TrackedEntryValues& values = Values(*entry);
  switch (entry->GetKind()) {
    case 5: case 7:
      // Only an entry marked as a knock-out empties the health of its side; marked or not, kinds 5
      // and 7 then fall through to become the result provider.
      if (KnockOut(*entry) && controller) controller->ZeroHealthBySide(s);
      [[fallthrough]];
    case 8: case 17: case 26: case 27: case 28:
      if (controller) controller->SetResultProvider(entry);
      break;
    case 9: case 14: {
      if (!controller) break;
      // Held to at least 1 so that the division below can't be by zero. An amount of 60 gives 15
      // with divisor 4, and 60 with divisor 0.
      const int32_t divisor = std::max<int32_t>(1, FightHosts::Rules().GetTimeDivisor());
      const float x = AmountOf(*entry) / static_cast<float>(divisor);
      // The entry becomes the result provider only when the controller reports that the health
      // change took place.
      if (controller->ChangeHealthBySide(s, x)) controller->SetResultProvider(entry);
      break;
    }
    // The state is worked out again from all entries of the side, so one entry ending does not
    // cancel another that still holds.
    case 13: case 16: UpdateInvulnerability(s); break;
    case 18:
      if (!controller) break;
      controller->ShowHitCounts(values.PanelValueA(), values.PanelValueB());
      if (values.Decides()) controller->SetResultProvider(entry);
      break;
    default: break;
  }
}

// Advances only entries that listen to event type 1; kinds other than 6, 7 and 32 are passed over.
void FightEventTracker::TickEntries() {
  const Entries* list = GetEventList(1);
  const Entries entries = *list;
  for (const auto& entry : entries) {
    if (!entry->IsActive() || !controller) continue;
    const int32_t s = SideOf(*entry);
    switch (entry->GetKind()) {
      case 6: controller->SetViewEffectValue(Values(*entry).EffectValue()); break;
      case 7: {
        auto* values = const_cast<TrackedEntryValues*>(&Values(*entry));
        // The panel is refreshed only when a new count is waiting, not on every tick.
        if (!values->CountPending()) break;
        if (auto p = controller->GetPresenter()) {
          // Panel 0 belongs to the player and panel 1 to the opponent; side 3 updates both.
          if (s == 1 || s == 3) p->ShowSidePanelCount(0, values->Count());
          if (s == 2 || s == 3) p->ShowSidePanelCount(1, values->Count());
        }
        values->ClearCountPending();
        break;
      }
      case 32: {
        auto& v = const_cast<TrackedEntryValues&>(Values(*entry));
        // Stepped before it is placed, so the controller receives the zone's values of this tick
        // and not the last one's.
        v.TickZone();
        controller->PlaceZone(v.ZoneSide(), v.ZoneX(), v.ZoneY(), v.ZoneAlpha());
        break;
      }
      default: break;
    }
  }
}

// ---- Passes.

void FightEventTracker::ApplyRoundSetup() {
  // Kinds 5, 6 and 18 act once per pass, through the first active entry. A kind 5 entry for both
  // sides is listed as two clones, and without the mark its effect would start twice.
  bool seen5 = false, seen6 = false, seen18 = false;
  const Entries entries = triggered;
  for (const auto& entry : entries) {
    if (!entry->IsActive() || !controller) continue;
    const TrackedEntryValues& v = Values(*entry);
    switch (entry->GetKind()) {
      case 5:
        if (seen5) break;
        seen5 = true;
        controller->StartViewEffect(v.ViewEffect());
        break;
      case 6:
        if (seen6) break;
        seen6 = true;
        controller->PlayViewEffect();
        break;
      case 15: controller->SetPanelValueB(SideOf(*entry), false); break;
      case 18:
        if (seen18) break;
        seen18 = true;
        controller->RelayPanelSetup(v.PanelSetupA(), v.PanelSetupB(), 0.0f, -220.0f, 100.0f);
        break;
      case 32: controller->ShowZone(v.ZoneTextA(), v.ZoneTextB(), v.ZoneWidth()); break;
      case 40: controller->SetPanelValueA(3, true); break;
      default: break;
    }
  }
}

void FightEventTracker::ApplyRoundStart(const RoundContext& context) {
  ModifierFightContext fight;
  if (context.arena != nullptr) {
    // A stage from -400 to 400 gives a width of 800 and a left edge of -400. Without an arena the
    // context keeps its defaults.
    fight.stageWidth = context.arena->right - context.arena->left;
    fight.stageLeft = context.arena->left;
  }
  if (context.player != nullptr) fight.playerSkeleton = context.player->GetSkeleton();
  if (context.opponent != nullptr) fight.opponentSkeleton = context.opponent->GetSkeleton();
  const Entries entries = triggered;
  for (const auto& entry : entries) {
    if (!entry->IsActive()) continue;
    // Preparation and the condition's round start need no controller, so they come before the test
    // that skips the rest of the loop body.
    if (auto* sided = dynamic_cast<SidedFightModifier*>(entry.get())) sided->Prepare(fight);
    if (auto* condition = dynamic_cast<FightConditionEntry*>(entry.get())) {
      condition->OnRoundStart(FightTickState{fight, nullptr});
    }
    if (!controller) continue;
    switch (entry->GetKind()) {
      case 19: controller->ResetSideMeter(SideOf(*entry)); break;
      case 30: controller->SetOpponentControllerByName(Values(*entry).ControllerName()); break;
      case 31: controller->SetMirrorInput(true); break;
      default: break;
    }
  }
  // Done after the loop, when every active entry has been prepared for the round.
  UpdateInvulnerability(3);
  ApplyRequirementFactors();
}

void FightEventTracker::UpdateInvulnerability(int32_t side) {
  // Side 3 is handled as 1 and then 2; any other value outside these is ignored.
  if (side == 3) {
    UpdateInvulnerability(1);
    UpdateInvulnerability(2);
    return;
  }
  if (side != 1 && side != 2) return;
  bool any = false;
  for (const auto& entry : *GetEventList(10)) {
    // One active entry that answers yes is enough for the whole side.
    if (entry->IsActive() && SideOf(*entry) == side) any = any || Values(*entry).Invulnerable();
  }
  if (!controller) return;
  // The mark goes to the fighter opposite the entry's side: entries of side 1 decide it for the
  // opponent. It is written when false too, which lifts an earlier mark.
  if (Fighter* other = controller->GetFighterBySide(side == 1 ? 2 : 1)) other->SetInvulnerable(any);
}

void FightEventTracker::ApplyRequirementFactors() {
  std::vector<RequirementTerm> terms;
  const auto& counter = SetupHooks::Get().profileCounter;
  for (const auto& entry : *GetEventList(12)) {
    std::string key;
    RequirementTerm term;
    // Listening to type 12 does not make an entry a requirement; those without a counter and a
    // needed count add no term.
    if (!RequirementOf(*entry, key, term.need)) continue;
    // Without a profile hook every counter reads as 0, so the requirement is treated as having no
    // progress.
    term.have = counter ? counter(key) : 0;
    terms.push_back(term);
  }
  const auto& scaleHook = SetupHooks::Get().requirementScale;
  // A missing scale hook means a neutral scale of 1.
  const float scale = scaleHook ? scaleHook() : 1.0f;
  const RequirementFactors factors = ComputeRequirementFactors(terms, scale);
  // When the terms give no valid factors, both fighters keep the factors they had.
  if (!factors.valid || !controller) return;
  if (Fighter* player = controller->GetFighterBySide(1)) player->SetRequirementFactor(factors.player);
  if (Fighter* opponent = controller->GetFighterBySide(2)) {
    opponent->SetRequirementFactor(factors.opponent);
  }
}

void FightEventTracker::EndRound() {
  const Entries entries = triggered;
  for (const auto& entry : entries) {
    if (!entry->IsActive()) continue;
    if (auto* sided = dynamic_cast<SidedFightModifier*>(entry.get())) sided->OnRoundEnd();
    // Takes back the value that the ticks of a kind 6 entry have been setting, so it does not last
    // beyond the round.
    if (entry->GetKind() == 6 && controller) controller->SetViewEffectValue(0.0f);
  }
}

// Only the last active entry counts, and values are not merged. If an earlier one asks for 3
// rounds and the last for 0 rounds and 90 seconds, the seconds become 90 and the round count stays
// as the set-up had it.
void FightEventTracker::ApplyRoundSettings(FightSetup& setup) {
  FightModifierPtr last;
  for (const auto& entry : roundSettings) {
    if (entry->IsActive()) last = entry;
  }
  if (!last) return;
  if (RoundCountOf(*last) > 0) setup.roundCount = RoundCountOf(*last);
  if (RoundSecondsOf(*last) > 0) setup.roundSeconds = RoundSecondsOf(*last);
}

void FightEventTracker::ApplyLoadoutTexts(FighterLoadout* loadout) {
  if (loadout == nullptr) {
    Log::Error("FightEventTracker: no loadout for the loadout texts");
    return;
  }
  // Each entry overwrites the text of the one before, so the last registered wins; without entries
  // the loadout keeps its own text.
  for (const auto& entry : textCEntries) loadout->textC = TextOf(*entry);
  for (const auto& entry : textAEntries) loadout->textA = TextOf(*entry);
}

void FightEventTracker::ApplyNameEntries(FighterLoadout* loadout) {
  if (loadout == nullptr) {
    Log::Error("FightEventTracker: no loadout for the name entries");
    return;
  }
  // Cleared first, so a repeated call replaces the names instead of adding to them.
  loadout->auxNames.clear();
  for (const auto& entry : nameEntries) {
    if (entry->IsActive()) loadout->auxNames.push_back(TextOf(*entry));
  }
}

// The caller chooses the entries, so the same code serves either fighter's exclusions.
void FightEventTracker::ApplyExclusions(FighterLoadout* loadout, const Entries& entries) {
  if (loadout == nullptr) {
    Log::Error("FightEventTracker: no loadout for the excluded effects");
    return;
  }
  loadout->excludedEffects.clear();
  for (const auto& entry : entries) loadout->excludedEffects.push_back(TextOf(*entry));
  // Takes the effects out of the loadout itself; a later call with fewer exclusions does not bring
  // them back.
  FighterLoadout::RemoveExcludedEffects(loadout->effectsA, loadout->excludedEffects);
}

void FightEventTracker::RefreshOwnedItems(const Entries& entries) {
  for (const auto& entry : entries) {
    // Other item kinds are left alone, as are kind 2 entries that carry no tracker hooks.
    if (entry->GetKind() != 2) continue;
    if (TrackedEntry* hooks = FightEventTrackerHooks(*entry)) hooks->RefreshOwned();
  }
}

void FightEventTracker::ApplyHudSwitches() {
  if (!controller || !controller->GetView()) {
    Log::Error("FightEventTracker: no fight HUD to hide elements of");
    return;
  }
  // Indices 0..4 name five of the HUD's six element switches.
  static constexpr int32_t kSwitch[] = {0, 1, 4, 3, 5};
  for (const auto& entry : hudSwitches) {
    // An inactive switch leaves its element as it is; this pass only hides and never shows an
    // element again.
    if (!entry->IsActive()) continue;
    const int32_t index = ElementIndexOf(*entry);
    if (index < 0 || index > 4) continue;
    // Index 2 hides switch 4, index 3 switch 3 and index 4 switch 5; switch 2 can't be reached
    // from an entry.
    controller->GetView()->SetHudElementVisible(kSwitch[index], false);
  }
}

}  // namespace riposte
