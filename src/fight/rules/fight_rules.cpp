/*
 * Runs the actions that rules trigger and ends the lasting ones. Dispatch takes a queue, sends
 * each instance through Apply, and keeps a copy of each lasting action in active, with its id in
 * activeNames; Tick and ExpireAll later hand such copies to Expire, which calls Apply again with
 * undo set. Cancelling only marks an instance; its removal follows in ExpireAll or Tick. Effects
 * on fighters, hits and the HUD go through RuleActionHost::Current, which falls back to a plain
 * host when none is installed.
 */
#include "fight/rules/fight_rules.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "content/fight/definition_names.h"
#include "foundation/log.h"
#include "foundation/text/parse_utils.h"

namespace riposte {
namespace n_fight = fight_names;

namespace {

std::shared_ptr<RuleActionHost>& InstalledHost() {
  static std::shared_ptr<RuleActionHost> host;
  return host;
}

// The text must not be null; the callers test it first.
int RenderInt(const std::shared_ptr<TextTemplate>& text) { return text->Render(false).ToInt(); }
float RenderFloat(const std::shared_ptr<TextTemplate>& text) {
  return text->Render(false).ToFloat();
}

// Kinds start at 4 in the order of the word table, so the third word gives 4 + 2 = 6; 0 means no
// match. Reordering the table changes the kinds.
int SegmentKindOf(std::string_view word) {
  for (std::size_t i = 0; i < n_fight::kSegmentKindWords.size(); ++i) {
    if (n_fight::kSegmentKindWords[i] == word) return 4 + static_cast<int>(i);
  }
  return 0;
}

// Kinds that act on the target fighter and have nothing to do without one.
bool NeedsTarget(int kind) {
  // These are ActionKind values written as numbers, so they must follow any renumbering of that
  // enum. Apply skips a listed kind with an error when the target is null; other kinds reach their
  // branch with the null target.
  switch (kind) {
    case 3: case 6: case 7: case 8: case 12: case 14: case 15: case 16: case 17: case 18:
    case 19: case 20: case 21: case 22:
      return true;
    default:
      return false;
  }
}

// The id names a segment kind by its word or by its number; without an id the name is used.
void RemoveByTargetRef(const ActorRefActionDef& action, const RuleSubject* target) {
  RuleActionHost& host = RuleActionHost::Current();
  if (const std::string& id = action.GetTargetId(); !id.empty()) {
    const int kind = SegmentKindOf(id);
    // A word wins over a number: an id of 5 that matches no kind word is parsed as 5, while text
    // that is neither falls back to kind 0.
    host.RemoveComponentsOfKind(target, kind != 0 ? kind : ParseUtils::IntOrDefault(id, 0));
  } else if (!action.GetTargetName().empty()) {
    host.RemoveComponentsNamed(target, action.GetTargetName());
  }
}

// The meter a meter-charge action names: the named target's name or the keyword.
std::string_view MeterWordOf(const ActionDef& action) {
  if (const auto* named = dynamic_cast<const NamedTargetAction*>(&action)) return named->name;
  if (const auto* keyed = dynamic_cast<const KeywordActionDef*>(&action)) return keyed->GetKeyword();
  return {};
}

bool Skip(const ActionDef& action, std::string_view what) {
  Log::Error(fmt::format("Rule action '{}' ({}) skipped: {}", action.id, action.elementName, what));
  return false;
}

}  // namespace

RuleActionHost& RuleActionHost::Current() {
  static RuleActionHost fallback;
  return InstalledHost() ? *InstalledHost() : fallback;
}

void RuleActionHost::Install(std::shared_ptr<RuleActionHost> host) {
  InstalledHost() = std::move(host);
}

// Compares addresses only and never reads through the pointer. Walks over a snapshot use it to
// pass over instances that ended meanwhile.
bool FightRules::IsActive(const ActionInstance* instance) const {
  return std::any_of(active.begin(), active.end(),
                     [instance](const auto& a) { return a.get() == instance; });
}

void FightRules::Dispatch(Instances& list) {
  // The handed list is taken whole, so handlers that queue more never change this walk.
  Instances batch;
  batch.swap(list);
  RuleActionHost& host = RuleActionHost::Current();
  for (const auto& instance : batch) {
    if (!instance || instance->definition == nullptr) continue;
    const ActionDef& action = *instance->definition;
    // A lasting action runs on its own copy, because ticks, duration and expireRequested are
    // changed while it is active.
    std::shared_ptr<ActionInstance> applied = action.IsLasting() ? instance->Copy() : instance;
    // A skipped action is neither kept nor traced, so it has no undo later.
    if (!Apply(*applied, false)) continue;
    if (action.IsLasting()) {
      // Added after Apply, so a lasting cancel or restart action does not find itself in active
      // while it starts. Instance and name are added together, and Expire removes them together.
      active.push_back(applied);
      activeNames.push_back(action.id);
      if (!action.groupName.empty()) host.RegisterActive(action.groupName, applied);
    }
    Trace(*applied, true);
  }
  // Ends what this batch cancelled. With start A, cancel A, start A in one batch, A being lasting,
  // the cancel marks only the first A, and the second, added later, stays active.
  ExpireAll(false);
}

void FightRules::FlushPending() {
  if (pending.empty()) return;
  Instances list;
  list.swap(pending);
  Dispatch(list);
}

void FightRules::Tick() {
  RuleActionHost& host = RuleActionHost::Current();
  const Instances snapshot = active;
  for (const auto& instance : snapshot) {
    if (!IsActive(instance.get())) continue;  // ended earlier in this walk
    const ActionDef& action = *instance->definition;
    // Health comes before the expiry check, so the tick that ends the action still changes health.
    if (action.GetKind() == static_cast<int>(ActionKind::HealthPerTick) && host.HasFight()) {
      const auto* heal = dynamic_cast<const HealthOverTimeAction*>(&action);
      if (heal != nullptr) host.ChangeHealth(instance->target, heal->healthPerTick);
    }
    // Counting from ticks 0, a duration of 3 passes the checks at 0, 1 and 2 and ends in the
    // fourth call. A duration of 0 or less has no time limit, and a requested expiry of such an
    // action is left to ExpireAll.
    if (instance->duration > 0 &&
        (instance->ticks >= instance->duration || instance->expireRequested)) {
      Expire(instance);
    }
    instance->ticks = instance->ticks + 1;
  }
}

void FightRules::ExpireAll(bool force) {
  const Instances snapshot = active;
  for (const auto& instance : snapshot) {
    if (!IsActive(instance.get())) continue;
    if (force || instance->expireRequested) Expire(instance);
  }
}

void FightRules::Expire(const std::shared_ptr<ActionInstance>& instance) {
  if (!instance || !IsActive(instance.get())) return;
  RuleActionHost& host = RuleActionHost::Current();
  const ActionDef& action = *instance->definition;
  instance->duration = 0;
  if (action.GetDurationText()) instance->duration = RenderInt(action.GetDurationText());
  // Runs while the instance is still in active and its name in activeNames, so rules started by
  // the undo still see it. A false result is ignored: the action ends anyway.
  Apply(*instance, true);
  Trace(*instance, false);
  active.erase(std::find(active.begin(), active.end(), instance));
  // Just one entry goes: the list holds an id once per running instance, and another instance of
  // the same action keeps its own.
  if (auto it = std::find(activeNames.begin(), activeNames.end(), action.id);
      it != activeNames.end()) {
    activeNames.erase(it);
  }
  if (!host.HasFight()) return;
  if (!action.groupName.empty()) host.UnregisterActive(action.groupName, instance.get());
  if (RuleValues* context = host.Context()) {
    // The context has room for one ended action. When A ends and then B, A moves to endedNames
    // before B is written.
    if (context->Has(rule_keys::kEndedAction)) {
      endedNames.push_back(context->GetText(rule_keys::kEndedAction));
    }
    context->Set(rule_keys::kEndedAction, action.id);
    context->Set(rule_keys::kActionKey, action.groupName);
    context->Set(rule_keys::kActionItem, action.GetOwner());
  }
  // Fired once the context is filled, so what it sets off can read the ended action's id, group
  // and owner.
  host.FireActionEnded(instance->target);
  host.AddEnded(instance);
}

void FightRules::ClearEndedNames() {
  endedNames.clear();
  if (RuleValues* context = RuleActionHost::Current().Context()) {
    context->Set(rule_keys::kEndedAction, RuleValues::None{});
  }
}

bool FightRules::IsOwnerOnPlayerSide() const {
  return RuleActionHost::Current().OnPlayerSide(owner);
}

void FightRules::RecordTriggeredPerk() {
  if (!IsOwnerOnPlayerSide()) return;
  RuleActionHost& host = RuleActionHost::Current();
  if (!host.HasFight() || !host.HasPresenter() || owner == nullptr) {
    Log::Error(fmt::format("Triggered perk not recorded: controller {}, presenter {}, owner {}",
                           host.HasFight() ? "present" : "missing",
                           host.HasPresenter() ? "present" : "missing",
                           owner != nullptr ? "present" : "missing"));
    return;
  }
  // The use is consumed before the content test, so it counts even when disabled content keeps the
  // perk out of the record.
  host.ConsumeUse(owner);
  if (!host.ContentEnabled(owner->OwnerName())) return;
  host.RecordPerk(host.PerkId(owner), host.FrameCount());
}

void FightRules::Trace(const ActionInstance& instance, bool start) const {
  if (!RuleActionHost::Current().TraceRules()) return;
  const ActionDef& action = *instance.definition;
  Log::Info(fmt::format("Rule action {}: {} {} {}", start ? "start" : "end",
                        owner != nullptr ? owner->OwnerName() : std::string(), action.id,
                        action.elementName));
}

bool FightRules::ShowIndicator(ActionInstance& instance, bool undo, bool hud) {
  RuleActionHost& host = RuleActionHost::Current();
  const ActionDef& action = *instance.definition;
  const auto* icon = dynamic_cast<const PanelIconAction*>(&action);
  if (icon == nullptr) return Skip(action, "not an indicator");
  if (!undo) RecordTriggeredPerk();
  const std::string name = icon->iconName.empty() ? host.IconName(owner) : icon->iconName;
  instance.iconPath = std::string(n_fight::kIndicatorIconFolder) + name;
  instance.flag = icon->flag;
  instance.number = static_cast<std::uint32_t>(icon->number);
  // The fields above are filled even without a HUD or target, and the action still counts as
  // applied, so a lasting indicator stays active and can be cancelled or updated.
  if (hud && instance.target != nullptr) {
    if (undo) {
      host.RemoveIndicator(instance);
    } else {
      host.ShowIndicator(instance);
    }
  }
  return true;
}

void FightRules::ChangeStats(ActionInstance& instance, bool undo) {
  RuleActionHost& host = RuleActionHost::Current();
  const ActionDef& action = *instance.definition;
  const auto* stats = dynamic_cast<const StatTemplateAction*>(&action);
  if (stats == nullptr || !stats->GetTemplates()) return;
  const int sign = undo ? -1 : 1;
  for (const auto& [stat, text] : *stats->GetTemplates()) {
    if (!text) {
      Skip(action, "stat '" + stat + "' without a value");
      continue;
    }
    host.ChangeStat(instance.target, stat, RenderInt(text), sign);
    if (!undo && stat == n_fight::kHitBonusStat && IsOwnerOnPlayerSide()) {
      host.AddPerkToHit(instance.subject, host.PerkId(owner));
    }
  }
}

// An instance can be both in active and in the group and is then visited twice, so a visitor must
// give the same result when repeated. It must not erase from active either, which would break the
// loop.
template <typename Visit>
void FightRules::ForActiveAndGroup(const ActionDef& action, Visit&& visit) {
  for (const auto& a : active) visit(a);
  if (!action.groupName.empty()) {
    for (const auto& a : RuleActionHost::Current().FindActiveByKey(action.groupName)) visit(a);
  }
}

void FightRules::CancelNamed(const ActionDef& action) {
  const auto* named = dynamic_cast<const NamedTargetAction*>(&action);
  const std::string name = named != nullptr ? named->name : std::string();
  // An empty name matches every instance visited. The mark is acted on later, by ExpireAll at the
  // end of Dispatch or by the runner that owns a group's instance.
  ForActiveAndGroup(action, [&name](const std::shared_ptr<ActionInstance>& a) {
    if (a && (name.empty() || a->definition->id == name)) a->expireRequested = true;
  });
}

bool FightRules::RestartNamed(const ActionDef& action) {
  RecordTriggeredPerk();
  const auto* named = dynamic_cast<const NamedTargetAction*>(&action);
  if (!action.valueTemplate) return Skip(action, "no value");
  const int value = RenderInt(action.valueTemplate);
  const std::string name = named != nullptr ? named->name : std::string();
  // Unlike cancelling, an empty name is no wildcard here. A value of 5 gives five full ticks and
  // an end in the sixth; 0 takes the time limit away.
  ForActiveAndGroup(action, [&](const std::shared_ptr<ActionInstance>& a) {
    if (a && a->definition->id == name) {
      a->ticks = 0;
      a->duration = value;
    }
  });
  return true;
}

void FightRules::UpdateIndicators(ActionInstance& instance, bool hud) {
  RuleActionHost& host = RuleActionHost::Current();
  const ActionDef& action = *instance.definition;
  const auto* update = dynamic_cast<const IconUpdateAction*>(&action);
  if (update == nullptr) return;
  // A group's instances stand in for this runner's own.
  Instances found;
  // Both branches are lvalues, so pool refers to active or found without another copy; found is
  // declared outside so that it outlives the loop.
  const Instances& pool =
      action.groupName.empty() ? active : (found = host.FindActiveByKey(action.groupName));
  for (const auto& a : pool) {
    if (a && a->definition->id == update->targetId && hud) {
      host.UpdateIndicator(*a, instance, update->modeFlag);
    }
  }
}

void FightRules::RunNamedRules(const ActionDef& action, const RuleSubject* target) {
  RuleActionHost& host = RuleActionHost::Current();
  const auto* run = dynamic_cast<const ContextTextAction*>(&action);
  if (run == nullptr) return;
  // Collected first: an activated rule may change the owner's rule list.
  std::vector<const RuleDef*> taken;
  // All conditions are judged before the first activation, so a rule run below cannot switch
  // another one on or off in this pass.
  for (const RuleDef* rule : host.Rules(owner)) {
    if (rule != nullptr && rule->GetId() == run->text &&
        rule->ConditionsHold(target, &activeNames)) {
      taken.push_back(rule);
    }
  }
  for (const RuleDef* rule : taken) host.ActivateNow(target, *rule);
}

void FightRules::ModifyHitOf(ActionInstance& instance) {
  RuleActionHost& host = RuleActionHost::Current();
  const auto* modify = dynamic_cast<const ModifyHit*>(instance.definition);
  if (modify == nullptr) return;
  std::optional<float> damage;
  if (modify->damage) damage = RenderFloat(modify->damage);
  host.ModifyHit(instance.subject, modify->critical, modify->block, modify->knockdown,
                 modify->knockdownCountdown, damage);
  if (modify->critical != 0 && IsOwnerOnPlayerSide()) {
    host.AddPerkToHit(instance.subject, host.PerkId(owner));
  }
}

bool FightRules::SetClampedValue(const ActionDef& action, const RuleSubject* target) {
  if (!action.valueTemplate) return Skip(action, "no value");
  float value = RenderFloat(action.valueTemplate);
  const auto* clamp = dynamic_cast<const TripleTemplateAction*>(&action);
  // A bound given without a text is ignored.
  if (clamp != nullptr && clamp->secondTemplate) {
    value = std::max(value, RenderFloat(clamp->secondTemplate));
  }
  // The upper bound is applied last and wins if the bounds cross: value 12 with bounds 5 and 10
  // gives 10, with bounds 10 and 5 it gives 5.
  if (clamp != nullptr && clamp->thirdTemplate) {
    value = std::min(value, RenderFloat(clamp->thirdTemplate));
  }
  RuleActionHost::Current().SetNamedValue(target, action.id, value);
  return true;
}

void FightRules::HealFromHit(ActionInstance& instance) {
  RuleActionHost& host = RuleActionHost::Current();
  const ActionDef& action = *instance.definition;
  const auto* heal = dynamic_cast<const HealthFromHit*>(&action);
  if (heal == nullptr || !host.HasFight()) return;
  const std::optional<float> amount =
      host.HealthFromHit(instance.subject, instance.target, heal->factor);
  if (!amount || !std::isfinite(*amount)) {
    Log::Error(fmt::format("Rule action '{}': no health from this hit", action.id));
    return;
  }
  host.ChangeHealth(instance.target, *amount);
}

// Carries out an action, or ends it when undo is set. Branches that do not look at undo do the
// same work both times. False means skipped with an error, which only Dispatch acts on.
bool FightRules::Apply(ActionInstance& instance, bool undo) {
  RuleActionHost& host = RuleActionHost::Current();
  const ActionDef& action = *instance.definition;
  const int kind = action.GetKind();
  const RuleSubject* target = instance.target;
  if (target == nullptr && NeedsTarget(kind)) return Skip(action, "no target");
  const bool hud = host.HasFight() && host.HasPresenter();
  switch (static_cast<ActionKind>(kind)) {
    case ActionKind::ShowIndicator:
      return ShowIndicator(instance, undo, hud);
    case ActionKind::ChangeStats:
      ChangeStats(instance, undo);
      return true;
    case ActionKind::CancelActions:
      CancelNamed(action);
      return true;
    // Nothing to do at either end: Tick applies the health, and a lasting marker matters through
    // its place in active and activeNames.
    case ActionKind::Marker:
    case ActionKind::HealthPerTick:
      return true;
    case ActionKind::RemoveMoveComponents: {
      if (const auto* ref = dynamic_cast<const ActorRefActionDef*>(&action)) {
        RemoveByTargetRef(*ref, target);
        return true;
      }
      const auto* remove = dynamic_cast<const RemoveComponentsAction*>(&action);
      if (remove == nullptr) return true;
      if (!remove->segmentKind.empty()) {
        // Here an unknown word gives kind 0; a number is not parsed as it is for an actor
        // reference.
        host.RemoveComponentsOfKind(target, SegmentKindOf(remove->segmentKind));
      } else if (!remove->name.empty()) {
        host.RemoveComponentsNamed(target, remove->name);
      }
      return true;
    }
    case ActionKind::AddMeterCharges: {
      if (MeterWordOf(action) != n_fight::kHitMeterName) return true;
      if (!action.valueTemplate) return Skip(action, "no value");
      host.AddMeterCharges(target, RenderInt(action.valueTemplate));
      host.UpdateMeter(target);
      return true;
    }
    case ActionKind::AddMeterFill:
      if (!action.valueTemplate) return Skip(action, "no value");
      host.AddMeterFill(target, RenderFloat(action.valueTemplate));
      host.UpdateMeter(target);
      return true;
    case ActionKind::ModifyHit:
      ModifyHitOf(instance);
      return true;
    case ActionKind::RestartActions:
      return RestartNamed(action);
    case ActionKind::UpdateIndicator:
      UpdateIndicators(instance, hud);
      return true;
    case ActionKind::RunRules:
      RunNamedRules(action, target);
      return true;
    case ActionKind::HealthFromHit:
      HealFromHit(instance);
      return true;
    case ActionKind::HideFighterView:
      // The flag is inverted: starting passes false and hides the view, the undo passes true and
      // shows it.
      if (host.HasFight()) host.SetViewVisible(target, undo);
      return true;
    case ActionKind::SetAiProfile: {
      const auto* profile = dynamic_cast<const AiSettingAction*>(&action);
      if (profile != nullptr) host.SetAiProfile(target, profile->settingName);
      return true;
    }
    case ActionKind::SetNamedValue:
      // The value outlives the action: ending it writes nothing.
      if (undo) return true;
      if (!action.valueTemplate) return Skip(action, "no value");
      host.SetNamedValue(target, action.id, RenderFloat(action.valueTemplate));
      return true;
    case ActionKind::SetNamedValueClamped:
      return SetClampedValue(action, target);
    case ActionKind::SetStatusCounter: {
      const auto* status = dynamic_cast<const SpecialStateAction*>(&action);
      if (status == nullptr) return true;
      const int status_kind = host.StatusKind(status->stateWord);
      if (status_kind == 0) return true;
      host.SetStatus(target, status_kind, std::max(1, status->count));
      return true;
    }
    case ActionKind::ScalePush: {
      const auto* scale = dynamic_cast<const ScaleAction*>(&action);
      if (scale != nullptr) host.SetPushScale(target, scale->x, scale->y, scale->z);
      return true;
    }
    case ActionKind::SetDamageMultiplier: {
      const auto* multiplier = dynamic_cast<const SetDamageMultiplier*>(&action);
      if (multiplier != nullptr) host.SetDamageMultiplier(target, multiplier->multiplier);
      return true;
    }
    case ActionKind::SetDamageBonus: {
      const auto* bonus = dynamic_cast<const SetDamageBonus*>(&action);
      if (bonus == nullptr) return true;
      // Ending sets the bonus to 0 instead of subtracting what was given.
      host.SetDamageBonus(target, undo ? 0.0f : bonus->bonus);
      if (!undo && IsOwnerOnPlayerSide()) host.AddPerkToHit(instance.subject, host.PerkId(owner));
      return true;
    }
  }
  return true;  // a kind without a handler does nothing
}

}  // namespace riposte
