/*
 * Turns fight events into actions on registered fighters. Registration sorts the rules of a
 * fighter's effects into one list per event kind; Fire walks these lists, Evaluate tests each
 * rule, and Activate queues action instances on the item's runner until FlushPending. Tick and
 * StopAll drive and end the runners. Walks use snapshots and check `dropped`, because actions can
 * change the rule sets while they run. The registry of active instances and the use counters are
 * static, so all runtimes share them and constructing one empties both.
 */
#include "fight/runtime/rule_runtime.h"

#include <algorithm>
#include <utility>

#include "fight/fight_game_hosts.h"
#include "foundation/text/text_template.h"

namespace riposte {

namespace {

using InstanceList = std::vector<std::shared_ptr<ActionInstance>>;

std::map<std::string, InstanceList, std::less<>>& Registry() {
  static std::map<std::string, InstanceList, std::less<>> registry;
  return registry;
}

std::map<std::string, int32_t, std::less<>>& Uses() {
  static std::map<std::string, int32_t, std::less<>> uses;
  return uses;
}

const RuleRuntime::Hooks& TheHooks() { return FightGameHosts::Current().ruleRuntime; }

// Used when no duration source is installed; a definition without a duration text lasts 0.
int32_t DefaultDuration(const ActionDef& definition) {
  const auto& text = definition.GetDurationText();
  if (!text) return 0;
  return text->Render(false).ToInt();
}

// An installed source replaces the host's rules rather than adding to them. The list is returned
// by value, so callers walk a copy of their own.
std::vector<const RuleDef*> RulesOf(const RuleOwner* item) {
  const RuleRuntime::RulesSource& source = TheHooks().rulesSource;
  return source ? source(item) : RuleActionHost::Current().Rules(item);
}

}  // namespace

// ---- FighterRuleSet

const std::vector<const RuleDef*>* FighterRuleSet::GetRulesForKind(int kind) const {
  // The lists are indexed by kind - 1, so kind 11 is at index 10. Null for a kind out of range
  // makes Fire skip the set.
  if (kind < rule_kind::kFirst || kind > rule_kind::kLast) return nullptr;
  return &rulesByKind[kind - 1];
}

// The first match wins, so if an item is entered twice, only its first entry's active flag counts.
// The pointer is good until an entry is added.
EffectEntry* FighterRuleSet::FindEntry(const RuleOwner* item) {
  for (EffectEntry& e : effectEntries)
    if (e.item == item) return &e;
  return nullptr;
}

void FighterRuleSet::SetEntryActive(const RuleOwner* item, bool active) {
  if (EffectEntry* e = FindEntry(item)) e->active = active;
}

// ---- RuleRuntime: rule sets

RuleRuntime::RuleRuntime() {
  ClearActiveRegistry();
  ClearUses();
}

// The static registry shares ownership of the instances, so without this they would stay findable
// after the runtime is gone.
RuleRuntime::~RuleRuntime() { ClearRuleSets(); }

void RuleRuntime::RegisterFighter(const RuleSubject* fighter) {
  const EffectSource& source = TheHooks().effectSource;
  RegisterFighter(fighter, source ? source(fighter) : std::vector<const RuleOwner*>{});
}

// Any earlier set of the fighter is dropped first, which keeps one set per fighter. The sets store
// plain rule and item pointers, so those objects must outlive the set.
void RuleRuntime::RegisterFighter(const RuleSubject* fighter,
                                  const std::vector<const RuleOwner*>& effects) {
  RemoveFighter(fighter);
  auto set = std::make_shared<FighterRuleSet>(fighter);
  ruleSets_.push_back(set);
  for (const RuleOwner* item : effects) AddItemRules(*set, item);
}

void RuleRuntime::CollectRulesForKind(const RuleOwner* item, int kind,
                                      std::vector<const RuleDef*>& list) {
  for (const RuleDef* rule : RulesOf(item)) {
    if (rule == nullptr) continue;
    for (const auto& filter : rule->GetFilters()) {
      if (filter && static_cast<int>(filter->GetEventKind()) == kind) {
        list.push_back(rule);
        // One matching filter is enough: a second one of the same kind must not list the rule
        // twice and make it run twice per event. A rule with filters of two kinds still lands in
        // both lists.
        break;
      }
    }
  }
}

void RuleRuntime::AddItemRules(FighterRuleSet& set, const RuleOwner* item) {
  if (item == nullptr) return;
  for (int kind = rule_kind::kFirst; kind <= rule_kind::kLast; ++kind)
    CollectRulesForKind(item, kind, set.rulesByKind[kind - 1]);
  // The entry is added even for an item without rules. Evaluate refuses a rule whose item has no
  // active entry.
  set.effectEntries.push_back(EffectEntry{item, true});
}

void RuleRuntime::Drop(FighterRuleSet& set) {
  // Dropped without ending (no undo, no event 11), but the running instances leave the
  // registry: a later fight must not find a gone fighter's instances by key.
  set.dropped = true;
  for (const auto& runner : set.runners) {
    if (!runner) continue;
    for (const auto& instance : runner->active)
      if (instance) UnregisterActive(*instance);
  }
}

void RuleRuntime::RemoveFighter(const RuleSubject* fighter) {
  auto it = std::find_if(ruleSets_.begin(), ruleSets_.end(),
                         [fighter](const auto& s) { return s->fighter == fighter; });
  if (it == ruleSets_.end()) return;
  // Keeps the set alive through the erase, as the vector may hold the last reference and Drop
  // still needs it.
  std::shared_ptr<FighterRuleSet> set = *it;
  ruleSets_.erase(it);
  Drop(*set);
}

void RuleRuntime::ClearRuleSets() {
  std::vector<std::shared_ptr<FighterRuleSet>> sets;
  // The member is emptied before the first Drop, so a lookup made meanwhile finds no half-cleared
  // set.
  sets.swap(ruleSets_);
  for (const auto& set : sets) Drop(*set);
}

// The sets are rebuilt from the effect source, so effects passed directly to RegisterFighter are
// not carried over and every entry is active again. Use counters stay.
void RuleRuntime::ResetForRound(const std::vector<const RuleSubject*>& fighters) {
  ClearRuleSets();
  for (const RuleSubject* f : fighters) RegisterFighter(f);
}

// ---- Firing

void RuleRuntime::NotifyFired(const RuleSubject* subject, int kind) {
  // Only the end of an action is raised to listeners, and Fire does so before it tests any rule.
  if (kind != rule_kind::kActionEnded) return;
  RuleEventArgs args;
  args.fighter = subject;
  if (const RuleValue* ended = context_.Find(rule_keys::kEndedAction)) args.endedAction = *ended;
  args.kind = rule_kind::kActionEnded;
  Raise(rule_kind::kActionEnded, args);
}

std::string RuleRuntime::ContextText(std::string_view name) const {
  return context_.GetText(name);
}

// Without context, rules get a null context in the event, but the action key and the ended action
// are still read from the stored one.
bool RuleRuntime::Fire(const RuleSubject* subject, int kind, bool withContext) {
  NotifyFired(subject, kind);
  const std::string actionKey = ContextText(rule_keys::kActionKey);
  for (const auto& set : SnapshotSets()) {
    if (set->dropped) continue;
    const std::vector<const RuleDef*>* rules = set->GetRulesForKind(kind);
    if (rules == nullptr) continue;
    RuleEvent event;
    event.kind = kind;
    event.context = withContext ? &context_ : nullptr;
    event.owner = set->fighter;
    event.subject = subject;
    event.actionKey = actionKey;
    // The kind lists are filled at registration and never change afterwards.
    for (const RuleDef* rule : *rules) {
      if (set->dropped) break;
      if (rule != nullptr) Evaluate(*set, subject, &event, *rule, false);
    }
  }
  // Queued actions are handed on only after every set was tested, so one rule's actions do not
  // affect another rule's conditions for the same event.
  FlushPending();
  return true;
}

void RuleRuntime::FlushPending() {
  for (const auto& set : SnapshotSets()) {
    if (set->dropped) continue;
    const auto runners = SnapshotRunners(*set);
    for (const auto& runner : runners) {
      if (set->dropped) break;
      runner->FlushPending();
    }
  }
}

// A null event, as HandleCommand passes, skips the filter match; the active entry and the
// conditions are still required.
void RuleRuntime::Evaluate(FighterRuleSet& set, const RuleSubject* subject,
                           const RuleEvent* event, const RuleDef& rule, bool immediate) {
  const RuleOwner* item = rule.GetOwner();
  const EffectEntry* entry = set.FindEntry(item);
  if (entry == nullptr || !entry->active) return;
  const FightRules* runner = FindRunner(set.fighter, item);
  // Copied: the names must not change under the test.
  const ContextList names = runner ? runner->activeNames : ContextList{};
  // Binding comes before the match and the conditions, so both are tested with the item bound to
  // this set's fighter.
  if (const OwnerBinder& bind = TheHooks().ownerBinder) bind(item, set.fighter);
  if (event != nullptr && !rule.MatchesEvent(*event)) return;
  if (rule.ConditionsHold(set.fighter, &names)) Activate(set, subject, rule, immediate);
}

// A factory that is not installed or returns null leads to a plain FightRules. Owner and binding
// are set in either case, because runners are looked up by their binding's item. This binding is
// separate from the set's effect entry, so SetEntryActive does not change it.
std::shared_ptr<FightRules> RuleRuntime::MakeRunner(const RuleOwner* item) {
  const RunnerFactory& factory = TheHooks().runnerFactory;
  std::shared_ptr<FightRules> runner = factory ? factory(*this, item) : nullptr;
  if (!runner) runner = std::make_shared<FightRules>(item);
  runner->owner = item;
  runner->binding = std::make_shared<EffectEntry>(item, true);
  return runner;
}

void RuleRuntime::Activate(FighterRuleSet& set, const RuleSubject* subject,
                           const RuleDef& rule, bool immediate) {
  const RuleOwner* item = rule.GetOwner();
  std::shared_ptr<FightRules> runner;
  // An existing runner of this fighter and item is reused, so all rules of one item share a runner
  // and its active names.
  for (const auto& s : ruleSets_) {
    if (s->fighter != set.fighter) continue;
    for (const auto& r : s->runners)
      if (r->binding && r->binding->item == item) {
        runner = r;
        break;
      }
    if (runner) break;
  }
  if (!runner) {
    runner = MakeRunner(item);
    set.runners.push_back(runner);
  }
  std::vector<std::shared_ptr<ActionInstance>> batch;
  for (const auto& definition : rule.GetActions()) {
    if (!definition) continue;
    auto instance = MakeInstance(set.fighter, subject, *definition);
    if (immediate) {
      batch.push_back(std::move(instance));
    } else {
      runner->pending.push_back(std::move(instance));
    }
  }
  // An immediate rule hands over its instances together, in definition order; the others wait in
  // pending for the next flush.
  if (!batch.empty()) runner->Dispatch(batch);
}

// Goes straight to Activate, without the entry, filter and condition tests of Evaluate. The
// fighter is both owner and subject, and one without a rule set is ignored.
void RuleRuntime::ActivateFor(const RuleSubject* fighter, const RuleDef& rule,
                              bool immediate) {
  auto it = std::find_if(ruleSets_.begin(), ruleSets_.end(),
                         [fighter](const auto& s) { return s->fighter == fighter; });
  if (it == ruleSets_.end()) return;
  std::shared_ptr<FighterRuleSet> set = *it;
  Activate(*set, fighter, rule, immediate);
}

// The target is resolved now, not when the action starts. The instance keeps a plain pointer to
// the definition, which must outlive it.
std::shared_ptr<ActionInstance> RuleRuntime::MakeInstance(const RuleSubject* fighter,
                                                          const RuleSubject* subject,
                                                          const ActionDef& definition) const {
  auto instance = std::make_shared<ActionInstance>();
  instance->subject = subject;
  instance->target = definition.ResolveTarget(fighter);
  instance->definition = &definition;
  const DurationSource& source = TheHooks().durationSource;
  instance->duration = source ? source(definition) : DefaultDuration(definition);
  return instance;
}

FightRules* RuleRuntime::FindRunner(const RuleSubject* fighter, const RuleOwner* item) const {
  for (const auto& set : ruleSets_) {
    if (set->fighter != fighter) continue;
    if (FightRules* r = FindRunnerInSet(*set, item)) return r;
  }
  return nullptr;
}

FightRules* RuleRuntime::FindRunnerInSet(const FighterRuleSet& set, const RuleOwner* item) const {
  for (const auto& r : set.runners)
    if (r->binding && r->binding->item == item) return r.get();
  return nullptr;
}

FighterRuleSet* RuleRuntime::FindRuleSet(const RuleSubject* fighter) const {
  for (const auto& set : ruleSets_)
    if (set->fighter == fighter) return set.get();
  return nullptr;
}

// ---- Per tick and round

void RuleRuntime::Tick() {
  // Clearing first keeps the instances that end during this tick available to CollectEndedFor
  // until the next one.
  ClearEnded();
  for (const auto& set : SnapshotSets()) {
    if (set->dropped) continue;
    const auto runners = SnapshotRunners(*set);
    for (const auto& runner : runners) {
      if (set->dropped) break;
      runner->Tick();
    }
  }
}

void RuleRuntime::EndTick() {
  for (const auto& set : SnapshotSets()) {
    if (set->dropped) continue;
    const auto runners = SnapshotRunners(*set);
    for (const auto& runner : runners) runner->ClearEndedNames();
  }
}

// Unlike ClearRuleSets, this expires the running actions and leaves the sets registered. With the
// counters cleared, the next query reads the perk count from its source again.
void RuleRuntime::StopAll() {
  ClearUses();
  for (const auto& set : SnapshotSets()) {
    if (set->dropped) continue;
    const auto runners = SnapshotRunners(*set);
    for (const auto& runner : runners) {
      if (set->dropped) break;
      runner->ExpireAll(true);
    }
  }
}

void RuleRuntime::DeactivateItems(const RuleItemsRecord& record) {
  std::shared_ptr<FighterRuleSet> set;
  for (const auto& s : ruleSets_)
    if (s->fighter == record.fighter) {
      set = s;
      break;
    }
  if (!set) return;
  for (const RuleOwner* item : record.items) {
    // The snapshot is taken anew for each item, since expiring the previous one may have changed
    // the runners.
    const auto runners = SnapshotRunners(*set);
    for (const auto& runner : runners)
      if (!set->dropped && runner->binding && runner->binding->item == item)
        runner->ExpireAll(true);
    // The item's rules stay in the kind lists; the cleared flag is what makes Evaluate refuse them
    // until ReactivateItems.
    set->SetEntryActive(item, false);
  }
}

// Applies to every fighter, not just one that was deactivated, and does not restart expired
// actions.
void RuleRuntime::ReactivateItems() {
  for (const auto& set : ruleSets_)
    for (EffectEntry& e : set->effectEntries) e.active = true;
}

void RuleRuntime::HandleCommand(const RuleCommand& command) {
  // An empty name is refused because it would match every rule that has no name.
  if (command.owner == nullptr || command.ruleName.empty()) return;
  auto it = std::find_if(ruleSets_.begin(), ruleSets_.end(),
                         [&](const auto& s) { return s->fighter == command.owner; });
  if (it == ruleSets_.end()) return;
  // The started actions may fire events that change the rule sets: hold this one and walk a
  // copy of its items.
  const std::shared_ptr<FighterRuleSet> set = *it;
  std::vector<const RuleOwner*> items;
  for (const EffectEntry& e : set->effectEntries) items.push_back(e.item);
  for (const RuleOwner* item : items) {
    // Rules are asked for again instead of taken from the kind lists, so a rule without any filter
    // can also be started by a command. Every rule with the name is evaluated, not only the first.
    for (const RuleDef* rule : RulesOf(item)) {
      if (set->dropped) return;
      if (rule != nullptr && rule->GetName() == command.ruleName)
        Evaluate(*set, command.owner, nullptr, *rule, true);
    }
  }
}

// Replaces the content of the list. Instances are matched by target, so those started by another
// fighter's rules are included.
void RuleRuntime::CollectActiveFor(const RuleSubject* fighter,
                                   std::vector<std::shared_ptr<ActionInstance>>& list) const {
  list.clear();
  for (const auto& set : ruleSets_)
    for (const auto& runner : set->runners)
      for (const auto& instance : runner->active)
        if (instance && instance->target == fighter) list.push_back(instance);
}

void RuleRuntime::CollectEndedFor(const RuleSubject* fighter,
                                  std::vector<std::shared_ptr<ActionInstance>>& list) const {
  list.clear();
  for (const auto& instance : endedThisTick_)
    if (instance && instance->target == fighter) list.push_back(instance);
}

// Shared ownership keeps the instance readable after its runner has let go of it.
void RuleRuntime::AddEnded(std::shared_ptr<ActionInstance> instance) {
  endedThisTick_.push_back(std::move(instance));
}

// ---- Registry

void RuleRuntime::RegisterActive(const std::shared_ptr<ActionInstance>& instance) {
  // Only lasting actions with a key are entered, and registering the same instance again has no
  // effect.
  if (!instance || instance->definition == nullptr) return;
  const ActionDef& def = *instance->definition;
  if (!def.IsLasting() || def.GetKey().empty()) return;
  InstanceList& list = Registry()[def.GetKey()];
  if (std::find(list.begin(), list.end(), instance) == list.end()) list.push_back(instance);
}

void RuleRuntime::UnregisterActive(const ActionInstance& instance) {
  if (instance.definition == nullptr || !instance.definition->IsLasting()) return;
  auto it = Registry().find(instance.definition->GetKey());
  if (it == Registry().end()) return;
  InstanceList& list = it->second;
  // Instances are compared by address. The registry may hold the last reference, so a caller that
  // needs the instance afterwards must own one too. An emptied list stays under its key.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&instance](const auto& p) { return p.get() == &instance; }),
             list.end());
}

// Null means that nothing was registered under the key since the last clear; a list can also be
// present but empty.
const std::vector<std::shared_ptr<ActionInstance>>* RuleRuntime::FindActiveByKey(
    const std::string& key) {
  auto it = Registry().find(key);
  return it == Registry().end() ? nullptr : &it->second;
}

// If several instances share the name and key, the one registered first is returned.
std::shared_ptr<ActionInstance> RuleRuntime::FindActiveByName(const std::string& name,
                                                              const std::string& key) {
  const InstanceList* list = FindActiveByKey(key);
  if (list == nullptr) return nullptr;
  for (const auto& instance : *list)
    if (instance && instance->definition && instance->definition->GetName() == name)
      return instance;
  return nullptr;
}

bool RuleRuntime::IsActiveByName(const std::string& name, const std::string& key) {
  return FindActiveByName(name, key) != nullptr;
}

void RuleRuntime::ClearActiveRegistry() { Registry().clear(); }

std::size_t RuleRuntime::RegisteredCount() {
  std::size_t n = 0;
  for (const auto& [key, list] : Registry()) n += list.size();
  return n;
}

// ---- Perk uses

void RuleRuntime::EnsureUses(const std::string& key) {
  // The count is fetched once, on first need, and is 0 without a source. Later changes at the
  // source go unnoticed until ClearUses.
  auto& uses = Uses();
  if (uses.contains(key)) return;
  const PerkCountSource& source = TheHooks().perkCountSource;
  uses.emplace(key, source ? source(key) : 0);
}

void RuleRuntime::ConsumeUse(const std::string& key) {
  EnsureUses(key);
  int32_t& count = Uses().find(key)->second;
  // Unsigned arithmetic makes the lowest value wrap instead of overflowing. The count may pass
  // below zero: from 1 it goes to 0 and then -1, and HasUsesLeft is false for both.
  count = static_cast<int32_t>(static_cast<uint32_t>(count) - 1u);
}

bool RuleRuntime::HasUsesLeft(const std::string& key) {
  EnsureUses(key);
  return Uses().find(key)->second > 0;
}

// Does not create a counter, so null means the key has not been asked for since the last clear.
// The pointer is good until ClearUses.
const int32_t* RuleRuntime::UsesLeft(const std::string& key) {
  auto it = Uses().find(key);
  return it == Uses().end() ? nullptr : &it->second;
}

void RuleRuntime::ClearUses() { Uses().clear(); }
std::size_t RuleRuntime::UseCounterCount() { return Uses().size(); }

}  // namespace riposte
