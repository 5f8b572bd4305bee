// The hit meter, charges, health, damage ledger, HUD gauges and move history of a fighter.
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "content/items/shop_item.h"
#include "core/services/game_content.h"
#include "data/content_service.h"
#include "fight/fight_game_hosts.h"
#include "fight/fighter/fighter.h"
#include "fight/hits/fight_rules_source.h"
#include "fight/hits/hit_formulas.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/loadout/player_loadout.h"
#include "fight/runtime/fighter_history_owner.h"
#include "fight/internal/runtime/indicator_state.h"
#include "fight/runtime/meter_names.h"
#include "fight/runtime/move_history.h"
#include "foundation/log.h"

namespace riposte {

namespace {

// Lets the rule formulas read a fighter's stats. It borrows the loadout pointer, so it is built as
// a temporary for one evaluation and must not outlive the loadout.
class LoadoutStats : public StatSource {
 public:
  explicit LoadoutStats(const FighterLoadout* loadout) : loadout_(loadout) {}
  std::optional<int> FindStat(std::string_view key) const override {
    int32_t value = 0;
    // A null loadout and a stat the loadout lacks both give no value, which differs from a stat of
    // 0.
    if (loadout_ != nullptr && loadout_->TryGetStatValue(std::string(key), value)) return value;
    return std::nullopt;
  }

 private:
  const FighterLoadout* loadout_;
};

// coefficient x stat (the coefficient alone without the stat); a rule the table lacks logs
// and counts 0.
float MeterRuleValue(const Fighter& fighter, const char* name) {
  const StatRule* rule = FightRulesSource::Get().GetHitMeterRules().Find(name);
  if (rule == nullptr) {
    Log::Error(std::string("Hit meter: no rule named ") + name);
    return 0.0f;
  }
  return EvaluateStatRule(*rule, LoadoutStats(fighter.GetLoadout()));
}

float BlockFactorOf(const Fighter& fighter, bool blocked) {
  return TableFactor(blocked, FightRulesSource::Get().GetBlockDamageTable(),
                     LoadoutStats(fighter.GetLoadout()));
}

float CriticalFactorOf(const Fighter& fighter, bool critical) {
  return TableFactor(critical, FightRulesSource::Get().GetCriticalDamageTable(),
                     LoadoutStats(fighter.GetLoadout()));
}

// The special gauge runs for the content index's number of the item behind a spawned fighter's
// loadout: its source item, the first extra item of the player's selection.
std::optional<int> ContentGaugeDuration(const Fighter& fighter) {
  // The cast also gives null for a missing loadout. Without a number here, StartGaugeFromRequest
  // does not start the special gauge.
  const auto* loadout = dynamic_cast<const SpawnedLoadout*>(fighter.GetLoadout());
  if (loadout == nullptr || !loadout->variantSlot1) return std::nullopt;
  const std::shared_ptr<ContentService> content = GameContent::Service();
  if (!content) return std::nullopt;
  const ItemIndexEntry* item = content->FindItem(loadout->variantSlot1->Id);
  if (item == nullptr) return std::nullopt;
  return item->number;
}


}  // namespace

// Needs an exact, case-sensitive match; a name outside the table gives kind 0.
int meter_names::GaugeKindOf(std::string_view name) {
  for (const GaugeName& gauge : kGaugeNames) {
    if (name == gauge.name) return gauge.kind;
  }
  return 0;
}

// Fills just the hooks left empty, so a host can replace one and keep the default of the other.
MeterHooks MeterHooks::WithDefaults(MeterHooks hooks) {
  if (!hooks.gaugeKindFromName) hooks.gaugeKindFromName = &meter_names::GaugeKindOf;
  if (!hooks.specialGaugeDuration) hooks.specialGaugeDuration = &ContentGaugeDuration;
  return hooks;
}
const MeterHooks& MeterHooks::Current() { return FightGameHosts::Current().meter; }

// ---- meter and charges

void Fighter::SetMeter(float x) { meter = HitMeterMath::Clamp01(x); }

// A count out of range is logged but still stored. UpdateMeter brings a count above 1 back to 1
// afterwards.
void Fighter::SetMeterCharges(int n) {
  if (n < 0 || n > 1) Log::Error("Fighter: meter charges out of range: " + std::to_string(n));
  meterCharges = n;
}

// A held charge blocks the fill: the amount is dropped, not saved for later. Turning a full meter
// into a charge and refreshing the display are left to UpdateMeter.
void Fighter::AddMeter(float x) {
  if (meterCharges != 0) return;
  meter = HitMeterMath::Add(meter, x);
}

void Fighter::AddMeterCharges(int n) {
  // Counts spending calls, not charges: n = -2 adds one.
  if (n < 0) ++meterSpends;
  SetMeterCharges(meterCharges + n);
}

// Works on the root's meter, whichever fighter it is called on. Example: a root with meter 1.0 and
// no charge ends with one charge, a meter of 0 and a shown value of 1.
void Fighter::UpdateMeter() {
  Fighter& root = *GetRoot();
  if (root.meter >= 1.0f) {
    root.SetMeterCharges(root.meterCharges + 1);
    root.meter = 0.0f;
  }
  float shown;
  // One charge is the most that is kept. A second is dropped and the gauge stays full.
  if (root.meterCharges > 1) {
    root.meterCharges = 1;
    shown = 1.0f;
  } else {
    shown = root.meterCharges > 0 ? 1.0f : root.meter;
  }
  IndicatorInfo info(12, 50, -1, shown);
  info.side = root.GetSideIndex();
  root.IndicatorChanged.Invoke(info);
}

// The charges go first, or UpdateMeter would show the old charge as a full gauge instead of the
// start value. On a root, a start value of 1 becomes a charge at once.
void Fighter::RefillMeter() {
  meterCharges = 0;
  const bool playerSide = loadout && loadout->isPlayer;
  meter = HitMeterMath::Clamp01(FightRulesSource::Get().GetMeterStart(playerSide));
  UpdateMeter();
}

void Fighter::SetSpecialCharges(int n) {
  specialCharges = n;
  ShowSpecialCharges();
}

// Changes the count without showing it, unlike SetSpecialCharges and ApplyChargeChange, which end
// in ShowSpecialCharges.
void Fighter::AddSpecialCharges(int n) {
  if (n < 0) ++specialSpends;
  specialCharges += n;
}

// A fighter with a living parent shows no count of its own and refreshes the meter display
// instead. Otherwise the count is shown for the player's loadout alone.
void Fighter::ShowSpecialCharges() {
  if (Ptr p = parent.lock()) {
    p->UpdateMeter();
    return;
  }
  if (!loadout || !loadout->isPlayer) return;
  // At zero two messages go out, first the empty gauge and then the count 0; with another count
  // just the second is sent.
  if (specialCharges == 0) {
    IndicatorInfo empty(13, 0, -1, 0.0f);
    empty.side = 0;
    IndicatorChanged.Invoke(empty);
  }
  IndicatorInfo count(13, -1, specialCharges, -1.0f);
  count.side = 0;
  IndicatorCountChanged.Invoke(count);
}

bool Fighter::RefusesControl(int kind) const {
  if (kind == 12) return meterCharges <= 0 && !FightRulesSource::Get().MeterInputWithoutCharge();
  if (!IndicatorState::IsGaugeKind(kind)) return false;
  // Reads the member directly because this const method must not create the state as GetIndicators
  // does. No state yet means no refusal.
  return indicators && indicators->RefusesPress(kind);
}

// Both fighters are replaced by their roots first, so a hit by a child fills its root's meter. A
// root that holds a charge gains nothing. If the other fighter is missing, its factor counts as a
// neutral 1.
void Fighter::AddHitMeter(Fighter* other, bool blocked, bool critical, bool given, float amount) {
  Fighter& p = *GetRoot();
  if (p.meterCharges != 0) return;
  Fighter* q = other ? other->GetRoot() : nullptr;
  // The block factor uses the defending root's stat, the critical factor the attacker's.
  const Fighter* defender = given ? q : &p;
  // With given true, p attacks and q defends; with given false they swap. The rule value below
  // uses p's stats either way, and just the rule's name changes.
  const Fighter* attacker = given ? &p : q;
  const float e = MeterRuleValue(p, given ? meter_names::kMeterGivenRule
                                          : meter_names::kMeterTakenRule);
  const float b = defender ? BlockFactorOf(*defender, blocked) : 1.0f;
  const float c = attacker ? CriticalFactorOf(*attacker, critical) : 1.0f;
  if (p.meterCharges == 0) p.meter = HitMeterMath::Fill(p.meter, c, b, e, amount);
  p.UpdateMeter();
}

// Kind 0 changes the meter charges and kind 1 the special charges; each then refreshes the
// display. A negative amount adds one to the matching spend counter, whatever its size. An unknown
// kind is logged and changes nothing.
void Fighter::ApplyChargeChange(int kind, int amount) {
  switch (kind) {
    case 0:
      if (amount < 0) ++meterSpends;
      SetMeterCharges(meterCharges + amount);
      UpdateMeter();
      return;
    case 1:
      if (amount < 0) ++specialSpends;
      specialCharges += amount;
      ShowSpecialCharges();
      return;
    default:
      Log::Error("Fighter: unknown charge change kind " + std::to_string(kind));
  }
}

// ---- health and the damage ledger

float Fighter::GetHealth() const { return loadout ? loadout->GetHealth() : 0.0f; }

void Fighter::SetHealth(float value) {
  // NaN compares false with every number, so once stored it would defeat ordinary health
  // comparisons.
  if (std::isnan(value)) return;
  if (loadout) loadout->SetHealth(value);
}

void Fighter::ChangeHealth(float delta) {
  if (std::isnan(delta) || !loadout) return;
  loadout->SetHealth(loadout->GetHealth() + delta);
}

bool Fighter::IsAlive() const { return loadout && !loadout->IsDead(); }

float Fighter::GetHealthFraction() const {
  return loadout ? loadout->GetHealthFraction() : 0.0f;
}

// Writes to the ledger alone; health changes through SetHealth or ChangeHealth.
void Fighter::ApplyDamage(const std::string& sourceKey, const std::string& kind, float amount) {
  damageLedger.Add(sourceKey, kind, amount);
}

// ---- gauges

IndicatorState& Fighter::GetIndicators() {
  if (!indicators) indicators = std::make_shared<IndicatorState>();
  return *indicators;
}

void Fighter::AnnounceGauge(int kind, float value, int param) {
  IndicatorInfo info(kind, param, -1, value);
  info.side = GetSideIndex();
  IndicatorChanged.Invoke(info);
}

// The message goes out just when Step returns true, and carries the value after the step.
void Fighter::StepGauge(int kind) {
  IndicatorState& state = GetIndicators();
  if (state.Step(kind, FightRulesSource::Get().GetTimeDivisor()))
    AnnounceGauge(kind, state.Slot(kind)->current, 1);
}

void Fighter::UpdateFighting() {
  StepGauge(9);
  StepGauge(10);
  StepGauge(11);
  UpdateReady();
  IndicatorState& state = GetIndicators();
  if (state.StepKind14(FightRulesSource::Get().GetTimeDivisor()))
    AnnounceGauge(14, state.Slot(14)->current, 1);
}

void Fighter::UpdateReady() { StepGauge(13); }

void Fighter::StartGauge(int kind, int steps) { GetIndicators().Start(kind, steps); }

// ticks is not a wait: it travels as the param of the message. Nothing is announced when Cancel
// returns false.
void Fighter::CancelGauge(int kind, int ticks) {
  if (!GetIndicators().Cancel(kind)) return;
  AnnounceGauge(kind, 0.0f, ticks);
}

// Cancels the gauge before starting it anew. Kind 13 needs a special charge and ignores the
// requested duration: a request for 600 with a hook result of 240 starts at 240.
void Fighter::StartGaugeFromRequest(const std::string& kindName, int duration) {
  Log::Info("Fighter: gauge request " + kindName + " for " + std::to_string(duration));
  const MeterHooks& hooks = MeterHooks::Current();
  const int kind = hooks.gaugeKindFromName ? hooks.gaugeKindFromName(kindName) : 0;
  CancelGauge(kind, 0);
  if (kind == 13) {
    std::optional<int> special;
    if (specialCharges > 0 && hooks.specialGaugeDuration) special = hooks.specialGaugeDuration(*this);
    if (!special) {
      CancelGauge(13, 30);
      return;
    }
    duration = *special;
  }
  StartGauge(kind, duration);
}

// Slot 14 is emptied and made active before the step, so UpdateFighting finds it in that state
// within the same call. Its other gauges take a step too.
void Fighter::EndRound() {
  IndicatorState& state = GetIndicators();
  state.Slot(14)->current = 0.0f;
  state.SetActive(14, true);
  UpdateFighting();
}

// ---- move history

MoveHistory& Fighter::GetHistory() {
  if (!moveHistory) moveHistory = std::make_shared<MoveHistory>(this);
  return *moveHistory;
}

// Null when there is no fighter or it has no decay settings; both getters below turn that into 0.
const DecaySettings* FighterHistoryOwner::Decay() const { return fighter_ ? fighter_->historyDecay : nullptr; }

int32_t FighterHistoryOwner::GetHitsReceived() const {
  return fighter_ ? fighter_->GetHitsReceived() : 0;
}

float FighterHistoryOwner::GetHalfLife() const {
  const DecaySettings* d = Decay();
  return d ? d->halfLifeA : 0.0f;
}

float FighterHistoryOwner::GetRoundFactor() const {
  const DecaySettings* d = Decay();
  return d ? d->halfLifeB : 0.0f;
}

}  // namespace riposte
