/*
 * Collects the fighters' events in a queue and, in each PostTick, tests them against the moves and
 * reaction records that each fighter keeps under the event's type. Moves that pass become
 * candidates of their fighter; PickRandom ranks them by Order, draws among the best and hands the
 * result to the fighter. Events raised while the queue is walked wait in late_, and ended
 * components wait in deferredQueue. The fighters' condition states are shared working memory:
 * facing, pose variant and flag are rewritten for the move under test, so RefreshStates must come
 * before collection. Positions in fighters, states and candidates stand for the same fighter.
 */
#include "fight/selector/move_selector.h"

#include <algorithm>
#include <string>

#include "content/fight/attack_data.h"
#include "content/fight/behaviour_nodes.h"
#include "content/fight/trigger_entry.h"
#include "fight/ai/fight_ai.h"
#include "fight/fighter/fighter.h"
#include "fight/fighter/input_buffer.h"
#include "fight/fighter/fighter_records.h"
#include "fight/hits/fight_rules_source.h"
#include "fight/internal/hits/hit_info.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/selector/attack_label_matcher.h"
#include "fight/internal/move_state/move_state.h"
#include "content/moves/move_data.h"
#include "foundation/log.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/number_format.h"
#include "foundation/random/fight_random.h"

namespace riposte {

namespace {

// Fixed words of the keyed entries' second texts.
constexpr std::string_view kCriticalWord = "critical";
constexpr std::string_view kKnockdownWord = "knockdown";
constexpr std::string_view kBlockWord = "block";
constexpr std::string_view kAnyWord = "any";
// A critical hit on a knocked-down fighter: the critical word with this suffix for moves, the
// combined word for reaction records.
constexpr std::string_view kKnockdownSuffix = "+down";
constexpr std::string_view kCriticalDownWord = "critical_down";
// The segment-kind words and their kinds.
constexpr std::pair<std::string_view, int> kSegmentWords[] = {{"attack", 4}, {"guard", 5}, {"dodge", 6}};

// The temporary shared_ptr ends with this call, so the raw pointer is good only as long as
// something else owns the fighter. A fighter that is gone gives null, which callers have to
// expect.
Fighter* Lock(const std::weak_ptr<Fighter>& link) { return link.lock().get(); }

// Whether the fighter's last hit knocked it down. The knocked-down flag lasts the round (it
// stands for the countdown to the collapse), so a reaction read from it would floor the fighter
// at every hit after the round's first knockdown; the hit's own roll sets the staggered flag.
bool DownedByLastHit(const Fighter* f) { return f != nullptr && f->IsStaggered(); }

// A move whose input asks for a press: playing it uses the presses that waited.
bool StartedByPress(const MoveData& move) {
  for (const auto& component : move.Components.MainComponents) {
    const auto* input = dynamic_cast<const MoveInputDefinition*>(component.get());
    if (input != nullptr && !input->Combo().pressed.empty()) return true;
  }
  return false;
}

bool CurrentHitBlocked(const Fighter* f) {
  return f != nullptr && f->GetHitInfo() != nullptr && f->GetHitInfo()->blocked;
}

// The hit word a hit-taken entry carries while its conditions are tested: the critical word,
// else the knockdown word, else the block word (the other fighter's hit for moves, the event
// fighter's own for reaction records).
std::string HitWordOf(const FightEventRecord& event, bool forRecord) {
  const Fighter* f = Lock(event.eventFighter);
  if (f == nullptr) return {};
  const bool down = DownedByLastHit(f);
  // Critical is asked first, so a critical hit that was also blocked yields the critical word, not
  // the block word. When the hit is both critical and a knockdown, a move's entry gets
  // "critical+down" and a record's entry "critical_down". A hit that is none of these leaves the
  // word empty.
  if (f->lastHitCritical) {
    if (!down) return std::string(kCriticalWord);
    return forRecord ? std::string(kCriticalDownWord)
                     : std::string(kCriticalWord) + std::string(kKnockdownSuffix);
  }
  if (down) return std::string(kKnockdownWord);
  if (CurrentHitBlocked(forRecord ? f : Lock(event.otherFighter))) return std::string(kBlockWord);
  return {};
}

// Gives a hit-taken entry its hit word for one conditions test, then puts back the word the data
// gave it (a knockdown move's entry keeps asking for the knockdown word at every later hit).
class HitWordScope {
 public:
  // Entries of another code leave entry_ null, and the scope then does nothing. Otherwise the
  // shared entry itself is changed, so EventMatches has to run before the scope opens: it compares
  // the word from the data, which is out of place until the destructor returns it.
  HitWordScope(TriggerEntry& entry, const FightEventRecord& event, bool forRecord)
      : entry_(entry.GetCode() == static_cast<int>(SelectorEventType::HitTaken) ? &entry : nullptr) {
    if (entry_) {
      kept_ = entry_->GetValueText();
      entry_->SetValueText(HitWordOf(event, forRecord));
    }
  }
  ~HitWordScope() {
    if (entry_) entry_->SetValueText(std::move(kept_));
  }
  // With a copy, the first of the two scopes to end would put the data's word back while the other
  // still needs the hit word.
  HitWordScope(const HitWordScope&) = delete;
  HitWordScope& operator=(const HitWordScope&) = delete;

 private:
  TriggerEntry* entry_;
  std::string kept_;
};

}  // namespace

// The eight handlers on one fighter; they go with the fighter or with the selector.
struct MoveSelector::Subscription {
  // Weak, so a subscription does not keep its fighter alive; once the fighter is gone the link
  // locks to null and Unsubscribe passes over it.
  std::weak_ptr<Fighter> fighter;
};

MoveSelector::MoveSelector() = default;

// The handlers hold a raw pointer to this selector, so they must leave the events of the fighters
// still alive before it goes.
MoveSelector::~MoveSelector() {
  for (const auto& subscription : subscriptions_) Unsubscribe(Lock(subscription->fighter));
}

// Replaces the list alone and leaves the subscriptions as they are. Handlers are added by
// AddFighter, which returns at once for a fighter that is already listed.
void MoveSelector::SetFighters(const std::vector<std::shared_ptr<Fighter>>& list) {
  fighters.clear();
  for (const auto& f : list) fighters.push_back(f);
}

void MoveSelector::AddFighter(Fighter& fighter) {
  for (const auto& f : fighters) {
    if (Lock(f) == &fighter) return;
  }
  fighters.push_back(fighter.weak_from_this());
  // Each event queues its own type; the handlers find the fighter from its event object.
  const auto queue_on = [this, &fighter](engine::Event<FighterEventArgs&>& event, SelectorEventType type,
                                         int value, bool withPayload) {
    // The delegate lives inside the fighter's own event, so it captures the fighter weakly; a
    // strong pointer would make the fighter own itself and never be freed.
    event.Add(engine::Delegate<void(FighterEventArgs&)>(
        this, [this, type, value, withPayload, target = fighter.weak_from_this()](FighterEventArgs& args) {
          Fighter* f = Lock(target);
          if (f == nullptr) return;
          std::any payload;
          // std::any gives its content back only for the exact type stored. EventMatches asks for
          // a const FrameSegment*, so the pointer must be cast to that type before it goes in.
          if (withPayload && args.data != nullptr) {
            payload = static_cast<const FrameSegment*>(args.data);
          }
          OnFightEvent(type, *f, value, std::move(payload));
        }));
  };
  queue_on(fighter.MoveStarted, SelectorEventType::MoveStarted, 0, false);
  queue_on(fighter.MoveEnded, SelectorEventType::MoveEnded, 0, false);
  queue_on(fighter.ComponentStarted, SelectorEventType::ComponentStarted, 0, true);
  queue_on(fighter.ComponentEnded, SelectorEventType::ComponentEnded, 0, true);
  queue_on(fighter.Ticked, SelectorEventType::Ticked, 0, false);
  fighter.ChildSpawned.Add(engine::Delegate<void(Fighter*)>(this, [this](Fighter* child) {
    if (child == nullptr) return;
    // AddFighter comes first so that the child's own events and later children are heard too. For
    // a child spawned during PostTick's walk, the event goes to late_, which PostTick moves into
    // the queue before it collects for newFighters; the child can therefore answer its own
    // ChildAdded event in the same tick.
    AddFighter(*child);
    newFighters.push_back(child->weak_from_this());
    OnFightEvent(SelectorEventType::ChildAdded, *child, 0);
  }));
  queue_on(fighter.InputPressed, SelectorEventType::FreeToAct, 0, false);
  queue_on(fighter.InputReleased, SelectorEventType::FighterSignal, 0, false);
  auto subscription = std::make_unique<Subscription>();
  subscription->fighter = fighter.weak_from_this();
  subscriptions_.push_back(std::move(subscription));
}

// Has to name the same events that AddFighter hooks. One left out would keep a delegate that
// points at this selector after the fighter was removed or the selector destroyed.
void MoveSelector::Unsubscribe(Fighter* fighter) {
  if (fighter == nullptr) return;
  fighter->MoveStarted.RemoveAll(this);
  fighter->MoveEnded.RemoveAll(this);
  fighter->ComponentStarted.RemoveAll(this);
  fighter->ComponentEnded.RemoveAll(this);
  fighter->Ticked.RemoveAll(this);
  fighter->ChildSpawned.RemoveAll(this);
  fighter->InputPressed.RemoveAll(this);
  fighter->InputReleased.RemoveAll(this);
}

void MoveSelector::RemoveFighter(Fighter& fighter) {
  fighters.erase(std::remove_if(fighters.begin(), fighters.end(),
                                [&](const std::weak_ptr<Fighter>& f) { return Lock(f) == &fighter; }),
                 fighters.end());
  const auto drop = [&](std::vector<FightEventRecord>& list) {
    // Walks backwards, so an erase shifts only records already looked at. Records that name the
    // fighter merely as the other fighter stay. Since the queue itself is erased from, this must
    // not run inside a loop over it.
    for (std::size_t i = list.size(); i-- > 0;) {
      if (Lock(list[i].eventFighter) == &fighter) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
  };
  drop(queue);
  drop(deferredQueue);
  drop(late_);
  Unsubscribe(&fighter);
  subscriptions_.erase(std::remove_if(subscriptions_.begin(), subscriptions_.end(),
                                      [&](const std::unique_ptr<Subscription>& s) {
                                        return Lock(s->fighter) == &fighter;
                                      }),
                       subscriptions_.end());
}

void MoveSelector::Clear() {
  for (const auto& subscription : subscriptions_) Unsubscribe(Lock(subscription->fighter));
  subscriptions_.clear();
  fighters.clear();
  queue.clear();
  deferredQueue.clear();
  late_.clear();
}

// Drops the waiting events but keeps the fighters and their handlers, unlike Clear, after which
// nothing is heard until fighters are added again.
void MoveSelector::ClearQueues() {
  deferredQueue.clear();
  queue.clear();
  late_.clear();
}

void MoveSelector::OnFightEvent(int type, Fighter& fighter, int value, std::any payload) {
  FightEventRecord record;
  record.type = type;
  record.value = value;
  record.payload = std::move(payload);
  Fighter* eventFighter = &fighter;
  // A landed hit is recorded under the opponent of the fighter that raised it, so for this type
  // role 1 means the opponent and role 2 the others. Without event args or an opponent the event
  // is dropped.
  if (type == static_cast<int>(SelectorEventType::HitLanded)) {
    const FighterEventArgs* args = fighter.GetEventArgs();
    eventFighter = args != nullptr ? args->opponent : nullptr;
    if (eventFighter == nullptr) return;
  }
  record.eventFighter = eventFighter->weak_from_this();
  // Read from the args of the fighter chosen above, not those of the caller. Without an opponent
  // the link stays empty, and the label test for types 6 and 7 then counts as failed.
  if (const FighterEventArgs* args = eventFighter->GetEventArgs(); args && args->opponent) {
    record.otherFighter = args->opponent->weak_from_this();
  }
  // Tested before walking_, so an ended component takes the slower way even when it is raised
  // during the walk.
  if (type == static_cast<int>(SelectorEventType::ComponentEnded)) {
    deferredQueue.push_back(std::move(record));
  } else if (walking_) {
    // The queue is being walked: the event waits for the next pass.
    late_.push_back(std::move(record));
  } else {
    queue.push_back(std::move(record));
  }
}

void MoveSelector::RefreshStates() {
  states.clear();
  for (const auto& link : fighters) {
    Fighter* f = Lock(link);
    if (f == nullptr) {
      // A fighter that is gone still takes a slot, so that states[i] keeps belonging to
      // fighters[i].
      states.push_back(nullptr);
      continue;
    }
    FighterState& state = f->GetConditionState();
    // Only a fighter under input has inputs for the moves that start on one.
    state.liveInput = f->UsesInputBuffer() && f->inputBuffer ? &f->inputBuffer->GetLiveCombo() : nullptr;
    // A fighter with an opponent faces it; the moves' facing rules start from there.
    if (f->GetOpponent()) {
      f->UpdateFacing();
      state.facing = f->facing;
    } else {
      const MoveState* ms = f->GetMoveState();
      state.facing = ms ? ms->GetFacing() : 1;
    }
    // True is the resting value. CollectCandidates lowers it around the conditions test of a
    // FreeToAct event with value 1 and raises it again afterwards.
    state.flag = true;
    states.push_back(&state);
  }
}

void MoveSelector::PreTick() { RefreshStates(); }

void MoveSelector::ResetSecondInput() {
  if (fighters.size() < 2) return;
  if (Fighter* f = Lock(fighters[1])) f->GetConditionState().number2 = 0;
}

void MoveSelector::PostTick() {
  PreTick();
  newFighters.clear();
  // While this is set, OnFightEvent leaves the queue alone. A push into it could move its storage
  // and break the loops that are walking it.
  walking_ = true;
  CollectCandidates(fighters, candidates);
  for (const FightEventRecord& event : queue) {
    Fighter* f = Lock(event.eventFighter);
    if (f != nullptr && f->GetMoveState() != nullptr) f->GetMoveState()->RaiseTriggeredEvents(event.type);
  }
  walking_ = false;
  queue.clear();
  // The walked events are finished; the late ones take their place for the next PostTick, and also
  // for the new fighters' collection below. That is why this step stands before it.
  queue.insert(queue.end(), std::make_move_iterator(late_.begin()), std::make_move_iterator(late_.end()));
  late_.clear();
  ApplyReactionEffects();
  if (!newFighters.empty()) {
    walking_ = true;
    CollectCandidates(newFighters, newCandidates);
    walking_ = false;
  }
  reactionEffects.clear();
  // Both sizes are checked because triggered events and effects can spawn children, which lengthen
  // fighters after candidates was sized. Such children have no list here and are served by the
  // loop over newFighters.
  for (std::size_t i = 0; i < fighters.size() && i < candidates.size(); ++i) {
    Fighter* f = Lock(fighters[i]);
    if (f != nullptr && !candidates[i].empty()) PickRandom(*f, candidates[i], false);
  }
  for (std::size_t i = 0; i < newFighters.size() && i < newCandidates.size(); ++i) {
    Fighter* f = Lock(newFighters[i]);
    if (f != nullptr && !newCandidates[i].empty()) PickRandom(*f, newCandidates[i], false);
  }
  // Joined only after the picks. A component that ends before the PostTick of tick 10 is moved
  // here at the end of that call and tested in the PostTick of tick 11.
  if (!deferredQueue.empty()) {
    queue.insert(queue.end(), std::make_move_iterator(deferredQueue.begin()),
                 std::make_move_iterator(deferredQueue.end()));
    deferredQueue.clear();
  }
}

// Role 2 also holds when the event fighter is gone, because null differs from the fighter. Roles 3
// and 4 ask for a living one, so a missing parent cannot equal a missing event fighter. Role 4
// accepts the last child alone: with children A and B, an event of A fails and one of B passes.
bool MoveSelector::RoleMatches(int role, const Fighter* eventFighter, Fighter& fighter) {
  switch (role) {
    case 1: return eventFighter == &fighter;
    case 2: return eventFighter != &fighter;
    case 3: return eventFighter != nullptr && eventFighter == fighter.GetParent().get();
    case 4: return eventFighter != nullptr && !fighter.GetChildren().empty() &&
                   eventFighter == fighter.GetChildren().back().get();
    case 5: return true;
    default: return false;
  }
}

bool MoveSelector::EventMatches(const TriggerEntry& entry, const FighterState& /*state*/,
                                const FightEventRecord& event) {
  if (entry.GetCode() != event.type) return false;
  bool result = false;
  const Fighter* eventFighter = Lock(event.eventFighter);
  switch (event.type) {
    case 1: {
      int32_t wanted = 0;
      const int* state = std::any_cast<int>(&event.payload);
      result = engine::TryParseInt32(entry.GetName(), engine::NumberStyles::Integer, wanted) &&
               state != nullptr && *state == wanted;
      break;
    }
    case 2: case 3: case 13: case 14:
      result = true;
      break;
    case 6: case 7: {
      const std::string& second = entry.GetValueText();
      const bool critical = eventFighter != nullptr && eventFighter->lastHitCritical;
      const bool down = event.type == 6 && DownedByLastHit(eventFighter);
      // A second text must be borne out by the hit, or the entry fails whatever its label says. On
      // a critical knockdown of type 6 both "critical" and "knockdown" pass. For type 7 down stays
      // false, so "knockdown" cannot match there.
      if (!second.empty() && !((second == kCriticalWord && critical) || (second == kKnockdownWord && down))) {
        result = false;
        break;
      }
      const AttackData* const* attack = std::any_cast<const AttackData*>(&event.payload);
      // Without an attack in the payload, or without a label to ask for, the second text alone has
      // decided.
      if (attack == nullptr || *attack == nullptr || entry.GetName().empty()) {
        result = true;
        break;
      }
      const Fighter* other = Lock(event.otherFighter);
      result = other != nullptr &&
               AttackLabelMatcher::Matches(entry.GetName(), {}, {},
                                           AttackLabelEvent(*attack, other->GetAttackFrame()));
      break;
    }
    case 9: case 10: {
      if (entry.GetName().empty()) return true;
      const MoveData* move = eventFighter ? eventFighter->GetCurrentMove() : nullptr;
      const std::vector<std::string> none;
      const std::vector<std::string>& aliases = move ? move->GetAliases() : none;
      // The word "any" takes every move that has at least one alias; another name must be among
      // the aliases. Without a current move the list is empty and both fail.
      result = entry.GetName() == kAnyWord ? !aliases.empty()
                                           : StringUtils::Contains(aliases, entry.GetName());
      break;
    }
    case 11: case 12: {
      const FrameSegment* const* segment = std::any_cast<const FrameSegment*>(&event.payload);
      if (segment == nullptr || *segment == nullptr) {
        result = false;
        break;
      }
      result = true;
      for (const auto& [word, kind] : kSegmentWords) {
        // Only a listed word narrows the kind: "guard" refuses a segment whose code is not 5,
        // while an empty or unlisted word lets each kind through.
        if (entry.GetValueText() == word && (*segment)->GetCode() != kind) result = false;
      }
      if (result && !entry.GetName().empty()) result = entry.GetName() == (*segment)->GetName();
      break;
    }
    case 15: {
      const std::string* text = std::any_cast<std::string>(&event.payload);
      result = text != nullptr && entry.GetName() == *text;
      break;
    }
    default:
      return false;
  }
  // Inversion reaches only results that arrive here by break. A differing type, an unhandled type
  // and the empty name of types 9 and 10 return earlier and are not turned around. An inverted
  // type 15 entry also matches when the payload holds no text.
  return entry.GetInvert() ? !result : result;
}

void MoveSelector::CollectCandidates(const std::vector<std::weak_ptr<Fighter>>& list,
                                     std::vector<CandidateList>& into) {
  // Each fighter's list emptied in place: its room stays for the next tick.
  into.resize(list.size());
  for (CandidateList& candidates : into) {
    candidates.clear();
    if (candidates.capacity() < kCandidateRoom) candidates.reserve(kCandidateRoom);
  }
  for (const FightEventRecord& event : queue) {
    Fighter* eventFighter = Lock(event.eventFighter);
    for (std::size_t k = 0; k < list.size(); ++k) {
      Fighter* f = Lock(list[k]);
      if (f == nullptr) continue;
      FighterState& state = f->GetConditionState();
      // Kept before the loop over moves, since each tested move overwrites state.facing; this way
      // the moves tested for one event start from the same facing.
      const int ownFacing = state.facing;
      f->lastReactionSideKind = 0;
      f->lastReactionEventType = 0;
      const bool freed = event.type == static_cast<int>(SelectorEventType::FreeToAct) && event.value == 1;
      // A player's press during a move that it may not cut waits in the input buffer; the
      // fighter offers it again when the move ends.
      const bool pressWaits = event.type == static_cast<int>(SelectorEventType::FreeToAct) && event.value == 0 &&
                              eventFighter == f && f->UsesInputBuffer() && !f->TakesPressNow();
      for (const std::shared_ptr<MoveData>& m : f->GetMovesByTrigger().Get(event.type)) {
        if (pressWaits) break;
        if (!m) continue;
        for (const std::shared_ptr<TriggerEntry>& x : m->Components.KeyedEntries) {
          if (!x) continue;
          // A move enters a fighter's list once, through the first event and entry that pass, and
          // these fix its facing, eventType and entry. A second copy would double its chance in
          // the random pick. The check sits inside the entry loop so that it also ends the loop
          // right after a success.
          const bool known = std::any_of(into[k].begin(), into[k].end(),
                                         [&](const MoveCandidate& c) { return c.move == m.get(); });
          if (known) break;
          if (!RoleMatches(x->GetSide(), eventFighter, *f)) continue;
          if (!EventMatches(*x, state, event)) continue;
          const int facing = f->GetOpponent() ? m->GetFacing(state, ownFacing) : 1;
          state.facing = facing;
          state.poseVariant = m->Components.Pose.variant;
          if (freed) state.flag = false;
          const HitWordScope hitWord(*x, event, false);
          if (m->ConditionsHoldFor(f->AsConditionFighter(), nullptr, x.get()) &&
              !HoldsBackAtLowHealth(*f, *m, event)) {
            MoveCandidate c;
            c.move = m.get();
            c.facing = facing;
            c.wasHit = event.type == static_cast<int>(SelectorEventType::HitTaken);
            // A nonzero value puts the candidate among PickRandom's forced moves, unless the move
            // has Switch4.
            c.eventValue = event.value != 0;
            c.fighterIndex = static_cast<int>(k);
            c.eventType = event.type;
            c.entry = x.get();
            into[k].push_back(c);
          }
          if (freed) state.flag = true;
        }
      }
      // Reaction records: each matching keyed entry queues the record's effects once more.
      for (const std::shared_ptr<ReactionEntry>& r : f->GetReactionsByTrigger().Get(event.type)) {
        if (!r || !r->move) continue;
        for (const std::shared_ptr<TriggerEntry>& x : r->move->Components.KeyedEntries) {
          if (!x) continue;
          if (!RoleMatches(x->GetSide(), eventFighter, *f)) continue;
          if (!EventMatches(*x, state, event)) continue;
          if (freed) state.flag = false;
          const HitWordScope hitWord(*x, event, true);
          if (r->move->ConditionsHoldFor(f->AsConditionFighter(), nullptr, x.get()))
            reactionEffects.emplace_back(r, f->weak_from_this());
          if (freed) state.flag = true;
        }
      }
    }
  }
}

bool MoveSelector::HoldsBackAtLowHealth(Fighter& fighter, const MoveData& move,
                                        const FightEventRecord& event) {
  // Concerns only moves of SideKind 2 on events with a nonzero value, for an automatically
  // controlled fighter with flagG. The health test includes the border: with a threshold of 0.25,
  // an opponent at 25 of 100 holds the move back and one at 26 does not.
  if (event.value == 0 || move.SideKind != 2) return false;
  const FighterLoadout* own = fighter.GetLoadout();
  if (own == nullptr || !own->autoControl || !own->flagG) return false;
  const Fighter::Ptr opponent = fighter.GetOpponent();
  const FighterLoadout* other = opponent ? opponent->GetLoadout() : nullptr;
  // Written as a negated comparison so that zero, negative and NaN maxima all leave before the
  // division.
  if (other == nullptr || !(other->maxHealth > 0.0f)) return false;
  return other->GetHealth() / other->maxHealth <= FightRulesSource::Get().GetReactionThreshold();
}

void MoveSelector::ApplyReactionEffects() {
  // Copied: an applied effect may queue events or reach the selector again.
  const auto pairs = reactionEffects;
  for (const auto& [record, weak] : pairs) {
    // The strong pointer keeps the fighter alive while its effects run; one that went away since
    // the collection is skipped.
    const std::shared_ptr<Fighter> f = weak.lock();
    if (!record || !record->move || !f) continue;
    for (const std::shared_ptr<MoveEvent>& effect : record->move->Components.Effects) {
      if (effect) effect->Apply(*f);
    }
  }
}

void MoveSelector::PickRandom(Fighter& fighter, const CandidateList& list, bool recursive) {
  // FilterMoves calls back into PickRandom while the outer call's forced list is still in use, so
  // each depth has its own lists. The nested call fills no forced list, hence it cannot reach
  // FilterMoves again and two sets are enough.
  PickLists& lists = pickLists_[recursive ? 1 : 0];
  CandidateList& forced = lists.forced;
  CandidateList& primary = lists.primary;
  CandidateList& secondary = lists.secondary;
  forced.clear();
  primary.clear();
  secondary.clear();
  for (const MoveCandidate& c : list) {
    if (c.move == nullptr) continue;
    if (!recursive && c.eventValue && !c.move->Switch4) forced.push_back(c);
    CandidateList& ranked = c.move->Switch4 ? secondary : primary;
    // Keeps only the highest Order seen so far, with ties. Orders 0, 2, 1, 2 leave the two moves
    // of order 2: the first 2 clears the list, 1 is skipped and the second 2 joins. An empty list
    // ranks as 0, so a move with a negative Order is never taken.
    const int rank = ranked.empty() ? 0 : ranked.front().move->Order;
    if (c.move->Order < rank) continue;
    if (c.move->Order > rank) ranked.clear();
    ranked.push_back(c);
  }
  std::optional<MoveCandidate> pick;
  if (!primary.empty()) {
    // Primary draws before secondary, and a list of one draws as well; reordering these blocks
    // would change which draw each pick receives.
    pick = primary[static_cast<std::size_t>(FightRandom::EngineRange(0, static_cast<int>(primary.size())))];
  }
  if (!secondary.empty()) {
    const MoveCandidate& s =
        secondary[static_cast<std::size_t>(FightRandom::EngineRange(0, static_cast<int>(secondary.size())))];
    // Only stored on the fighter, whatever becomes of the primary pick; nothing here requests it.
    fighter.secondaryReaction = fighter.FindKnownMove(s.move);
  }
  if (!forced.empty()) {
    // The primary pick competes with the forced moves. This call then requests nothing itself:
    // FilterMoves thins the list and calls PickRandom again for the request, and a fighter without
    // an AI gets no move this way.
    if (pick) forced.push_back(*pick);
    FilterMoves(fighter, forced);
    return;
  }
  if (!pick) return;
  std::shared_ptr<MoveData> move = fighter.FindKnownMove(pick->move);
  if (!move) return;
  // The presses that waited have started their move.
  if (fighter.UsesInputBuffer() && fighter.inputBuffer && StartedByPress(*move)) {
    fighter.inputBuffer->TakeFreshPresses();
  }
  if (move->RawFrameCount) {
    fighter.QueueReaction(move, pick->wasHit ? 1 : 0);
  } else {
    // The first branch whose nodes all hold supplies mode and value, so the order of branches
    // matters and one without nodes always wins when reached. If none holds, false and -1 are
    // passed on.
    bool flag = false;
    int number = -1;
    for (const MoveSegment& branch : move->Components.Branches) {
      bool holds = true;
      for (const auto& node : branch.nodes) {
        if (!node->Test(fighter.GetConditionState())) {
          holds = false;
          break;
        }
      }
      if (holds) {
        flag = branch.mode;
        number = branch.value;
        break;
      }
    }
    fighter.RequestMove(move, pick->facing, flag, number);
  }
  // CollectCandidates sets both back to 0 for each event it tests on this fighter, so they have to
  // be written after collection, once the pick is settled.
  fighter.lastReactionSideKind = move->SideKind;
  fighter.lastReactionEventType = pick->eventType;
}

void MoveSelector::FilterMoves(Fighter& fighter, CandidateList& list) {
  // Looks through the whole list, not the part kept so far. If B supersedes A and C supersedes B,
  // both A and B go although B itself does not stay. Superseders that no longer exist lock to null
  // and match no candidate.
  const auto superseded = [&list](const MoveCandidate& c) {
    for (const MoveCandidate& other : list) {
      for (const auto& weak : c.move->Superseders.moves) {
        if (weak.lock().get() == other.move) return true;
      }
    }
    return false;
  };
  CandidateList& kept = kept_;
  kept.clear();
  for (const MoveCandidate& c : list) {
    if (!superseded(c)) kept.push_back(c);
  }
  list.swap(kept);
  // After the swap this buffer holds the unfiltered list, so it must be emptied before the second
  // pass fills it.
  kept.clear();
  FighterState& state = fighter.GetConditionState();
  const MoveState* ms = fighter.GetMoveState();
  for (const MoveCandidate& c : list) {
    if (c.move->Components.ConditionList.empty()) {
      kept.push_back(c);
      continue;
    }
    // The state still carries the facing and pose variant of whichever move was tested last, so
    // both are set anew before this move's conditions are read.
    state.facing = c.move->GetFacing(state, ms ? ms->GetFacing() : 1);
    state.poseVariant = c.move->Components.Pose.variant;
    if (c.move->ConditionsHold(state, &c.move->Components.ConditionList, c.entry)) kept.push_back(c);
  }
  list.swap(kept);
  if (list.empty()) return;
  FightAi* ai = fighter.GetAi();
  if (ai == nullptr) return;
  std::vector<const MoveAiTarget*>& moves = pickMoves_;
  moves.clear();
  // Built in the order of list, because the index the AI returns is used on list below. A negative
  // or too large index ends the choice without a move.
  for (const MoveCandidate& c : list) moves.push_back(c.move);
  const int index = ai->PickIndex(moves);
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
  const AttackData* a = list[static_cast<std::size_t>(index)].move->FindFirstAttack();
  CandidateList& compatible = compatible_;
  compatible.clear();
  for (const MoveCandidate& c : list) {
    const AttackData* own = c.move->FindFirstAttack();
    // Attacks are compatible when they are the same attack record.
    if (own == nullptr || a == nullptr || own->GetId() == a->GetId()) compatible.push_back(c);
  }
  PickRandom(fighter, compatible, true);
}

}  // namespace riposte
